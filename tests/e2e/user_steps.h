// Steps that many end-to-end tests take as a user would.
#pragma once
#include <termios.h>
#include <gtest/gtest.h>
#include "e2e/pty_session.h"

// From the title screen to the main menu with any key.
inline void open_menu(PtySession& session) {
    ASSERT_TRUE(session.wait_for_text(23, "Press <ESC> for help or any key to continue"))
        << session.dump();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text(23, "SELECT THE OPTION DESIRED:")) << session.dump();
}

// The terminal is as the user had it: the normal screen, the cursor shown, line mode with echo.
inline void expect_terminal_given_back(const PtySession& session) {
    EXPECT_FALSE(session.terminal().alternate_screen);
    EXPECT_TRUE(session.terminal().cursor_visible);
    termios modes = session.modes();
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ISIG);
    EXPECT_TRUE(modes.c_iflag & ICRNL);
}
