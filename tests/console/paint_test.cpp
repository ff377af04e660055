#include "console/paint.h"

#include <gtest/gtest.h>
#include "console/cp437.h"
#include "e2e/emulated_terminal.h"

namespace {

// The fake output: a terminal emulator of 80 x 25 that the painted bytes go to.
struct PaintTest : ::testing::Test {
    Screen screen;
    Painted painted;
    PaintTarget target;
    EmulatedTerminal terminal{screen_rows, screen_columns};

    std::string paint_now(bool blink_visible = true) {
        std::string bytes = paint(screen, blink_visible, target, painted);
        terminal.feed(bytes);
        return bytes;
    }

    void put(int row, int column, std::uint8_t character, int foreground = 7, int background = 0,
             bool blink = false) {
        screen.at(row, column) = Cell{character, static_cast<std::uint8_t>(foreground),
                                      static_cast<std::uint8_t>(background), blink};
    }

    // The terminal shows what the screen holds, cell by cell.
    void expect_terminal_matches_screen(bool blink_visible = true) {
        for (int row = 1; row <= screen_rows; ++row) {
            for (int column = 1; column <= screen_columns; ++column) {
                ShownCell want = shown_cell(screen.at(row, column), screen.display, blink_visible);
                SeenCell seen = terminal.cell(row, column);
                ASSERT_EQ(seen.glyph, cp437_to_unicode(want.character)) << row << "," << column;
                if (want.character != ' ' || want.underline) {  // a blank shows no foreground
                    ASSERT_EQ(seen.foreground, want.foreground) << row << "," << column;
                }
                ASSERT_EQ(seen.background, want.background) << row << "," << column;
                ASSERT_EQ(seen.underline, want.underline) << row << "," << column;
                ASSERT_FALSE(seen.bold) << row << "," << column;
            }
        }
    }
};

// Every byte below 32 in the output starts an escape sequence: no text byte reaches the
// terminal as a control character.
void expect_only_escape_controls(const std::string& bytes) {
    for (unsigned char b : bytes) ASSERT_TRUE(b >= 0x20 || b == 0x1B) << "control byte " << int(b);
}

}  // namespace

TEST_F(PaintTest, EveryCodeIsDrawnAsItsGlyphInItsCell) {
    for (int code = 0; code < 256; ++code) put(1 + code / 80, 1 + code % 80, code, 7, 0);
    put(25, 80, 0xBC, 14, 1);
    std::string bytes = paint_now();
    expect_only_escape_controls(bytes);
    expect_terminal_matches_screen();
    EXPECT_EQ(terminal.cell(1, 2).glyph, U'☺');
    EXPECT_EQ(terminal.cell(1, 11).glyph, U'◙');  // code 10, not a line feed
    EXPECT_EQ(terminal.cell(1, 28).glyph, U'←');  // code 27, not an escape
    EXPECT_EQ(terminal.cell(2, 48).glyph, U'⌂');  // code 127
    EXPECT_EQ(terminal.cell(4, 16).glyph, U'\u00A0');  // code 255
    EXPECT_EQ(terminal.cell(25, 80).glyph, U'╝');
}

TEST_F(PaintTest, PcColoursBecomeAnsiColoursBrightWithoutBold) {
    // PC order: black blue green cyan red magenta brown grey, then the bright ones.
    const int ansi_foreground[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    const int ansi_background[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int fg = 0; fg < 16; ++fg) put(3, 1 + fg, 'A' + fg, fg, 0);
    for (int bg = 0; bg < 8; ++bg) put(4, 1 + bg, 'a' + bg, 15, bg);
    paint_now();
    for (int fg = 0; fg < 16; ++fg) {
        EXPECT_EQ(terminal.cell(3, 1 + fg).foreground, ansi_foreground[fg]) << "PC " << fg;
        EXPECT_FALSE(terminal.cell(3, 1 + fg).bold) << "PC " << fg;
    }
    for (int bg = 0; bg < 8; ++bg)
        EXPECT_EQ(terminal.cell(4, 1 + bg).background, ansi_background[bg]) << "PC " << bg;
    expect_terminal_matches_screen();
}

TEST_F(PaintTest, OnlyChangedCellsAreSent) {
    for (int column = 1; column <= 80; ++column) put(1, column, 0xCD, 4, 0);
    paint_now();
    EXPECT_EQ(paint_now(), "") << "nothing changed, nothing sent";

    put(12, 40, 'X', 4, 0);  // the colours the terminal writes with
    EXPECT_EQ(paint_now(), "\x1b[12;40HX");


    put(12, 41, 'Y', 14, 0);
    put(12, 45, 'Z', 14, 0);
    EXPECT_EQ(paint_now(), "\x1b[0;93;40mY   Z");  // after X no move; three blanks are shorter than a move

    put(1, 10, '*', 4, 0);
    put(1, 14, '*', 4, 0);
    EXPECT_EQ(paint_now(), "\x1b[1;10H\x1b[0;31;40m*\x1b[3C*") << "a move is shorter than three double lines";
    expect_terminal_matches_screen();
}

TEST_F(PaintTest, AFreshPaintClearsAndSendsEverything) {
    put(5, 5, 'Q', 10, 4);
    paint_now();
    terminal.feed("\x1b[1;1Hjunk\x1b[10;10Hmore junk");
    painted = Painted{};  // after a resize nothing on the terminal is known
    paint_now();
    expect_terminal_matches_screen();
}

TEST_F(PaintTest, MonochromeShowsWhatAMonochromeAdapterShows) {
    struct Case { int fg, bg; int shown_fg, shown_bg; bool underline; };
    const Case cases[] = {
        {7, 0, 7, 0, false},   // normal
        {15, 0, 15, 0, false}, // bright white
        {14, 0, 15, 0, false}, // every bright colour is bright white
        {2, 0, 7, 0, false},   // every other colour light grey
        {1, 0, 7, 0, true},    // blue: underlined
        {9, 0, 15, 0, true},   // light blue: bright and underlined
        {0, 7, 0, 7, false},   // reverse video
        {8, 7, 0, 7, false},   // dark grey on light grey too
        {4, 2, 7, 0, false},   // no colour backgrounds
        {0, 0, 0, 0, false},   // invisible
        {0, 3, 7, 0, false},   // black on cyan (the command typed in utility F): ordinary text
        {0, 1, 7, 0, false},   // black on any background but black and light grey, the same
        {0, 4, 7, 0, false},
        {0, 6, 7, 0, false},
        {8, 5, 15, 0, false},  // dark grey on magenta: bright text
    };
    screen.display = DisplayKind::monochrome;
    int column = 1;
    for (const Case& c : cases) put(7, column++, 'M', c.fg, c.bg);
    paint_now();
    column = 1;
    for (const Case& c : cases) {
        SeenCell seen = terminal.cell(7, column++);
        EXPECT_EQ(seen.foreground, c.shown_fg) << c.fg << " on " << c.bg;
        EXPECT_EQ(seen.background, c.shown_bg) << c.fg << " on " << c.bg;
        EXPECT_EQ(seen.underline, c.underline) << c.fg << " on " << c.bg;
    }
}

TEST_F(PaintTest, ATerminalWithoutColoursShowsMonochromeByBoldAndReverse) {
    target.colours = false;
    screen.display = DisplayKind::monochrome;
    put(7, 1, 'B', 14, 0);  // bright: bold
    put(7, 2, 'R', 0, 7);   // black on light grey: reverse
    put(7, 3, 'U', 1, 0);   // blue: underlined
    put(7, 4, 'N', 7, 0);   // ordinary
    put(7, 5, 'X', 0, 0);   // black on black: nothing
    put(7, 6, 'C', 0, 3);   // black on cyan: ordinary
    std::string bytes = paint_now();
    EXPECT_EQ(bytes.find("\x1b[0;3"), std::string::npos) << "no colour sequences";
    EXPECT_TRUE(terminal.cell(7, 1).bold);
    EXPECT_TRUE(terminal.cell(7, 2).reverse);
    EXPECT_FALSE(terminal.cell(7, 2).bold);
    EXPECT_TRUE(terminal.cell(7, 3).underline);
    for (int column : {4, 6}) {
        EXPECT_FALSE(terminal.cell(7, column).bold || terminal.cell(7, column).reverse) << column;
    }
    EXPECT_EQ(terminal.row_text(7), "BRUN C");
}

TEST_F(PaintTest, NoColorDrawsMonochromeInTheTerminalsOwnColoursAndColourStillInColours) {
    target.monochrome_without_colour = true;
    target.background_erase = true;
    screen.display = DisplayKind::monochrome;
    put(7, 1, 'B', 14, 0);
    put(7, 2, 'R', 0, 7);
    put(7, 3, 'X', 0, 0);
    put(7, 4, 'C', 4, 2);
    std::string bytes = paint_now();
    EXPECT_EQ(bytes.find("\x1b[0;3"), std::string::npos) << "no colour sequences";
    EXPECT_EQ(bytes.find(";40m"), std::string::npos) << "no background colour";
    EXPECT_TRUE(terminal.cell(7, 1).bold);
    EXPECT_TRUE(terminal.cell(7, 2).reverse);
    EXPECT_EQ(terminal.row_text(7), "BR C");

    // Key C: the same cells now in their colours, every one sent again.
    screen.display = DisplayKind::colour;
    paint_now();
    EXPECT_FALSE(terminal.cell(7, 1).bold);
    EXPECT_FALSE(terminal.cell(7, 2).reverse);
    expect_terminal_matches_screen();
}

TEST_F(PaintTest, BlinkingCellsHideInTheirOffPhaseAndOnlyTheyAreSent) {
    const char text[] = "TYPE ONE";
    for (int i = 0; text[i]; ++i) put(22, 13 + i, text[i], 2, 0, true);
    put(23, 13, 'S', 14, 0);
    paint_now(true);
    EXPECT_EQ(terminal.row_text(22), "            TYPE ONE");
    EXPECT_EQ(terminal.cell(22, 13).foreground, 2);

    std::string bytes = paint_now(false);
    EXPECT_EQ(terminal.row_text(22), "");
    EXPECT_EQ(terminal.cell(22, 13).background, 0);
    EXPECT_EQ(terminal.cell(23, 13).glyph, U'S');
    EXPECT_LT(bytes.size(), 30u) << "only the blinking cells are sent";
    expect_terminal_matches_screen(false);

    paint_now(true);
    EXPECT_EQ(terminal.row_text(22), "            TYPE ONE");
}

TEST_F(PaintTest, CursorVisibilityPlaceAndShape) {
    paint_now();
    EXPECT_FALSE(terminal.cursor_visible);

    screen.cursor_visible = true;
    screen.cursor_row = 5;
    screen.cursor_column = 10;
    screen.cursor_start = screen.cursor_stop = 7;  // a thin line under the character
    paint_now();
    EXPECT_TRUE(terminal.cursor_visible);
    EXPECT_EQ(terminal.cursor_row(), 5);
    EXPECT_EQ(terminal.cursor_column(), 10);
    EXPECT_EQ(terminal.cursor_shape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
    EXPECT_TRUE(terminal.cursor_blink);

    screen.cursor_start = 4;  // the lower half: insert mode of the line entry
    paint_now();
    EXPECT_EQ(terminal.cursor_shape, VTERM_PROP_CURSORSHAPE_BLOCK);

    screen.cursor_column = 81;  // the pending wrap shows on column 80
    paint_now();
    EXPECT_EQ(terminal.cursor_column(), 80);

    put(1, 1, 'A');  // drawing elsewhere leaves the cursor where it belongs
    paint_now();
    EXPECT_TRUE(terminal.cursor_visible);
    EXPECT_EQ(terminal.cursor_row(), 5);
    EXPECT_EQ(terminal.cursor_column(), 80);

    screen.cursor_visible = false;
    paint_now();
    EXPECT_FALSE(terminal.cursor_visible);
}

TEST_F(PaintTest, LinuxConsoleCursorSizes) {
    target.cursor_style = CursorStyle::linux_console;
    screen.cursor_visible = true;
    screen.cursor_start = screen.cursor_stop = 7;
    EXPECT_NE(paint_now().find("\x1b[?2c"), std::string::npos);
    screen.cursor_start = 4;
    EXPECT_EQ(paint_now(), "\x1b[?4c");
    screen.cursor_start = 0;
    EXPECT_EQ(paint_now(), "\x1b[?6c");
}

TEST_F(PaintTest, ABlankLooksTheSameWhateverItsForeground) {
    paint_now();
    put(10, 10, ' ', 4, 0);
    put(10, 11, 0, 14, 0);  // code 0 is a blank too
    EXPECT_EQ(paint_now(), "");
    put(10, 12, ' ', 4, 1);
    EXPECT_NE(paint_now(), "") << "a blank on another background";
    expect_terminal_matches_screen();
}

TEST_F(PaintTest, ATerminalThatErasesInTheBackgroundGetsOneEraseForABlackScreen) {
    target.background_erase = true;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) put(row, column, 0xB0, 14, 1);
    paint_now();
    expect_terminal_matches_screen();

    screen = Screen{};
    put(12, 30, 'A');
    std::string bytes = paint_now();
    EXPECT_LT(bytes.size(), 40u);
    expect_terminal_matches_screen();

    // Without background erase the blanks are sent one by one.
    target.background_erase = false;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) put(row, column, 0xB0, 14, 1);
    paint_now();
    screen = Screen{};
    EXPECT_GT(paint_now().size(), 2000u);
    expect_terminal_matches_screen();
}

TEST_F(PaintTest, AFreshPaintOfAMostlyBlackScreenSendsOnlyWhatIsNotBlack) {
    target.background_erase = true;
    const char text[] = "SELECT THE OPTION DESIRED:";
    for (int i = 0; text[i]; ++i) put(23, 13 + i, text[i], 14, 0);
    std::string bytes = paint_now();
    EXPECT_LT(bytes.size(), 80u);
    expect_terminal_matches_screen();
}
