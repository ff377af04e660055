#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "support/screen_test.h"

namespace {

class TextFiles : public ScreenTest {
protected:
    SystemServices& services_() { return the_program().services; }

    // Every line of a file, read as the program reads it.
    std::vector<std::string> lines_of(const std::string& bytes) {
        write_file("LINES.TXT", bytes);
        SystemServices& s = services_();
        s.open_text_file(1, "LINES.TXT");
        std::vector<std::string> lines;
        while (!s.at_end_of_file(1)) lines.push_back(s.read_line(1));
        s.close_file(1);
        return lines;
    }

    // The same, each line put together from its pieces; `pieces` counts them.
    std::vector<std::string> lines_in_pieces_of(const std::string& bytes, std::size_t* pieces = nullptr) {
        write_file("LINES.TXT", bytes);
        SystemServices& s = services_();
        s.open_text_file(1, "LINES.TXT");
        std::vector<std::string> lines;
        while (!s.at_end_of_file(1)) {
            std::string line;
            for (LinePiece piece; !piece.line_end;) {
                piece = s.read_line_piece(1);
                EXPECT_LE(piece.text.size(), 64u * 1024);
                line += piece.text;
                if (pieces) ++*pieces;
            }
            lines.push_back(line);
        }
        s.close_file(1);
        return lines;
    }
};

TEST_F(TextFiles, LinesEndAtCarriageReturns) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo\n", {"one\ntwo\n"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\r\r\n", {"a", ""}},
        {"ab\x1a" "cd\r\nef\r\n", {"ab"}},
        {"one\r\n\x1a", {"one"}},
        {std::string("a\0b\r\n\0\r\n", 8), {"ab", ""}},
        {std::string("a\r\n\0", 4), {"a", ""}},  // a last NUL still makes a line
        {"a\n\rb\rc", {"a\n\rb", "c"}},  // a carriage return after a kept line feed is kept
        {std::string(300, 'x') + "\r\nend", {std::string(300, 'x'), "end"}},
        // the line end split between two reads of the buffer, and between two pieces
        {std::string(65535, 'y') + "\r\nnext", {std::string(65535, 'y'), "next"}},
        {std::string(65536, 'y') + "\r\n", {std::string(65536, 'y')}},
        {"a\n" + std::string(70000, '\0') + "\rb\r", {"a\n\rb"}},
        {std::string(200000, 'z') + "\x1a" "after", {std::string(200000, 'z')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines_of(c.bytes), c.lines) << "file: " << c.bytes.substr(0, 40);
        EXPECT_EQ(lines_in_pieces_of(c.bytes), c.lines) << "in pieces, file: " << c.bytes.substr(0, 40);
    }
}

TEST_F(TextFiles, ZerosCountInAPieceThoughDropped) {
    std::size_t pieces = 0;
    EXPECT_EQ(lines_in_pieces_of(std::string(1 << 20, '\0') + "end\r\n", &pieces), std::vector<std::string>{"end"});
    EXPECT_GE(pieces, 16u);
}

TEST_F(TextFiles, ReadingPastTheEndFails) {
    write_file("EMPTY.TXT", "");
    write_file("ONE.TXT", "last line");
    SystemServices& s = services_();
    s.open_text_file(1, "EMPTY.TXT");
    EXPECT_TRUE(s.at_end_of_file(1));
    EXPECT_EQ(code_of([&] { s.read_line(1); }), 62);
    s.close_file(1);
    s.open_text_file(1, "one.txt");
    EXPECT_FALSE(s.at_end_of_file(1));
    EXPECT_EQ(s.read_line(1), "last line");
    EXPECT_TRUE(s.at_end_of_file(1));
    EXPECT_EQ(code_of([&] { s.read_line(1); }), 62);
}

TEST_F(TextFiles, ALineIsHeldUpToSixteenMebibytes) {
    const std::size_t bound = 16 * 1024 * 1024;
    write_file("LONG.TXT", std::string(bound, 'x') + "\r\n" + std::string(bound + 1, 'y'));
    SystemServices& s = services_();
    s.open_text_file(1, "LONG.TXT");
    EXPECT_EQ(s.read_line(1).size(), bound);
    EXPECT_EQ(code_of([&] { s.read_line(1); }), 14);
}

TEST_F(TextFiles, OpeningFailsWithTheCodeOfTheCause) {
    write_file("THERE.TXT", "x");
    write_file("sub/IN.TXT", "x");
    settings.drives['D'] = folder.string();
    SystemServices& s = services_();
    struct Case {
        int number;
        std::string name;
        int code;
    };
    const Case cases[] = {
        {1, "THERE.TXT", 0},
        {1, "there.txt", 0},
        {1, "SUB\\IN.TXT", 0},
        {1, "d:sub/in.txt", 0},
        {1, "MISSING.TXT", 53},
        {1, "NOWHERE\\IN.TXT", 76},
        {1, "THERE.TXT\\IN.TXT", 76},
        {1, "A:THERE.TXT", 71},
        {1, "a:\\THERE.TXT", 71},
        {1, "Q:THERE.TXT", 68},
        {1, "Q:\\THERE.TXT", 53},
        {1, "Q:\\SUB\\THERE.TXT", 76},
        {1, "A+B.TXT", 64},
        {1, "", 52},
        {1, "SUB", 75},
        {0, "THERE.TXT", 52},
        {256, "THERE.TXT", 52},
        {255, "THERE.TXT", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code_of([&] { s.open_text_file(c.number, c.name); }), c.code) << "name: " << c.name;
        s.close_all_files();
    }
}

TEST_F(TextFiles, ANumberIsOpenOnceAndAFailedOpenLeavesItClosed) {
    write_file("THERE.TXT", "x\r\n");
    SystemServices& s = services_();
    s.open_text_file(1, "THERE.TXT");
    EXPECT_EQ(code_of([&] { s.open_text_file(1, "THERE.TXT"); }), 55);
    s.close_file(1);
    s.close_file(1);  // closing a closed number is no failure
    s.close_file(300);
    EXPECT_EQ(code_of([&] { s.open_text_file(1, "MISSING.TXT"); }), 53);
    EXPECT_EQ(code_of([&] { s.read_line(1); }), 52);
    EXPECT_EQ(code_of([&] { s.at_end_of_file(2); }), 52);
    s.open_text_file(1, "THERE.TXT");
    s.reset_disks();
    EXPECT_EQ(code_of([&] { s.read_line(1); }), 52);
}

TEST_F(TextFiles, ARefusedFileIsAnAccessError) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    write_file("SECRET.TXT", "x");
    chmod((folder / "SECRET.TXT").c_str(), 0);
    SystemServices& s = services_();
    EXPECT_EQ(code_of([&] { s.open_text_file(1, "SECRET.TXT"); }), 75);
}

TEST_F(TextFiles, DevicesAndPipesAreNoTextFiles) {
    // A reader shown /dev/zero or a pipe would wait for an end that never comes.
    ASSERT_EQ(mkfifo((folder / "PIPE").c_str(), 0600), 0);
    SystemServices& s = services_();
    EXPECT_EQ(code_of([&] { s.open_text_file(1, "PIPE"); }), 53);
    EXPECT_EQ(code_of([&] { s.open_text_file(1, "\\DEV\\ZERO"); }), 53);
    EXPECT_EQ(code_of([&] { s.read_line(1); }), 52);
}

TEST_F(TextFiles, DataFilesComeFromTheCurrentDirectoryThenTheInstalledFolder) {
    write_file("installed-data/1.DTA", "installed\r\n");
    write_file("installed-data/2.DTA", "installed\r\n");
    write_file("2.DTA", "here\r\n");
    SystemServices& s = services_();
    s.open_data_file(1, "1.dta");
    EXPECT_EQ(s.read_line(1), "installed");
    s.close_file(1);
    s.open_data_file(1, "2.DTA");
    EXPECT_EQ(s.read_line(1), "here");
    s.close_file(1);
    EXPECT_EQ(code_of([&] { s.open_data_file(1, "3.DTA"); }), 53);
    // A name with a drive or a path means that place only.
    EXPECT_EQ(code_of([&] { s.open_data_file(1, "C:1.DTA"); }), 53);
}

TEST_F(TextFiles, LongHostNamesOpenByAliasAndInFull) {
    write_file("Reaction Notes.text", "notes\r\n");
    SystemServices& s = services_();
    for (const char* name : {"REACTI~1.TEX", "reacti~1.tex", "Reaction Notes.text", "reaction notes.TEXT"}) {
        s.open_text_file(1, name);
        EXPECT_EQ(s.read_line(1), "notes") << name;
        s.close_file(1);
    }
}

TEST_F(TextFiles, AHostNameBeyondAsciiOpensByItsAlias) {
    write_file("caf\xC3\xA9.txt", "au lait\r\n");  // UTF-8 on the disk
    SystemServices& s = services_();
    s.open_text_file(1, "CAF_~1.TXT");
    EXPECT_EQ(s.read_line(1), "au lait");
    s.close_file(1);
    // A DOS name holds no code above 126: e acute typed is a bad file name, not another file.
    EXPECT_EQ(code_of([&] { s.open_text_file(1, "caf\x82.txt"); }), 64);
}

}  // namespace
