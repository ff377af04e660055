// The utilities as a user meets them at a terminal: a command run from the command table and
// a directory listed from the directory screen.
#include <gtest/gtest.h>
#include <fstream>
#include "e2e/pty_session.h"

namespace {

void open_utility_menu(PtySession& session) {
    ASSERT_TRUE(session.wait_for_text(23, "Press <ESC> for help or any key to continue")) << session.dump();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text(23, "SELECT THE OPTION DESIRED:")) << session.dump();
    session.send("U");
    ASSERT_TRUE(session.wait_for_text(7, " UTILITY OPTIONS", 5000, 30)) << session.dump();
    ASSERT_TRUE(session.wait_for_text(15, "X = RETURN TO MAIN MENU", 5000, 27)) << session.dump();
}

// The first row from the top that holds `text`, or 0.
int row_holding(const PtySession& session, std::string_view text) {
    for (int row = 1; row <= 25; ++row)
        if (session.has_text(row, text)) return row;
    return 0;
}

// The first row from the top that holds only `text`, or 0.
int row_showing(const PtySession& session, std::string_view text) {
    for (int row = 1; row <= 25; ++row)
        if (session.row_text(row) == text) return row;
    return 0;
}

}  // namespace

TEST(UtilitiesEndToEnd, ACommandsOutputStaysAboveTheBlinkingPromptThenTheTableReturns) {
    PtySession session;
    open_utility_menu(session);
    session.send("F");
    ASSERT_TRUE(session.wait_for_text(21, "ENTER A COMMAND OR PRESS <RETURN>")) << session.dump();
    std::string shade;
    for (int column = 1; column <= 80; ++column) shade += "░";
    EXPECT_EQ(session.row_text(22), shade);
    EXPECT_EQ(session.cell(22, 1).foreground, 6);  // PC cyan 3 as the terminal's palette index 6
    session.send("echo hello");
    ASSERT_TRUE(session.wait_for_text(22, "echo hello", 5000, 1)) << session.dump();
    EXPECT_EQ(session.cell(22, 1).foreground, 0);
    EXPECT_EQ(session.cell(22, 1).background, 6);
    session.send(key::enter);

    const std::string prompt = "PRESS ANY KEY TO CONTINUE . . . . . . .";
    ASSERT_TRUE(session.wait_until([&] { return row_holding(session, prompt) > 0; })) << session.dump();
    const int prompt_row = row_holding(session, prompt);
    const int output_row = row_showing(session, "hello");
    ASSERT_GT(output_row, 0) << session.dump();
    // The output's line end and the two newlines before the prompt leave two empty rows.
    EXPECT_EQ(session.row_text(output_row), "hello");
    EXPECT_EQ(prompt_row, output_row + 3) << session.dump();
    EXPECT_EQ(session.row_text(output_row + 1), "");
    // The prompt blinks, and the output stays while it does.
    EXPECT_TRUE(session.wait_for_text_gone(prompt_row, prompt, 1500)) << session.dump();
    EXPECT_TRUE(session.wait_for_text(prompt_row, prompt, 1500)) << session.dump();
    EXPECT_EQ(session.row_text(output_row), "hello");

    session.send("x");
    ASSERT_TRUE(session.wait_for_text(1, "DISK OPERATING SYSTEM VERSION 3.1 COMMAND TABLE", 5000, 7))
        << session.dump();
    ASSERT_TRUE(session.wait_for_text(21, "ENTER A COMMAND OR PRESS <RETURN>")) << session.dump();
    EXPECT_EQ(row_showing(session, "hello"), 0) << session.dump();
    EXPECT_EQ(session.cell(1, 4).glyph, U'«');
    EXPECT_EQ(session.cell(1, 73).glyph, U'»');

    session.send(key::enter);
    ASSERT_TRUE(session.wait_for_text(7, " UTILITY OPTIONS", 5000, 30)) << session.dump();
}

TEST(UtilitiesEndToEnd, TheDirectoryScreenListsAFolder) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path / "SAMPLES");
    std::ofstream(folder.path / "SAMPLES" / "ONE.TXT") << "one\r\n";
    PtySession::Options options;
    options.folder = folder.path;
    PtySession session(options);
    open_utility_menu(session);

    session.send("G");
    ASSERT_TRUE(session.wait_for_text(13, "ENTER THE DRIVE/PATH TO READ THE DIRECTORY FROM:", 5000, 1))
        << session.dump();
    session.send("SAMPLES");
    session.send(key::enter);
    const std::string back = "PRESS ANY KEY TO RETURN TO UTILITY OPTION MENU";
    ASSERT_TRUE(session.wait_until([&] { return row_holding(session, back) > 0; })) << session.dump();
    EXPECT_TRUE(session.has_text(14, "C:\\", 1)) << session.dump();
    EXPECT_TRUE(session.has_text(15, "SAMPLES" + std::string(5, ' ') + "<DIR>", 1)) << session.dump();
    EXPECT_TRUE(session.has_text(16, "Bytes free")) << session.dump();

    session.send("x");
    ASSERT_TRUE(session.wait_for_text(7, " UTILITY OPTIONS", 5000, 30)) << session.dump();
    session.send("G");
    ASSERT_TRUE(session.wait_for_text(13, "ENTER THE DRIVE/PATH", 5000, 1)) << session.dump();
    session.send("samples\\");
    session.send(key::enter);
    ASSERT_TRUE(session.wait_until([&] { return row_holding(session, back) > 0; })) << session.dump();
    EXPECT_GT(row_holding(session, "ONE     .TXT"), 14) << session.dump();
}

TEST(UtilitiesEndToEnd, ACommandReachesTheShellInTheLocalesCharset) {
    struct Case {
        const char* locale;
        const char* typed;  // e acute, degree, micro as the terminal sends them
        const char* bytes;  // what the shell gets
    };
    const Case cases[] = {
        {"LANG=C.UTF-8", "é°µ", " c3 a9 c2 b0 c2 b5"},
        {"LANG=de_DE.ISO-8859-1", "\xE9\xB0\xB5", " e9 b0 b5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        PtySession::Options options;
        options.environment = {c.locale, "LC_ALL", "LC_CTYPE", "COMSPEC=/bin/sh"};
        PtySession session(options);
        open_utility_menu(session);
        session.send("F");
        ASSERT_TRUE(session.wait_for_text(21, "ENTER A COMMAND OR PRESS <RETURN>")) << session.dump();
        session.send(std::string("printf %s ") + c.typed + " | od -An -tx1");
        ASSERT_TRUE(session.wait_for_text(22, "| od -An -tx1", 5000)) << session.dump();
        session.send(key::enter);
        EXPECT_TRUE(session.wait_until([&] { return row_showing(session, c.bytes) > 0; })) << session.dump();
    }
}

TEST(UtilitiesEndToEnd, AnEntryTypedInTheEnvironmentEditorReachesCommandsInTheLocalesCharset) {
    PtySession::Options options;
    options.environment = {"LANG=C.UTF-8", "LC_ALL", "LC_CTYPE", "COMSPEC=/bin/sh", "QA_NAME=caf\xC3\xA9"};
    PtySession session(options);
    open_utility_menu(session);
    session.send("B");
    ASSERT_TRUE(session.wait_for_text(20, "PRESS <Y> TO UPDATE")) << session.dump();
    session.send("YQA_NAME=é°");  // no longer than before, so it fits
    ASSERT_TRUE(session.wait_for_text(20, "UPDATE:QA_NAME=é°")) << session.dump();
    session.send(key::enter);
    ASSERT_TRUE(session.wait_for_text(7, " UTILITY OPTIONS", 5000, 30)) << session.dump();
    session.send("F");
    ASSERT_TRUE(session.wait_for_text(21, "ENTER A COMMAND OR PRESS <RETURN>")) << session.dump();
    session.send("printf %s \"$QA_NAME\" | od -An -tx1");
    ASSERT_TRUE(session.wait_for_text(22, "| od -An -tx1", 5000)) << session.dump();
    session.send(key::enter);
    EXPECT_TRUE(session.wait_until([&] { return row_showing(session, " c3 a9 c2 b0") > 0; })) << session.dump();
}
