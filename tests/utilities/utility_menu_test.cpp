// The utility menu by key script: its frame and options, the dispatch, the rejection tones.
#include <gtest/gtest.h>
#include "support/screen_test.h"
#include "utilities/utility_menu.h"
#include "support/case_name.h"

namespace {

class UtilityMenu : public ScreenTest {
protected:
    void expect_menu() const;
};

void UtilityMenu::expect_menu() const {
    expect_text(7, 25, "\xC9\xCD\xCD\xCD\xCD", 4);
    expect_text(7, 30, " UTILITY OPTIONS", 12);
    expect_text(7, 46, std::string(6, '\xCD') + "\xBB", 4);
    static const char* options[] = {
        "A = UPDATE DATE AND TIME", "B = UPDATE CONFIGURATION", "C = PRINT SELECTED FILE",
        "D = READ FILE CONTENTS",   "E = CHANGE DISPLAY TYPE",  "F = DOS COMMAND SHELL",
        "G = FILE DIRECTORY",       "X = RETURN TO MAIN MENU"};
    for (int row = 8; row <= 15; ++row) {
        expect_text(row, 25, "\xBA ", 4);
        expect_text(row, 27, options[row - 8], 14);
        expect_text(row, 52, "\xBA", 4);
    }
    expect_text(16, 25, "\xC8" + std::string(26, '\xCD') + "\xBC", 4);
    for (int row : {1, 6, 17, 25}) EXPECT_EQ(trimmed_row(row), "") << row;
}

TEST_F(UtilityMenu, DrawsTheFramedOptions) {
    EXPECT_EQ(run(run_utility_menu, ""), -1);
    expect_menu();
    EXPECT_EQ(row(9).substr(24, 28), "\xBA B = UPDATE CONFIGURATION \xBA");
    EXPECT_TRUE(speaker.tones.empty());
}

TEST_F(UtilityMenu, WrongKeysEachPlayTheThreeTonesAndChangeNothing) {
    run(run_utility_menu, "");
    const Screen drawn = console.screen();
    run(run_utility_menu, "1{ENTER}{F1}{UP}z");
    std::vector<double> hertz;
    for (auto [h, seconds] : speaker.tones) {
        hertz.push_back(h);
        EXPECT_NEAR(seconds, 0.1 / 18.2, 0.001);
    }
    std::vector<double> three{2500, 1500, 2000};
    std::vector<double> expected;
    for (int key = 0; key < 5; ++key) expected.insert(expected.end(), three.begin(), three.end());
    EXPECT_EQ(hertz, expected);
    EXPECT_EQ(console.screen().cells, drawn.cells);
}

struct Dispatch {
    const char* keys;
    int row;           // a row of the screen the key leads to
    const char* text;  // what that row holds
};

void PrintTo(const Dispatch& d, std::ostream* out) { *out << "keys " << d.keys; }

class UtilityMenuDispatch : public UtilityMenu, public ::testing::WithParamInterface<Dispatch> {};

TEST_P(UtilityMenuDispatch, EachLetterInEitherCaseOpensItsScreen) {
    const Dispatch& d = GetParam();
    run(run_utility_menu, d.keys);
    EXPECT_NE(row(d.row).find(d.text), std::string::npos) << "row " << d.row << ": [" << row(d.row) << "]";
    EXPECT_TRUE(speaker.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UtilityMenuDispatch,
    ::testing::Values(Dispatch{"A", 9, " UPDATE DATE/TIME "}, Dispatch{"a", 9, " UPDATE DATE/TIME "},
                      Dispatch{"B", 3, " UPDATE ENVIRONMENT DEFAULTS"},
                      Dispatch{"b", 3, " UPDATE ENVIRONMENT DEFAULTS"},
                      Dispatch{"C", 12, "SELECT THE DRIVE TO LOCATE FILE:"},
                      Dispatch{"c", 12, "SELECT THE DRIVE TO LOCATE FILE:"},
                      Dispatch{"D", 12, "SELECT THE DRIVE TO LOCATE FILE:"},
                      Dispatch{"d", 12, "SELECT THE DRIVE TO LOCATE FILE:"},
                      Dispatch{"E", 12, "Please select <C>olor"}, Dispatch{"e", 12, "Please select <C>olor"},
                      Dispatch{"F", 21, "ENTER A COMMAND OR PRESS <RETURN>"},
                      Dispatch{"f", 21, "ENTER A COMMAND OR PRESS <RETURN>"},
                      Dispatch{"G", 13, "TO READ THE DIRECTORY FROM:"},
                      Dispatch{"g", 13, "TO READ THE DIRECTORY FROM:"},
                      Dispatch{"X", 4, "MAIN SELECTION MENU"}, Dispatch{"x", 4, "MAIN SELECTION MENU"},
                      Dispatch{"{ESC}", 4, "MAIN SELECTION MENU"}),
    NamedBy<&Dispatch::keys>{});

TEST_F(UtilityMenu, IsDrawnAgainFromAClearedScreenAfterAUtility) {
    // The display prompt leaves its texts on rows 12 and 14; ESC there comes back here.
    run(run_utility_menu, "E{ESC}");
    expect_menu();
    EXPECT_EQ(trimmed_row(12).find("Please"), std::string::npos);
    EXPECT_EQ(trimmed_row(14).substr(0, 24), std::string(24, ' '));
}

}  // namespace
