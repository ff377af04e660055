// The display type prompt by key script.
#include <gtest/gtest.h>
#include "support/screen_test.h"
#include "utilities/display_type_selection.h"
#include "support/case_name.h"

namespace {

class DisplayTypeSelection : public ScreenTest {
protected:
    void expect_prompt() const;
};

void DisplayTypeSelection::expect_prompt() const {
    expect_text(12, 1, "Please select <C>olor or <M>onochrome display type (C or M):\xB0", 14);
    EXPECT_EQ(trimmed_row(13), "");
    expect_text(14, 1, "WARNING: If you do not have BOTH monitors press <ESC>.....", 14);
    EXPECT_EQ(console.screen().cursor_row, 12);
    EXPECT_EQ(console.screen().cursor_column, 72);
}

TEST_F(DisplayTypeSelection, ShowsThePromptWithTheWarningOnRow14) {
    run(run_display_type_selection, "");
    expect_prompt();
    for (int row : {1, 11, 15, 25}) EXPECT_EQ(trimmed_row(row), "") << row;
}

TEST_F(DisplayTypeSelection, WrongKeysPlayTheTonesAndDrawThePromptAgain) {
    run(run_display_type_selection, "x{F1}{#13}");
    std::vector<double> hertz;
    for (auto [h, seconds] : speaker.tones) hertz.push_back(h);
    EXPECT_EQ(hertz, (std::vector<double>{2500, 1500, 2000, 2500, 1500, 2000, 2500, 1500, 2000}));
    expect_prompt();
    ASSERT_EQ(terminal.screens_at_waits.size(), 4u);
    for (const Screen& shown : terminal.screens_at_waits)
        EXPECT_EQ(trimmed_row_of(shown, 14), "WARNING: If you do not have BOTH monitors press <ESC>.....");
    EXPECT_EQ(console.screen().display, DisplayKind::colour);
}

struct Choice {
    const char* key;
    DisplayKind before;
    DisplayKind after;
    int equipment_video_bits;  // bits 4 and 5 of the equipment byte afterwards
};

class DisplayChoice : public DisplayTypeSelection, public ::testing::WithParamInterface<Choice> {};

TEST_P(DisplayChoice, SelectsTheDisplayAndReturnsToTheUtilityMenu) {
    const Choice& c = GetParam();
    console.select_display(c.before);
    const int bits_before = console.equipment_byte() & 0x30;
    run(run_display_type_selection, c.key);
    EXPECT_EQ(console.screen().display, c.after);
    EXPECT_EQ(console.equipment_byte() & 0x30, c.equipment_video_bits < 0 ? bits_before : c.equipment_video_bits);
    EXPECT_NE(row(7).find(" UTILITY OPTIONS"), std::string::npos);
    EXPECT_TRUE(speaker.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DisplayChoice,
    ::testing::Values(Choice{"M", DisplayKind::colour, DisplayKind::monochrome, 0x30},
                      Choice{"m", DisplayKind::colour, DisplayKind::monochrome, 0x30},
                      Choice{"C", DisplayKind::monochrome, DisplayKind::colour, 0x10},
                      Choice{"c", DisplayKind::colour, DisplayKind::colour, 0x10},
                      Choice{"{ESC}", DisplayKind::monochrome, DisplayKind::monochrome, -1},
                      Choice{"{ESC}", DisplayKind::colour, DisplayKind::colour, -1}),
    NamedBy<&Choice::key>{});

}  // namespace
