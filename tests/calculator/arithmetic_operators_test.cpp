// The operator menu and the five arithmetic operators, each case typed on the calculator.
#include "calculator/calculator_test.h"
#include "console/drawing.h"

namespace {

using ArithmeticOperators = CalculatorTest;

struct Operation {
    const char* first;
    const char* key;
    const char* second;
    const char* result;   // as the result cell shows it
    const char* label;    // the operator cell
};

TEST_F(ArithmeticOperators, RoundTheFirstOperandAndTheResultAsTheirWidthsSay) {
    const Operation cases[] = {
        {"2.6", "+", "1.5", "4.5", " + "},
        {"1.5", "+", "0", "2", " + "},
        {"2.5", "+", "0", "2", " + "},  // ties go to the even integer
        {"-2.5", "+", "0", "-2", " + "},
        {"3", "+", ".1", "3.1", " + "},
        {"1", "+", "1e300", "1D+300", " + "},
        {"5", "-", "2.5", "2", " - "},
        {"5", "-", "1.5", "4", " - "},
        {"2", "-", "7", "-5", " - "},
        {"200", "*", "200", "MULTIPLICATION ERROR", " * "},
        {"3", "*", "2.5", "8", " * "},
        {"-181", "*", "181", "-32761", " * "},
        {"7", "/", "2", "4", " / "},
        {"5", "/", "2", "2", " / "},
        {"1", "/", "3", "0", " / "},
        {"5", "/", "0", "DIVISION ERROR", " / "},
        {"0", "/", "0", "DIVISION ERROR", " / "},
        {"5", "/", "abc", "DIVISION ERROR", " / "},
        {"1", "/", "1e-300", "DIVISION ERROR", " / "},
        {"7", "\\", "2", "3", " \\ "},
        {"-7", "\\", "2", "-3", " \\ "},
        {"7", "\\", "2.5", "3", " \\ "},  // the divisor rounds to 2
        {"7", "\\", "0.4", "DIVISION ERROR", " \\ "},
        {"-32768", "\\", "-1", "DIVISION ERROR", " \\ "},
        {"7", "\\", "3e9", "DIVISION ERROR", " \\ "},  // no 32-bit divisor
        {"abc", "+", "2", "2", " + "},
        {"ERROR", "*", "3", "0", " * "},
        {"40000", "+", "1", "ADDITION INPUT ERROR", ""},
        {"40000", "-", "1", "SUBTRACTION ERROR", ""},
        {"1", "+", "1e400", "ADDITION INPUT ERROR", " + "},
        {"1", "-", "1.5%", "SUBTRACTION ERROR", " - "},
        {"7", "\\", "abc", "DIVISION ERROR", " \\ "},
        // Worked in extended precision: in double each of these would land on a tie and round
        // the other way (2.5 to 2, 1.5 to 2, 2.5 to 2).
        {"3", "*", ".8333333333333334", "3", " * "},
        {"2", "-", ".5000000000000001", "1", " - "},
        {"1", "/", ".39999999999999997", "3", " / "},
    };
    for (const Operation& c : cases) {
        run_calculator(std::string(c.first) + "{ENTER}" + c.key + c.second + "{ENTER}");
        SCOPED_TRACE(std::string(c.first) + " " + c.key + " " + c.second);
        ASSERT_TRUE(at_calculator());
        expect_strip(c.first, c.label, c.second, c.result);
    }
}

TEST_F(ArithmeticOperators, AFailureKeepsThePreviousOperatorLabelButTakesTheSecondOperand) {
    run_calculator("1{ENTER}-1{ENTER}40000{ENTER}+1{ENTER}");
    EXPECT_EQ(operator_cell(), " -");
    EXPECT_EQ(second_cell(), "1");
    EXPECT_EQ(result_cell(), "ADDITION INPUT ERROR");
    EXPECT_EQ(first_cell(), "40000");
}

TEST_F(ArithmeticOperators, AnEmptyFirstOperandCountsAsZero) {
    run_calculator("O{ENTER}+4{ENTER}");
    EXPECT_EQ(first_cell(), "");
    EXPECT_EQ(result_cell(), "4");
}

TEST_F(ArithmeticOperators, ADivisionWithAFirstOperandOutOfRangeEndsOnTheGeneralErrorScreen) {
    run_calculator("40000{ENTER}/2{ENTER}");
    EXPECT_EQ(trimmed_row(22), "OVERFLOW");
    expect_text(22, 1, "OVERFLOW", 12);
    EXPECT_EQ(trimmed_row(23), "Press any key to CONTINUE . . .");
    run_calculator("40000{ENTER}/2{ENTER}x");
    EXPECT_TRUE(at_main_menu());
    // The main menu reset the calculator.
    run_calculator("40000{ENTER}\\2{ENTER}xA");
    EXPECT_EQ(first_cell(), "");
    EXPECT_EQ(result_cell(), "");
    EXPECT_EQ(operator_cell(), "N/A");
}

TEST_F(ArithmeticOperators, TheMenuListsTheOperatorsUnderItsRow25Prompt) {
    run_calculator("12.5{ENTER}");
    const std::string prompt = "PLEASE ENTER THE OPERAND TO BE UTILIZED . . . . . .";
    EXPECT_EQ(trimmed_row(25), std::string(14, ' ') + prompt);
    expect_text(25, 15, prompt, 4);
    EXPECT_EQ(trimmed_row(1), "");
    EXPECT_EQ(row(2), "\xC9" + std::string(17, '\xCD') + "\xCB" + std::string(38, '\xCD') + "\xCB" +
                          std::string(20, '\xCD') + "\xBB ");
    expect_text(2, 1, row(2).substr(0, 79), 4);
    EXPECT_EQ(row(3), "\xBA" + std::string(17, ' ') + "\xBA    MATHEMATICAL FUNCTION OPERATORS   \xBA" +
                          std::string(20, ' ') + "\xBA ");
    expect_text(3, 20, "    MATHEMATICAL FUNCTION OPERATORS  ", 14);
    expect_text(3, 19, "\xBA", 4);
    expect_text(3, 58, "\xBA", 4);
    EXPECT_EQ(row(4), "\xBA" + std::string(17, ' ') + "\xC8" + std::string(38, '\xCD') + "\xBC" +
                          std::string(20, ' ') + "\xBA ");
    const char* operators[] = {
        "+ = Addition operator",
        "- = Subtraction operator",
        "* = Multiplication operator",
        "\\ = Standard division operator",
        "/ = Floating point division operator",
        "C = Returns the square root of x",
        "D = Returns the natural logarithm of x",
        "E = Truncates x to an integer less then or equal to x",
        "F = Returns the trigonometric tangent of x",
        "G = Returns the trigonometric cotangent of x",
        "H = Returns the trigonometric arctangent of x",
        "I = Returns the trigonometric sine of x",
        "J = Returns the trigonometric cosine of x",
        "K = Returns the triginometric secant of x",
        "L = Returns the trigonometric cosecant of x",
        "M = x^2",
        "N = Ln",
        "O = e^x",
    };
    for (int r = 5; r <= 22; ++r) {
        const std::string text = operators[r - 5];
        EXPECT_EQ(row(r), "\xBA      " + text + std::string(71 - text.size(), ' ') + "\xBA ");
        expect_text(r, 8, text, 14);
        expect_text(r, 79, "\xBA", 4);
    }
    EXPECT_EQ(row(23), frame_bottom() + " ");
    EXPECT_EQ(trimmed_row(24), "");
}

TEST_F(ArithmeticOperators, TheSecondOperandBoxShowsTheFirstOperandAndTheOperation) {
    run_calculator("12.5{ENTER}*");
    const std::string side = "\xBA" + std::string(38, ' ') + "\xBA";
    EXPECT_EQ(row(9).substr(18, 40), "\xC9" + std::string(38, '\xCD') + "\xBB");
    EXPECT_EQ(row(10).substr(18, 40), "\xBA FIRST OPERAND: 12.5" + std::string(18, ' ') + "\xBA");
    expect_text(10, 21, "FIRST OPERAND:", 14);
    expect_text(10, 36, "12.5", 12);
    EXPECT_EQ(row(11).substr(18, 40), side);
    EXPECT_EQ(row(12).substr(18, 40), "\xBA TYPE OF OPERATION: MULTIPLICATION" + std::string(4, ' ') + "\xBA");
    expect_text(12, 40, "MULTIPLICATION", 12);
    EXPECT_EQ(row(14).substr(18, 40), "\xBA SECOND OPERAND:" + std::string(22, ' ') + "\xBA");
    expect_text(14, 21, "SECOND OPERAND:", 14, 0, true);
    EXPECT_EQ(row(15).substr(18, 40), "\xC8" + std::string(38, '\xCD') + "\xBC");
    EXPECT_EQ(console.screen().cursor_row, 14);
    EXPECT_EQ(console.screen().cursor_column, 37);

    run_calculator("12.5{ENTER}*3");
    expect_text(14, 37, "3", 12);
}

TEST_F(ArithmeticOperators, EscapeAndKeysThatAreNoOperatorLeaveTheStripAsItWas) {
    for (const char* key : {"{ESC}", "P", "5", "{F1}", "{ENTER}"}) {
        run_calculator(std::string("3{ENTER}+4{ENTER}9{ENTER}") + key);
        SCOPED_TRACE(key);
        ASSERT_TRUE(at_calculator());
        EXPECT_EQ(first_cell(), "9");
        EXPECT_EQ(second_cell(), "4");
        EXPECT_EQ(result_cell(), "7");
        EXPECT_TRUE(speaker.tones.empty());
    }
}

}  // namespace
