// The environment editor by key script: the fifteen entries, the update line, the SORRY handler.
#include <gtest/gtest.h>
#include "support/screen_test.h"
#include "utilities/environment_editor.h"
#include "support/case_name.h"

namespace {

const char sorry[] = "SORRY,THE SYSTEM MEMORY WILL NOT ALLOW ADDITIONS OR CHANGES...PRESS ANY KEY";

class EnvironmentEditor : public ScreenTest {
protected:
    EnvironmentEditor() {
        settings.environment = {"COMSPEC=/bin/sh", "PATH=/usr/bin:/bin", "PROMPT=$P$G",
                                "TEMP=/tmp", "LANG=C"};
    }
    // The entries shown in rows 4 to 18, without the frame.
    std::vector<std::string> shown_entries() const {
        std::vector<std::string> entries;
        for (int r = 4; r <= 18; ++r) {
            std::string inside = row(r).substr(3, 76);
            inside.erase(inside.find_last_not_of(' ') + 1);
            if (!inside.empty()) entries.push_back(inside);
        }
        return entries;
    }
    // The screen at the first wait that showed the SORRY message, or null.
    const Screen* sorry_shown() const {
        for (const Screen& screen : terminal.screens_at_waits)
            if (row_of(screen, 18).substr(3).starts_with(sorry)) return &screen;
        return nullptr;
    }
    bool utility_menu_shown() const { return row(7).find(" UTILITY OPTIONS") != std::string::npos; }
};

TEST_F(EnvironmentEditor, ShowsTheEntriesInTheFrame) {
    run(run_environment_editor, "");
    expect_text(3, 1, "\xC9" + std::string(24, '\xCD') + "[", 4);
    expect_text(3, 27, " UPDATE ENVIRONMENT DEFAULTS", 14);
    expect_text(3, 55, " ]" + std::string(23, '\xCD') + "\xBB", 4);
    expect_text(4, 1, "\xBA  ", 4);
    expect_text(4, 4, "COMSPEC=/bin/sh", 3);
    expect_text(8, 4, "LANG=C", 3);
    expect_text(8, 80, "\xBA", 4);
    for (int r = 9; r <= 18; ++r) expect_text(r, 1, "\xBA" + std::string(78, ' ') + "\xBA", 4);
    expect_text(19, 1, "\xC7" + std::string(78, '\xC4') + "\xB6", 4);
    expect_text(20, 1, "\xBA", 4);
    expect_text(20, 11, "PRESS <Y> TO UPDATE A SELECTED CONFIGURATION OR PRESS ANY KEY", 12, 0, true);
    expect_text(20, 80, "\xBA", 4);
    expect_text(21, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", 4);
    EXPECT_EQ(shown_entries(), settings.environment);
    for (int r : {1, 2, 22}) EXPECT_EQ(trimmed_row(r), "") << r;
}

TEST_F(EnvironmentEditor, AnEntryInTheHostsCharsetShowsItsGlyphs) {
    settings.environment = {"QA_NAME=caf\xC3\xA9\xC2\xB0\xC2\xB5\xE2\x82\xAC"};
    run(run_environment_editor, "");
    expect_text(4, 4, "QA_NAME=caf\x82\xF8\xE6?", 3);
}

TEST_F(EnvironmentEditor, OnlyTheFirstFifteenEntriesAreShown) {
    settings.environment.clear();
    for (int n = 1; n <= 17; ++n) settings.environment.push_back("V" + std::to_string(n) + "=x");
    run(run_environment_editor, "");
    std::vector<std::string> first15(settings.environment.begin(), settings.environment.begin() + 15);
    EXPECT_EQ(shown_entries(), first15);
}

TEST_F(EnvironmentEditor, AnyKeyButYReturnsToTheUtilityMenu) {
    run(run_environment_editor, "n");
    EXPECT_TRUE(utility_menu_shown());
}

TEST_F(EnvironmentEditor, YOpensTheUpdateLineOverThePrompt) {
    run(run_environment_editor, "yPATH");
    EXPECT_EQ(row(20), "\xBA UPDATE:PATH" + std::string(66, ' ') + "\xBA");
    EXPECT_EQ(console.screen().cursor_row, 20);
    EXPECT_EQ(console.screen().cursor_column, 14);
}

TEST_F(EnvironmentEditor, ANameWithAnEmptyValueDeletesTheEntryAndTheNextMoveUp) {
    run(run_environment_editor, "YPROMPT={ENTER}B");
    EXPECT_EQ(shown_entries(),
              (std::vector<std::string>{"COMSPEC=/bin/sh", "PATH=/usr/bin:/bin", "TEMP=/tmp", "LANG=C"}));
    EXPECT_EQ(trimmed_row(8), "\xBA" + std::string(78, ' ') + "\xBA");
}

TEST_F(EnvironmentEditor, AReplacementOfTheSameLengthMovesTheEntryToTheEnd) {
    run(run_environment_editor, "YPATH=/usr/sbin:/b{ENTER}B");
    EXPECT_EQ(shown_entries(), (std::vector<std::string>{"COMSPEC=/bin/sh", "PROMPT=$P$G", "TEMP=/tmp",
                                                         "LANG=C", "PATH=/usr/sbin:/b"}));
}

TEST_F(EnvironmentEditor, ALongerReplacementShowsSorryAndTheEntryIsGone) {
    run(run_environment_editor, "YPATH=/usr/local/bin:/usr/bin:/bin{ENTER}xB");
    const Screen* handled = sorry_shown();
    ASSERT_NE(handled, nullptr);
    EXPECT_EQ(trimmed_row_of(*handled, 18), std::string("\xBA  ") + sorry + " \xBA");
    EXPECT_EQ(handled->at(18, 4).foreground, 15);
    EXPECT_EQ(shown_entries(),
              (std::vector<std::string>{"COMSPEC=/bin/sh", "PROMPT=$P$G", "TEMP=/tmp", "LANG=C"}));
}

TEST_F(EnvironmentEditor, ALowerCaseNameIsANewName) {
    // Deleting TEMP makes room for a short new entry.
    run(run_environment_editor, "YTEMP={ENTER}Bypath=/x{ENTER}B");
    EXPECT_EQ(shown_entries(), (std::vector<std::string>{"COMSPEC=/bin/sh", "PATH=/usr/bin:/bin",
                                                         "PROMPT=$P$G", "LANG=C", "path=/x"}));
}

TEST_F(EnvironmentEditor, AReplacementAsLongOnTheScreenFitsWithAccentedLetters) {
    settings.environment = {"QA_A=" + std::string(11, 'a')};
    std::string script = "YQA_A=";
    for (int i = 0; i < 11; ++i) script += "{#130}";  // e acute, two bytes in UTF-8
    run(run_environment_editor, script + "{ENTER}B");
    EXPECT_EQ(sorry_shown(), nullptr);
    EXPECT_EQ(shown_entries(), (std::vector<std::string>{"QA_A=" + std::string(11, '\x82')}));
    std::string stored = "QA_A=";
    for (int i = 0; i < 11; ++i) stored += "\xC3\xA9";
    EXPECT_EQ(the_program().services.environment(), (std::vector<std::string>{stored}));
}

TEST_F(EnvironmentEditor, ANewNameAtTheStartOfARunShowsSorry) {
    run(run_environment_editor, "YEDITOR=vi{ENTER}");
    expect_text(18, 4, sorry, 15);
}

struct Rejected {
    const char* typed;
};

class EnvironmentRejected : public EnvironmentEditor, public ::testing::WithParamInterface<Rejected> {};

TEST_P(EnvironmentRejected, ShowsSorryAndThenTheUtilityMenu) {
    run(run_environment_editor, std::string("Y") + GetParam().typed + "{ENTER}x");
    EXPECT_TRUE(utility_menu_shown());
    const Screen* handled = sorry_shown();
    ASSERT_NE(handled, nullptr);
    EXPECT_EQ(trimmed_row_of(*handled, 18), std::string("\xBA  ") + sorry + " \xBA");
}

INSTANTIATE_TEST_SUITE_P(Texts, EnvironmentRejected,
                         ::testing::Values(Rejected{""}, Rejected{"NOSEPARATOR"}, Rejected{"=value"}),
    NamedBy<&Rejected::typed>{});

TEST_F(EnvironmentEditor, AnUnquotedCommaIsAskedForAgainBelowTheFrame) {
    run(run_environment_editor, "YPATH=a,b{ENTER}");
    EXPECT_EQ(trimmed_row(20).substr(0, 17), "\xBA UPDATE:PATH=a,b");
    // The bottom line of the frame stays, then the retry.
    EXPECT_EQ(row(21), "\xC8" + std::string(78, '\xCD') + "\xBC");
    EXPECT_EQ(trimmed_row(22), "Redo from start");
    EXPECT_EQ(trimmed_row(23), "UPDATE:");
}

}  // namespace
