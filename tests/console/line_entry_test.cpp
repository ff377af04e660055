// The line-entry step: its editing keys, its parsing and its "Redo from start".
#include <gtest/gtest.h>
#include "console/console.h"
#include "console/failure.h"
#include "support/screen_test.h"
#include "support/test_terminal.h"
#include "support/case_name.h"

namespace {

class LineEntry : public ::testing::Test {
protected:
    TestTerminal terminal;
    SilentSpeaker speaker;
    FixedClock clock;
    Console console{terminal, speaker, clock};

    std::string text(std::string_view keys) {
        terminal.type(keys);
        return console.input_text("", false);
    }
    int integer(std::string_view keys) {
        terminal.type(keys);
        return console.input_integer(" PRIMES FROM 1 TO ", true);
    }
    std::string row(int r) const { return trimmed_row_of(console.screen(), r); }
};

struct EditCase {
    const char* keys;
    const char* result;
};

class Editing : public LineEntry, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, KeysEditTheText) {
    EXPECT_EQ(text(GetParam().keys), GetParam().result) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(
        EditCase{"abc{BS}d{ENTER}", "abd"},
        EditCase{"abc{HOME}{BS}{ENTER}", "bc"},            // at the start: the one under the cursor
        EditCase{"abc{LEFT}{LEFT}{DEL}{ENTER}", "ac"},
        EditCase{"abc{LEFT}{LEFT}x{ENTER}", "axc"},         // overwrite at first
        EditCase{"abc{LEFT}{LEFT}{INS}x{ENTER}", "axbc"},
        EditCase{"abc{^R}{HOME}x{ENTER}", "xabc"},
        EditCase{"ab{RIGHT}c{ENTER}", "ab c"},              // right at the end appends a blank
        EditCase{"abc{HOME}{END}d{ENTER}", "abcd"},
        EditCase{"abc{^K}x{^N}y{ENTER}", "xbcy"},
        EditCase{"abc{^]}{^]}z{ENTER}", "azc"},
        EditCase{"one two{CTRL-LEFT}X{ENTER}", "one Xwo"},
        EditCase{"one two{HOME}{CTRL-RIGHT}X{ENTER}", "one Xwo"},
        EditCase{"one two{^B}{^B}X{ENTER}", "Xne two"},
        EditCase{"abcdef{LEFT}{LEFT}{LEFT}{CTRL-END}{ENTER}", "abc"},
        EditCase{"abc{^E}{HOME}{^E}z{ENTER}", "z"},
        EditCase{"abc{ESC}de{ENTER}", "de"},
        EditCase{"abc{^U}x{ENTER}", "x"},
        EditCase{"a{TAB}b{ENTER}", "a       b"},
        EditCase{"ab{^J}{F1}{F12}c{ENTER}", "abc"},
        EditCase{"a{^A}b{ENTER}", "a\x01" "b"},
        EditCase{"{#130}{#255}{ENTER}", "\x82\xFF"}),
    NamedBy<&EditCase::keys>{});

TEST_F(LineEntry, ListedOtherKeysRingTheBellAndChangeNothing) {
    EXPECT_EQ(text("ab{UP}{DOWN}{PGUP}{PGDN}{ALT-X}{^G}{^L}c{ENTER}"), "abc");
    EXPECT_EQ(terminal.bells, 7);
}

TEST_F(LineEntry, TheTextHoldsAt255Characters) {
    const std::string x255(255, 'x');
    struct Case {
        std::string keys;
        std::string result;
        int bells;
    };
    const Case cases[] = {
        {std::string(256, 'x'), x255, 1},
        {x255 + "{RIGHT}", x255, 1},
        {x255 + "{HOME}{INS}y", x255, 1},
        {x255 + "{HOME}y", "y" + std::string(254, 'x'), 0},
        // a Tab is one key: all its blanks or none
        {std::string(250, 'x') + "{TAB}y", std::string(250, 'x') + "y", 1},
        {std::string(247, 'x') + "{TAB}y", std::string(247, 'x') + " y", 0},
        {"a" + std::string(254, 'x') + "{HOME}{RIGHT}{TAB}", "a" + std::string(7, ' ') + std::string(247, 'x'), 0},
        {x255 + "{LEFT}{LEFT}{TAB}", x255, 1},
        {"a" + std::string(239, 'x') + "{HOME}{RIGHT}{INS}{TAB}", "a" + std::string(7, ' ') + std::string(239, 'x'), 0},
        {"a" + std::string(248, 'x') + "{HOME}{RIGHT}{INS}{TAB}", "a" + std::string(248, 'x'), 1},
    };
    for (const Case& c : cases) {
        terminal.bells = 0;
        const std::string ending = c.keys.substr(c.keys.size() - 24);
        EXPECT_EQ(text(c.keys + "{ENTER}"), c.result) << ending;
        EXPECT_EQ(terminal.bells, c.bells) << ending;
    }
}

TEST_F(LineEntry, InsertModeShowsTheHalfCellCursorAndEnterRestoresTheOldOne) {
    console.show_cursor(0, 7);
    terminal.type("a{INS}b");
    EXPECT_THROW(console.input_text("", false), ScriptEnd);
    EXPECT_EQ(terminal.screens_at_waits[1].cursor_start, 7);  // overwrite: 7 to 7
    EXPECT_EQ(terminal.screens_at_waits[2].cursor_start, 4);  // insert: 4 to 7
    EXPECT_TRUE(terminal.screens_at_waits[2].cursor_visible);

    console.hide_cursor();
    EXPECT_EQ(text("x{ENTER}"), "x");
    EXPECT_FALSE(console.screen().cursor_visible);
}

TEST_F(LineEntry, EchoWrapsAndScrollsAndEnterEndsTheRowWhereTheCursorStands) {
    console.move_cursor(24, 71);
    EXPECT_EQ(text("0123456789abcdefghij{HOME}{ENTER}"), "0123456789abcdefghij");
    // The text needed row 25's room, so rows 1 to 24 moved up once.
    EXPECT_EQ(row(23), std::string(70, ' ') + "0123456789");
    EXPECT_EQ(row(24), "abcdefghij");
    EXPECT_EQ(console.screen().cursor_row, 24);
    EXPECT_EQ(console.screen().cursor_column, 1);
}

TEST_F(LineEntry, TextParsing) {
    EXPECT_EQ(text("  abc  {ENTER}"), "abc");
    EXPECT_EQ(text("\",\"{ENTER}"), ",");
    EXPECT_EQ(text("\"open{ENTER}"), "open");
    EXPECT_EQ(text("{ENTER}"), "");
    EXPECT_EQ(text("\"a\"  {ENTER}"), "a");
}

TEST_F(LineEntry, CommaAsksAgainAfterAnEmptyRow) {
    console.move_cursor(5, 1);
    EXPECT_EQ(text("A,B{ENTER}ok{ENTER}"), "ok");
    EXPECT_EQ(row(5), "A,B");
    EXPECT_EQ(row(6), "");
    EXPECT_EQ(row(7), "Redo from start");
    EXPECT_EQ(row(8), "ok");
    EXPECT_EQ(text("\"a\"b{ENTER}c{ENTER}"), "c");
}

struct IntegerCase {
    const char* keys;
    int value;
};

class IntegerParsing : public LineEntry, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerParsing, Values) { EXPECT_EQ(integer(GetParam().keys), GetParam().value) << GetParam().keys; }

INSTANTIATE_TEST_SUITE_P(
    Entries, IntegerParsing,
    ::testing::Values(IntegerCase{"{ENTER}", 0}, IntegerCase{"2.5{ENTER}", 2}, IntegerCase{"3.5{ENTER}", 4},
                      IntegerCase{"-2.5{ENTER}", -2}, IntegerCase{"  17  {ENTER}", 17},
                      IntegerCase{"&HFF{ENTER}", 255}, IntegerCase{"&H8000{ENTER}", -32768},
                      IntegerCase{"&O17{ENTER}", 15}, IntegerCase{"&17{ENTER}", 15},
                      IntegerCase{"1E3{ENTER}", 1000}, IntegerCase{"2.5D1{ENTER}", 25},
                      IntegerCase{"12%{ENTER}", 12}, IntegerCase{"12.7!{ENTER}", 13},
                      IntegerCase{"32767.4{ENTER}", 32767}, IntegerCase{"-32768{ENTER}", -32768},
                      IntegerCase{".5{ENTER}", 0}),
    NamedBy<&IntegerCase::keys>{});

TEST_F(LineEntry, BadIntegerShowsRedoFromStartAfterAnEmptyRowAndAsksAgain) {
    console.move_cursor(2, 1);
    EXPECT_EQ(integer("12abc{ENTER}10{ENTER}"), 10);
    EXPECT_EQ(row(2), " PRIMES FROM 1 TO ? 12abc");
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), "Redo from start");
    EXPECT_EQ(row(5), " PRIMES FROM 1 TO ? 10");
}

TEST_F(LineEntry, OutOfRangeIntegerShowsOverflowThenRedo) {
    console.move_cursor(2, 1);
    EXPECT_EQ(integer("40000{ENTER}{ENTER}"), 0);
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), "Overflow");
    EXPECT_EQ(row(5), "");
    EXPECT_EQ(row(6), "Redo from start");
    EXPECT_EQ(row(7), " PRIMES FROM 1 TO ?");
}

TEST_F(LineEntry, TypeMarksThatDoNotFitShowTypeMismatch) {
    for (const char* keys : {"2.5%{ENTER}1{ENTER}", "1E2&{ENTER}1{ENTER}", "40000%{ENTER}1{ENTER}"}) {
        console.clear_screen();
        EXPECT_EQ(integer(keys), 1) << keys;
        EXPECT_EQ(row(3), "Type mismatch") << keys;
        EXPECT_EQ(row(5), "Redo from start") << keys;
    }
}

TEST_F(LineEntry, CtrlCEndsTheProgramAfterBreakAndAKey) {
    console.move_cursor(3, 1);
    terminal.type("abc{LEFT}{LEFT}{^C}x");
    try {
        console.input_text("NAME:", false);
        ADD_FAILURE() << "the entry returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.stop_message, "*Break*");
    }
    EXPECT_EQ(row(3), "NAME:abc*Break*");
    EXPECT_EQ(row(4), "Hit any key to return to system");
    EXPECT_EQ(terminal.keys_left(), 0u);
}

}  // namespace
