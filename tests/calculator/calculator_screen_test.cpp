// The calculator screen: its drawing, the 23-character field and the O/T/R choices.
#include "calculator/calculator_test.h"
#include "console/drawing.h"

namespace {

const std::string light_shades(23, '\xB0');
const std::string rule(23, '\xCD');

using CalculatorScreen = CalculatorTest;

TEST_F(CalculatorScreen, FirstEntryShowsTheFrameTheShadedCellsAndNA) {
    run_calculator("");
    EXPECT_EQ(row(1), frame_top() + " ");
    expect_text(1, 1, frame_top(), 4);
    EXPECT_EQ(row(2), "\xBA " + std::string(75, '*') + " \xBA ");
    expect_text(2, 2, " " + std::string(75, '*'), 14);
    EXPECT_EQ(row(3), "\xBA " + std::string(23, '*') + "[ KELVARIN SCIENTIFIC ALMANAC ]" + std::string(21, '*') + " \xBA ");
    EXPECT_EQ(row(4), row(2));
    EXPECT_EQ(row(5), "\xBA" + std::string(77, ' ') + "\xBA ");
    expect_text(5, 79, "\xBA", 4);

    EXPECT_EQ(row(6), "\xBA" "FIRST OPERAND:" + std::string(14, ' ') + "SECOND OPERAND:" + std::string(11, ' ') +
                          "RESULT:" + std::string(16, ' ') + "\xBA ");
    expect_text(6, 2, "FIRST OPERAND:", 14);
    expect_text(6, 30, "SECOND OPERAND:", 14);
    expect_text(6, 56, "RESULT:", 14);

    EXPECT_EQ(row(7), "\xCC" + rule + "\xCB\xCD\xCD\xCD\xCB" + rule + "\xCB\xCD\xCB" + rule + "\xB9 ");
    EXPECT_EQ(row(8), "\xBA" + light_shades + "\xBAN/A\xBA" + light_shades + "\xBA=\xBA" + light_shades + "\xBA ");
    EXPECT_EQ(row(9), "\xCC" + rule + "\xCA\xCD\xCD\xCD\xCA" + rule + "\xCA\xCD\xCA" + rule + "\xB9 ");
    expect_text(7, 1, row(7).substr(0, 79), 4);
    expect_text(9, 1, row(9).substr(0, 79), 4);
    expect_text(8, 1, "\xBA", 4);
    expect_text(8, 2, light_shades, 12);
    expect_text(8, 25, "\xBA", 4);
    expect_text(8, 26, "N/A", 12);
    expect_text(8, 29, "\xBA", 4);
    expect_text(8, 30, light_shades, 12);
    expect_text(8, 53, "\xBA=\xBA", 4);
    expect_text(8, 56, light_shades, 12);
    expect_text(8, 79, "\xBA", 4);

    EXPECT_EQ(row(11), "\xBA" + std::string(27, ' ') + "\xC9" + rule + "\xBB" + std::string(25, ' ') + "\xBA ");
    EXPECT_EQ(row(12), "\xBA" + std::string(18, ' ') + "OPERATOR:\xBA" + light_shades + "\xBA" + std::string(25, ' ') + "\xBA ");
    EXPECT_EQ(row(13), "\xBA" + std::string(27, ' ') + "\xC8" + rule + "\xBC" + std::string(25, ' ') + "\xBA ");
    expect_text(11, 29, "\xC9" + rule + "\xBB", 4);
    expect_text(12, 20, "OPERATOR:", 12);
    expect_text(12, 29, "\xBA", 4);
    expect_text(12, 30, light_shades, 12);

    const char* instructions[] = {
        "Enter the first operand  . . . or select an option below:", "Press <O> to use operand ONE again.",
        "Press <T> to use operand TWO again.", "Press <R> to use the RESULT as first operand.",
        "Press <N> to use the NOTEPAD facility.", "Press <ESC> to return to the main menu."};
    for (int r = 15; r <= 20; ++r) {
        std::string text = instructions[r - 15];
        EXPECT_EQ(row(r), "\xBA      " + text + std::string(71 - text.size(), ' ') + "\xBA ");
        expect_text(r, 8, text, 3);
    }
    EXPECT_EQ(row(14), row(5));
    EXPECT_EQ(row(21), row(5));
    EXPECT_EQ(row(22), frame_bottom() + " ");
    for (int r = 23; r <= 25; ++r) EXPECT_EQ(trimmed_row(r), "") << "row " << r;

    const Screen& screen = console.screen();
    EXPECT_EQ(screen.cursor_row, 12);
    EXPECT_EQ(screen.cursor_column, 30);
    EXPECT_TRUE(screen.cursor_visible);
    EXPECT_EQ(screen.cursor_start, 7);
    EXPECT_EQ(screen.cursor_stop, 7);
}

TEST_F(CalculatorScreen, TypedCharactersReplaceTheShadesAndOnlyCodes32To123AreTaken) {
    run_calculator("1.5{#123}|}~{#127}{#128}{#200}{BS}{TAB}{F1}{LEFT}{^A}x");
    EXPECT_EQ(row(12), "\xBA" + std::string(18, ' ') + "OPERATOR:\xBA" "1.5{x" + std::string(18, '\xB0') + "\xBA" +
                           std::string(25, ' ') + "\xBA ");
    expect_text(12, 30, "1.5{x", 7);
    expect_text(12, 35, std::string(18, '\xB0'), 12);
    EXPECT_EQ(console.screen().cursor_column, 35);
    EXPECT_TRUE(at_calculator());

    run_calculator("1.5{#123}x{ENTER}{ESC}");
    expect_strip("1.5{x", "", "", "");
}

TEST_F(CalculatorScreen, TheTwentyFourthCharacterEndsTheEntryAndIsLost) {
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWX";
    run_calculator(typed.substr(0, 23));
    expect_text(12, 30, typed.substr(0, 23), 7);
    EXPECT_TRUE(at_calculator());

    // The 24th character leaves for the operator menu; ESC there comes back.
    run_calculator(typed);
    EXPECT_NE(row(3).find("MATHEMATICAL FUNCTION OPERATORS"), std::string::npos);
    run_calculator(typed + "{ESC}");
    expect_strip(typed.substr(0, 23), "", "", "");
}

TEST_F(CalculatorScreen, EnterOnAnEmptyFieldRedrawsTheStripAndTheField) {
    run_calculator("");
    Screen first = console.screen();
    run_calculator("{ENTER}{ENTER}");
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), row_of(first, r)) << "row " << r;
    EXPECT_EQ(console.screen().cursor_row, 12);
    EXPECT_EQ(console.screen().cursor_column, 30);
}

TEST_F(CalculatorScreen, EscapeLeavesForTheMainMenuWhateverWasTyped) {
    run_calculator("12{ESC}");
    EXPECT_TRUE(at_main_menu());
}

TEST_F(CalculatorScreen, OTAndRChooseTheFirstOperand) {
    // 5 + 3, then T: the second operand becomes the first.
    run_calculator("5{ENTER}+3{ENTER}T{ENTER}{ESC}");
    expect_strip("3", " + ", "3", "8");

    // o keeps the first operand: 5 + 3 again.
    run_calculator("5{ENTER}+3{ENTER}o{ENTER}+3{ENTER}");
    EXPECT_EQ(first_cell(), "5");
    EXPECT_EQ(result_cell(), "8");

    // R copies the result text as stored, leading blank included (the second operand's box
    // shows the first operand as it is): 8 + 1.
    run_calculator("5{ENTER}+3{ENTER}r{ENTER}+");
    expect_text(10, 36, " 8", 12);
    run_calculator("5{ENTER}+3{ENTER}r{ENTER}+1{ENTER}");
    EXPECT_EQ(first_cell(), "8");
    EXPECT_EQ(result_cell(), "9");

    // A blank before O, or O twice, is a first-operand text (worth 0).
    run_calculator(" O{ENTER}+4{ENTER}");
    EXPECT_EQ(first_cell(), "O");
    EXPECT_EQ(result_cell(), "4");
    run_calculator("OO{ENTER}+4{ENTER}");
    EXPECT_EQ(first_cell(), "OO");
}

TEST_F(CalculatorScreen, RAfterAFailureCopiesTheFailureTextWorthZero) {
    run_calculator("5{ENTER}/0{ENTER}");
    expect_strip("5", " / ", "0", "DIVISION ERROR");
    run_calculator("5{ENTER}/0{ENTER}R{ENTER}+1{ENTER}");
    expect_strip("DIVISION ERROR", " + ", "1", "1");
}

TEST_F(CalculatorScreen, LongSecondOperandsRunOverTheStripAndPastFiftyOneStartOnRowNine) {
    const std::string thirty(30, '2');
    run_calculator("1{ENTER}+" + thirty + "{ENTER}");
    // Columns 30 to 59 hold the operand; the result, written last, covers it from column 56.
    EXPECT_EQ(row(8), "\xBA" "1" + std::string(22, '\xB0') + "\xBA + \xBA" + std::string(26, '2') +
                          "2.222222222222222D+29" "\xB0\xB0\xBA ");
    expect_text(8, 30, std::string(26, '2'), 7);
    expect_text(8, 56, "2.222222222222222D+29", 7);
    expect_text(8, 77, "\xB0\xB0", 12);

    const std::string long_operand(52, '1');
    run_calculator("1{ENTER}+" + long_operand + "{ENTER}");
    expect_strip("1", " + ", "", "1.111111111111111D+51");
    EXPECT_EQ(row(9), long_operand + "\xCA\xCD\xCA" + rule + "\xB9 ");
    expect_text(9, 1, long_operand, 7);
    expect_text(9, 53, "\xCA\xCD\xCA" + rule + "\xB9", 4);
}

TEST_F(CalculatorScreen, ATwoCharacterOperatorLeavesTheAOfNA) {
    run_calculator("0{ENTER}+5{ENTER}O{ENTER}N");
    expect_strip("0", "Ln", "5", "1.6094379124341");
}

}  // namespace
