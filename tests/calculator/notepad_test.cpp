// The notepad: its screen over the calculator, NUMPAD.DTA's bytes after adds and deletes, the
// slot keys, the failure handler's way back to add, and a second run reading the first's.
#include "calculator/calculator_test.h"
#include "calculator/calculator_screen.h"
#include "console/drawing.h"

namespace {

const std::string zero_string(23, '0');
const std::string add_prompt = "Select operand <O>ne/operand <T>wo/<R>esult/<C>HOICE (O/T/R/C): \xB0";

class Notepad : public CalculatorTest {
protected:
    // What slot n shows: 23 characters.
    std::string slot(int n) const { return n <= 10 ? row(5 + n).substr(5, 23) : row(n - 5).substr(45, 23); }
    std::string file() const { return read_file("NUMPAD.DTA"); }
    std::string record(int n) const { return file().substr((n - 1) * 23, 23); }
    static std::string padded(const std::string& text) { return text + std::string(23 - text.size(), ' '); }
    bool at_command_prompt() const {
        return row(21).substr(43, 28) == "SELECT THE OPTION DESIRED: \xB0" && console.screen().cursor_row == 21 &&
               console.screen().cursor_column == 71;
    }
    bool at_add_prompt() const {
        return row(21).substr(2, 65) == add_prompt && console.screen().cursor_row == 21 &&
               console.screen().cursor_column == 67;
    }
    // A second run of the program: a fresh program on the same folder.
    void start_again() {
        program.reset();
        services.reset();
    }
};

TEST_F(Notepad, FirstUseCreatesTheFileAndShowsTwentyZeroStringsOverTheCalculator) {
    run_calculator("N{ENTER}");
    EXPECT_TRUE(std::filesystem::exists(folder / "NUMPAD.DTA"));
    EXPECT_EQ(file(), "");

    EXPECT_EQ(row(1), frame_top() + " ");
    EXPECT_EQ(row(2), "\xBA " + std::string(75, '*') + " \xBA ");
    EXPECT_EQ(row(3), "\xBA " + std::string(17, '*') + "[ KELVARIN SCIENTIFIC ALMANAC - NOTEPAD ]" + std::string(17, '*') +
                          " \xBA ");
    expect_text(3, 2, row(3).substr(1, 76), 14);
    EXPECT_EQ(row(4), row(2));
    EXPECT_EQ(row(5), "\xCC" + std::string(77, '\xCD') + "\xB9 ");
    expect_text(5, 1, row(5).substr(0, 79), 4);
    for (int n = 1; n <= 10; ++n) {
        std::string left = (n < 10 ? "0" : "") + std::to_string(n) + "=";
        EXPECT_EQ(row(5 + n), "\xBA " + left + zero_string + std::string(14, ' ') + std::to_string(n + 10) + "=" +
                                  zero_string + std::string(10, ' ') + "\xBA ")
            << "row " << 5 + n;
        expect_text(5 + n, 3, left, 2);
        expect_text(5 + n, 6, zero_string, 15);
        expect_text(5 + n, 43, std::to_string(n + 10) + "=", 2);
        expect_text(5 + n, 46, zero_string, 15);
    }
    const std::string rule(23, '\xCD');
    const std::string shades(23, '\xB0');
    EXPECT_EQ(row(16), "\xBA" "FIRST OPERAND:" + std::string(14, ' ') + "SECOND OPERAND:" + std::string(11, ' ') +
                           "RESULT:" + std::string(16, ' ') + "\xBA ");
    expect_text(16, 2, "FIRST OPERAND:", 14);
    EXPECT_EQ(row(17), "\xCC" + rule + "\xCB\xCD\xCD\xCD\xCB" + rule + "\xCB\xCD\xCB" + rule + "\xB9 ");
    EXPECT_EQ(row(18), "\xBA" + shades + "\xBA\xB0\xB0\xB0\xBA" + shades + "\xBA=\xBA" + shades + "\xBA ");
    expect_text(18, 2, shades, 12);
    expect_text(18, 26, "\xB0\xB0\xB0", 12);
    expect_text(18, 53, "\xBA=\xBA", 4);
    EXPECT_EQ(row(19), "\xCC" + rule + "\xCA\xCD\xCD\xCD\xCA" + rule + "\xCA\xCD\xCA" + rule + "\xB9 ");
    EXPECT_EQ(row(20), "\xBA <A>=ADD TO LIST" + std::string(61, ' ') + "\xBA ");
    EXPECT_EQ(row(21), "\xBA <D>=DELETE FROM LIST" + std::string(21, ' ') + "SELECT THE OPTION DESIRED: \xB0" +
                           std::string(7, ' ') + "\xBA ");
    EXPECT_EQ(row(22), "\xBA <U>=USE NUMBER FROM LIST AS OPERATOR     <ESC>=RETURN TO MATH FUNCTIONS" +
                           std::string(5, ' ') + "\xBA ");
    expect_text(20, 3, "<A>=ADD TO LIST", 14);
    expect_text(22, 44, "<ESC>=RETURN TO MATH FUNCTIONS", 14);
    expect_text(21, 44, "SELECT THE OPTION DESIRED: \xB0", 12);
    EXPECT_EQ(row(23), frame_bottom() + " ");
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(trimmed_row(25), "");
    EXPECT_TRUE(at_command_prompt());
}

TEST_F(Notepad, TheStripShowsTheCalculatorsTextsInYellowAndLnLeavesTheThirdShade) {
    run_calculator("0{ENTER}+5{ENTER}O{ENTER}NN{ENTER}");
    expect_strip(18, "0", "Ln", "5", "1.6094379124341", 14, "\xB0\xB0\xB0");
}

TEST_F(Notepad, AddStoresTheChosenTextPaddedToTwentyThreeBytes) {
    // R after a result of 12: its leading blank is removed.
    run_calculator("5{ENTER}+7{ENTER}N{ENTER}AR1{ENTER}");
    EXPECT_EQ(file(), padded("12"));
    EXPECT_EQ(slot(1), padded("12"));
    EXPECT_TRUE(at_command_prompt());

    // O after typing 12.5; the record before it lies inside the file and reads as zeros.
    run_calculator("12.5{ENTER}{ESC}N{ENTER}Ao3{ENTER}");
    EXPECT_EQ(file().size(), 69u);
    EXPECT_EQ(record(3), padded("12.5"));
    EXPECT_EQ(record(2), std::string(23, '\0'));
    EXPECT_EQ(slot(2), zero_string);
    EXPECT_EQ(slot(3), padded("12.5"));

    // T: the second operand as it is.
    run_calculator("1{ENTER}+ 2.5{ENTER}N{ENTER}AT4{ENTER}");
    EXPECT_EQ(record(4), padded("2.5"));

    // C: a typed text of 30 characters keeps its first 23.
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    run_calculator("N{ENTER}AC" + typed + "{ENTER}4{ENTER}");
    EXPECT_EQ(record(4), typed.substr(0, 23));
    EXPECT_EQ(slot(4), typed.substr(0, 23));
}

TEST_F(Notepad, AfterAnAddWithChoiceRow20KeepsTheColonTheTextAndTheShades) {
    run_calculator("N{ENTER}AC7.5{ENTER}1{ENTER}");
    EXPECT_EQ(record(1), padded("7.5"));
    EXPECT_EQ(row(20).substr(2, 33), "<A>=ADD TO LIST" + std::string(18, ' '));
    expect_text(20, 36, ":", 12);
    expect_text(20, 37, "7.5", 12);
    expect_text(20, 40, std::string(20, '\xB0'), 12);
}

TEST_F(Notepad, SlotTenIntoAnEmptyFileMakesItTwoHundredThirtyBytes) {
    run_calculator("N{ENTER}AC10{ENTER}10");
    EXPECT_EQ(file().size(), 230u);
    EXPECT_EQ(record(10), padded("10"));
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(slot(n), zero_string) << "slot " << n;
    EXPECT_EQ(slot(10), padded("10"));
}

TEST_F(Notepad, SlotKeysMakeRecordNumbersFromOneOrTwoKeys) {
    const std::pair<const char*, int> cases[] = {{"5{ENTER}", 5}, {"05", 5}, {"12", 12}, {"25", 25}};
    for (auto [keys, record_number] : cases) {
        std::string value = "slot " + std::to_string(record_number);
        run_calculator("N{ENTER}AC" + value + "{ENTER}" + keys);
        SCOPED_TRACE(keys);
        EXPECT_TRUE(at_command_prompt());
        EXPECT_EQ(record(record_number), padded(value));
    }
    // Slot 25 lies beyond the twenty shown.
    EXPECT_EQ(file().size(), 25u * 23);
    for (int n = 1; n <= 20; ++n) EXPECT_NE(slot(n), padded("slot 25"));
    EXPECT_EQ(slot(12), padded("slot 12"));
}

TEST_F(Notepad, ABadSlotNumberGoesBackToAddsSourcePromptWhicheverTheCommand) {
    for (const char* keys : {"0{ENTER}", "AB", "-1"}) {
        for (const char* command : {"AO", "D", "U"}) {
            run_calculator(std::string("N{ENTER}") + command + keys);
            SCOPED_TRACE(std::string(command) + " with " + keys);
            EXPECT_TRUE(at_add_prompt());
            expect_text(21, 3, add_prompt, 12);
        }
    }
    EXPECT_EQ(file(), "");

    // The file stayed open: add goes on from there.
    run_calculator("N{ENTER}D0{ENTER}C9{ENTER}7{ENTER}");
    EXPECT_TRUE(at_command_prompt());
    EXPECT_EQ(record(7), padded("9"));
}

TEST_F(Notepad, DeleteStoresTheZeroStringAndLaterRunsShowIt) {
    run_calculator("N{ENTER}AC3.25{ENTER}3{ENTER}AC4{ENTER}4{ENTER}D3{ENTER}");
    EXPECT_EQ(record(3), zero_string);
    EXPECT_EQ(record(4), padded("4"));
    EXPECT_EQ(slot(3), zero_string);
    EXPECT_EQ(file().size(), 92u);

    start_again();
    run_calculator("N{ENTER}");
    EXPECT_EQ(slot(3), zero_string);
    EXPECT_EQ(slot(4), padded("4"));
}

TEST_F(Notepad, UseTakesASlotAsTheFirstOperandAndGoesToTheOperatorMenu) {
    run_calculator("N{ENTER}AC21.5{ENTER}2{ENTER}U2{ENTER}");
    EXPECT_NE(row(3).find("MATHEMATICAL FUNCTION OPERATORS"), std::string::npos);
    run_calculator("N{ENTER}U2{ENTER}+1{ENTER}");
    // The slot's trailing blanks cover the cell's shades.
    expect_strip(padded("21.5"), " + ", "1", "23");

    // A slot beyond the end of the file: 23 characters of code 0, worth 0.
    run_calculator("N{ENTER}U19+1{ENTER}");
    expect_strip(std::string(23, '\0'), " + ", "1", "1");
}

TEST_F(Notepad, AFailedUseLeavesTheFirstOperand) {
    run_calculator("7{ENTER}{ESC}N{ENTER}U-1{ESC}");
    EXPECT_TRUE(at_calculator());
    EXPECT_EQ(first_cell(), "7");
}

TEST_F(Notepad, EscapeLeavesForTheCalculatorFromEachPrompt) {
    for (const char* keys : {"{ESC}", "A{ESC}", "U{ESC}"}) {
        run_calculator(std::string("3{ENTER}+4{ENTER}N{ENTER}") + keys);
        SCOPED_TRACE(keys);
        EXPECT_TRUE(at_calculator());
        EXPECT_EQ(result_cell(), "7");
    }
}

TEST_F(Notepad, OtherKeysSoundThreeTonesAndAskAgain) {
    run_calculator("N{ENTER}x");
    EXPECT_TRUE(at_command_prompt());
    speaker.tones.clear();
    run_calculator("N{ENTER}xAq");
    ASSERT_EQ(speaker.tones.size(), 6u);
    for (std::size_t i : {0u, 3u}) {
        EXPECT_EQ(speaker.tones[i].first, 2500);
        EXPECT_EQ(speaker.tones[i + 1].first, 1500);
        EXPECT_EQ(speaker.tones[i + 2].first, 2000);
    }
    for (auto [hertz, seconds] : speaker.tones) EXPECT_DOUBLE_EQ(seconds, 1 / 18.2) << hertz << " Hz";
    EXPECT_TRUE(at_add_prompt());
}

TEST_F(Notepad, AnOpeningFailureGoesToTheHandlerInForce) {
    std::filesystem::create_directory(folder / "NUMPAD.DTA");
    // After an addition its handler shows its failure text.
    run_calculator("1{ENTER}+1{ENTER}N{ENTER}");
    EXPECT_TRUE(at_calculator());
    EXPECT_EQ(result_cell(), "ADDITION INPUT ERROR");
    // After an operator menu left with ESC the general handler is in force: the error screen.
    run_calculator("1{ENTER}{ESC}N{ENTER}");
    EXPECT_EQ(trimmed_row(22), "PATH/FILE ACCESS ERROR");
    EXPECT_EQ(trimmed_row(23), "Press any key to CONTINUE . . .");
    run_calculator("1{ENTER}{ESC}N{ENTER}x");
    EXPECT_TRUE(at_main_menu());
    // With no handler installed the program stops with the standard message.
    EXPECT_EQ(run_calculator("N{ENTER}"), -1);
    EXPECT_EQ(row(18).substr(0, 31), "Hit any key to return to system");
    EXPECT_EQ(run_calculator("N{ENTER}x"), 0);
}

TEST_F(Notepad, AnEarlierVisitsHandlerTakesAnOpeningFailureToAddsPrompt) {
    // A bad slot installs the notepad's handler; ESC at add's prompt leaves it in force.
    run_calculator("N{ENTER}D0{ENTER}{ESC}");
    ASSERT_TRUE(at_calculator());
    std::filesystem::remove(folder / "NUMPAD.DTA");
    std::filesystem::create_directory(folder / "NUMPAD.DTA");

    // The same visit of the calculator goes on: the file cannot be opened this time.
    run(show_calculator, "N{ENTER}");
    EXPECT_TRUE(at_add_prompt());
    expect_text(21, 3, add_prompt, 12);
    // With no file open every write fails again, back to the same prompt, until ESC.
    run(show_calculator, "N{ENTER}C9{ENTER}7{ENTER}");
    EXPECT_TRUE(at_add_prompt());
    run(show_calculator, "N{ENTER}C9{ENTER}7{ENTER}{ESC}");
    EXPECT_TRUE(at_calculator());
}

TEST_F(Notepad, ASecondRunShowsWhatTheFirstStored) {
    run_calculator("6{ENTER}*7{ENTER}N{ENTER}AR7{ENTER}AC-1.5E-3{ENTER}20{ENTER}");
    start_again();
    run_calculator("N{ENTER}");
    EXPECT_EQ(slot(7), padded("42"));
    EXPECT_EQ(slot(20), padded("-1.5E-3"));
    EXPECT_EQ(slot(1), zero_string);
}

}  // namespace
