// Key 8 of the main menu: the drive prompt, the listing, the file-name field, the display under
// the row-25 hint and the end prompt; every failure on the general error screen.
#include "reference/file_name_field.h"
#include "reference/reference_test.h"
#include "reference/text_file_reader.h"
#include "shell/main_menu.h"
#include <tuple>

namespace {

const std::string drive_prompt = "Enter the drive to be accessed:\xB2";
const std::string name_prompt = "Enter filename and extension to be displayed:";
const std::string shades(12, '\xB0');
const std::string hint = "     Press <Ctrl><Numlock> to halt display . . . or ESC to return to menu.      ";
const std::string end_prompt = "Press <ESC> to chose another file or press any key to return to main menu . . .";

class TextFileReader : public ReferenceTest {
protected:
    // Key 8 of the main menu, then `keys`.
    void read(const std::string& keys) { run(run_main_menu, "8" + keys); }
};

TEST_F(TextFileReader, DrivePrompt) {
    run(run_text_file_reader, "");
    EXPECT_EQ(trimmed_row(24), drive_prompt);
    expect_text(24, 1, drive_prompt, 12);
    for (int r : {1, 23, 25}) EXPECT_EQ(trimmed_row(r), "") << "row " << r;
    EXPECT_EQ(console.screen().cursor_row, 24);
    EXPECT_EQ(console.screen().cursor_column, 32);
}

TEST_F(TextFileReader, EscOrEnterAtTheDrivePromptListsNothing) {
    for (const char* key : {"{ESC}", "{ENTER}"}) {
        SCOPED_TRACE(key);
        read(key);
        EXPECT_TRUE(at_main_menu());
    }
}

TEST_F(TextFileReader, ListingOfTheDriveThenTheFieldWithItsTones) {
    write_file("NOTES.TXT", "x");
    write_file("README", "x");
    for (const char* drive : {"C", "c"}) {
        SCOPED_TRACE(drive);
        speaker.tones.clear();
        read(drive);
        // Lead-in and header; the four entries fill a row, so an empty row follows them.
        EXPECT_EQ(row(19).substr(0, 36), "THE FOLLOWING FILES ARE IN DRIVE C:\\");
        EXPECT_NE(row(20).find("NOTES   .TXT      "), std::string::npos) << row(20);
        EXPECT_NE(row(20).find("README            "), std::string::npos) << row(20);
        EXPECT_EQ(trimmed_row(21), "");
        EXPECT_NE(row(22).find(" Bytes free"), std::string::npos) << row(22);
        EXPECT_EQ(trimmed_row(23), "Press Esc to return to main menu . . . . . . . . . . . . . . . .");
        EXPECT_EQ(trimmed_row(24), name_prompt + shades);
        expect_text(19, 1, "THE FOLLOWING", 12);
        expect_text(20, 1, "        .   <DIR>", 12);
        expect_text(24, 1, name_prompt + shades, 12);
        EXPECT_EQ(console.screen().cursor_column, 46);
        EXPECT_TRUE(console.screen().cursor_visible);
        ASSERT_EQ(speaker.tones.size(), 2u);
        EXPECT_EQ(speaker.tones[0].first, 1200);
        EXPECT_EQ(speaker.tones[1].first, 250);
    }
}

struct FieldCase {
    const char* keys;
    std::string cells;  // the 12 cells of the field afterwards
    std::optional<std::string> name;
};

TEST_F(TextFileReader, FileNameField) {
    const FieldCase cases[] = {
        {"abcde{ENTER}", "abcde       ", "abcde"},
        {"ABCDEFGHIJKLM{ENTER}", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {"a|}~{#127}{#200}b{ENTER}", "ab          ", "ab"},
        {"a b{#123}{ENTER}", "a b{        ", "a b{"},
        {"x{BS}{LEFT}{F1}{TAB}y{ENTER}", "xy          ", "xy"},
        {"{ENTER}", "            ", std::nullopt},
        {"ab{ESC}", "ab" + std::string(10, '\xB0'), std::nullopt},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.keys);
        console.clear_screen();
        console.move_cursor(24, 46);
        terminal.type(c.keys);
        EXPECT_EQ(FileNameField{console}.read_file_name(12), c.name);
        EXPECT_EQ(row(24).substr(45, 12), c.cells);
        EXPECT_EQ(row(24).substr(57), std::string(23, ' '));
        // The cursor stays hidden only when a name was returned.
        EXPECT_EQ(console.screen().cursor_visible, !c.name);
    }
}

TEST_F(TextFileReader, FileNameFieldWaitsOnItsFirstCell) {
    console.move_cursor(24, 46);
    EXPECT_THROW(FileNameField{console}.read_file_name(12), ScriptEnd);
    EXPECT_EQ(row(24).substr(45, 12), shades);
    EXPECT_EQ(console.screen().cursor_column, 46);
    EXPECT_TRUE(console.screen().cursor_visible);
    EXPECT_EQ(console.screen().cursor_start, 7);
    EXPECT_EQ(console.screen().cursor_stop, 7);
}

TEST_F(TextFileReader, FileScrollsUnderTheHintThenTheEndPrompt) {
    write_file("NOTES.TXT", std::string(100, 'A') + "\r\n" + numbered_lines(30));
    read("Cnotes.txt{ENTER}");
    // 32 rows of text and the end prompt's newline: rows 1 to 22 hold lines 9 to 30.
    for (int r = 1; r <= 22; ++r) expect_text(r, 1, "line " + std::to_string(r + 8), 14);
    EXPECT_EQ(trimmed_row(23), "");
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(row(25), end_prompt + " ");
    expect_text(25, 1, end_prompt, 14);
    // Row 25 never scrolled: its last cell is still the hint's.
    EXPECT_EQ(cell(25, 80), (Cell{' ', 0, 7, false}));
    EXPECT_FALSE(console.screen().cursor_visible);
    EXPECT_EQ(speaker.tones.size(), 4u);
}

TEST_F(TextFileReader, LongLineWrapsAndAShortFileStaysInPlace) {
    write_file("WIDE.TXT", std::string(100, 'A') + "\r\nshort\r\n");
    read("CWIDE.TXT{ENTER}");
    // The end prompt's newline scrolled the first 80 characters away.
    EXPECT_EQ(trimmed_row(1), std::string(20, 'A'));
    EXPECT_EQ(trimmed_row(2), "short");
}

TEST_F(TextFileReader, EmptyFileShowsOnlyTheEndPrompt) {
    write_file("EMPTY.TXT", "");
    read("CEMPTY.TXT{ENTER}");
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(trimmed_row(r), "") << "row " << r;
    EXPECT_EQ(row(25), end_prompt + " ");
}

TEST_F(TextFileReader, EscWhileTheFileScrollsGoesToTheMainMenu) {
    write_file("NOTES.TXT", numbered_lines(100));
    read("CNOTES.TXT{ENTER}{AHEAD}x{AHEAD}{ESC}");
    EXPECT_TRUE(at_main_menu());
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(TextFileReader, EndPromptEscForTheDrivePromptAnyOtherKeyForTheMainMenu) {
    write_file("NOTES.TXT", "one line\r\n");
    read("CNOTES.TXT{ENTER}{ESC}");
    EXPECT_EQ(trimmed_row(24), drive_prompt);
    EXPECT_EQ(trimmed_row(25), "");
    read("CNOTES.TXT{ENTER}x");
    EXPECT_TRUE(at_main_menu());
}

TEST_F(TextFileReader, LeavingTheFieldEmptyOrWithEscGoesToTheMainMenu) {
    for (const char* keys : {"C{ENTER}", "Cab{ESC}"}) {
        SCOPED_TRACE(keys);
        read(keys);
        EXPECT_TRUE(at_main_menu());
    }
}

TEST_F(TextFileReader, ALineOfAnyLengthIsShown) {
    // Longer than any line the program holds at once: one of characters, and a Unix file,
    // which is one line of line feeds.
    const std::size_t size = 17 << 20;
    std::string unix_file;
    while (unix_file.size() < size) unix_file += "ab\n";
    const std::tuple<std::string, int, std::string> cases[] = {
        {"first\r\n" + std::string(size, 'x') + "\r\nlast\r\n", 22, "last"},
        {unix_file, 21, "ab"},
    };
    for (const auto& [bytes, last_row, last_text] : cases) {
        SCOPED_TRACE(last_text);
        write_file("LONG.TXT", bytes);
        read("CLONG.TXT{ENTER}");
        EXPECT_EQ(trimmed_row(last_row), last_text);
        EXPECT_EQ(trimmed_row(25), end_prompt);
    }
}

TEST_F(TextFileReader, EscIsAnsweredWithinALongLine) {
    write_file("ZEROS.TXT", line_behind_zeros("never shown"));
    read("CZEROS.TXT{ENTER}{AHEAD-AT 3}{ESC}");
    EXPECT_TRUE(at_main_menu());
    EXPECT_FALSE(shown_at_a_wait("never shown"));
}

TEST_F(TextFileReader, FailuresEndOnTheGeneralErrorScreen) {
    make_unreadable(folder / "BROKEN.TXT");
    const std::pair<const char*, const char*> cases[] = {
        {"Cnothere.txt{ENTER}", "DATA FILES NOT PRESENT"},
        {"Ca+b.txt{ENTER}", "BAD FILENAME"},
        {"Cnodir\\x.txt{ENTER}", "PATH NOT FOUND"},
        {"Q", "DEVICE NOT AVAILABLE"},
        {"1", "DEVICE NOT AVAILABLE"},
        {"A", "DISK NOT READY"},
        {"CBROKEN.TXT{ENTER}", "DEVICE I/O ERROR"},
    };
    for (const auto& [keys, message] : cases) {
        SCOPED_TRACE(keys);
        read(keys);
        EXPECT_EQ(trimmed_row(22), message);
        EXPECT_EQ(trimmed_row(23), "Press any key to CONTINUE . . .");
        EXPECT_EQ(trimmed_row(25), "");
    }
}

}  // namespace
