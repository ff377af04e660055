// The shipped reference files as a user sees them through the program's own screens.
#include <gtest/gtest.h>
#include <filesystem>
#include "shell/main_menu.h"
#include "support/screen_test.h"

namespace {

class ShippedData : public ScreenTest {
protected:
    ShippedData() { settings.data_folder = ALMANAC_DATA_DIR; }
};

TEST_F(ShippedData, KeyTwoPagesThroughTheElementsFile) {
    // Key 2, D: the first page in light grey, then two later pages in yellow.
    run(run_main_menu, "2D  ");
    ASSERT_GE(terminal.screens_at_waits.size(), 4u);
    const Screen& first_page = terminal.screens_at_waits[2];
    // The periodic table: iron's atomic number over its symbol in group 8, period 4.
    EXPECT_NE(row_of(first_page, 1).find("THE CHEMICAL ELEMENTS"), std::string::npos);
    EXPECT_EQ(row_of(first_page, 2).substr(34, 2), "8 ");
    EXPECT_EQ(row_of(first_page, 9).substr(34, 3), "26 ");
    EXPECT_EQ(row_of(first_page, 10).substr(34, 3), "Fe ");
    EXPECT_EQ(first_page.at(10, 35).foreground, 7);
    EXPECT_EQ(trimmed_row_of(first_page, 25),
              "       PRESS <ESC> TO RETURN TO MAIN MENU . . . OR ANY KEY TO CONTINUE.");
    // Pages of 22 lines: every later page starts on row 1 with its own heading.
    const Screen& third_page = console.screen();
    EXPECT_NE(trimmed_row(1), "");
    EXPECT_EQ(cell(1, 1).foreground, 14);
    EXPECT_EQ(third_page.cursor_row, 25);
}

TEST_F(ShippedData, IronsFileStandsOnOneScreen) {
    run(run_main_menu, "0Fe");
    EXPECT_NE(row(1).find("IRON"), std::string::npos);
    EXPECT_EQ(cell(1, 1).foreground, 14);
    bool weight = false, sources = false;
    for (int r = 1; r <= 24; ++r) {
        weight = weight || row(r).find("55.845") != std::string::npos;
        sources = sources || row(r).find("Sources:") != std::string::npos;
    }
    EXPECT_TRUE(weight);
    EXPECT_TRUE(sources) << "the whole file, its last line included, is on the screen";
    expect_text(25, 1, "Press <ESC> to make another selection or any key to return to menu", 0, 7);
}

TEST_F(ShippedData, EveryElementFileFitsTheScreenThatDoesNotPause) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ALMANAC_DATA_DIR)) {
        std::string name = entry.path().filename().string();
        if (name.size() != 6 || name.substr(2) != ".DTA") continue;
        if (name[0] >= '1' && name[0] <= '6') continue;
        ++files;
        std::string symbol = name.substr(0, 2);
        console.clear_screen();
        run(run_main_menu, "0" + symbol);
        // Nothing scrolled away: the first line is the file's heading line.
        EXPECT_EQ(row(1).substr(0, 2), "\xCD\xCD") << name;
    }
    EXPECT_EQ(files, 121);
}

}  // namespace
