#include "console/terminal_profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <stdexcept>
#include "support/scoped_environment.h"

namespace {

// What the first frame of a screen holding a title corner, its line and e acute sends.
std::string first_frame(const PaintTarget& target) {
    Screen screen;
    screen.at(1, 1).character = 0xC9;  // ╔
    screen.at(1, 2).character = 0xCD;  // ═
    screen.at(1, 3).character = 0xBB;  // ╗
    screen.at(1, 5).character = 0x82;  // é
    Painted painted;
    return paint(screen, true, target, painted);
}

bool has_control_byte_above_ascii(const std::string& bytes) {
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) < 0xA0) return true;
    return false;
}

struct Case {
    const char* term;
    const char* lang;
    const char* no_color;
    const char* charset;  // ALMANAC_CHARSET
    bool monochrome;
    std::string corner_and_line;  // the bytes of ╔═╗ as sent
    std::string e_acute;
};

}  // namespace

TEST(TerminalProfile, TermLocaleNoColorAndCharsetAgainstTheBytesSent) {
    const std::string utf8_corner = "╔═╗", latin1_e = "\xE9";
    const Case cases[] = {
        // UTF-8 and the plain C locale: UTF-8 glyphs.
        {"xterm-256color", "C.UTF-8", nullptr, nullptr, false, utf8_corner, "é"},
        {"xterm-256color", "C", nullptr, nullptr, false, utf8_corner, "é"},
        {"xterm-256color", nullptr, nullptr, nullptr, false, utf8_corner, "é"},
        // NO_COLOR, whatever its value; empty counts as not set, as the convention says.
        {"xterm-256color", "C.UTF-8", "1", nullptr, true, utf8_corner, "é"},
        {"xterm-256color", "C.UTF-8", "no", nullptr, true, utf8_corner, "é"},
        {"xterm-256color", "C.UTF-8", "", nullptr, false, utf8_corner, "é"},
        // Fewer than 8 colours: monochrome. The Linux console's 8 are enough.
        {"xterm-mono", "C.UTF-8", nullptr, nullptr, true, utf8_corner, "é"},
        {"vt100", "C.UTF-8", nullptr, nullptr, true, utf8_corner, "é"},
        {"linux", "C.UTF-8", nullptr, nullptr, false, utf8_corner, "é"},
        // Latin-1: the box through the terminal's line drawing, e acute as its Latin-1 byte.
        {"xterm-256color", "de_DE.ISO-8859-1", nullptr, nullptr, false, "\x1b(0lqk\x1b(B", latin1_e},
        {"vt100", "de_DE.ISO-8859-1", nullptr, nullptr, true, "\x0elqk\x0f", latin1_e},
        {"linux", "de_DE.ISO-8859-1", nullptr, nullptr, false, "\x0elqk\x0f", latin1_e},
        // No line-drawing set (nor colours): ASCII substitutes.
        {"sun", "de_DE.ISO-8859-1", nullptr, nullptr, true, "+=+", latin1_e},
        // ALMANAC_CHARSET over the locale.
        {"xterm-256color", "C.UTF-8", nullptr, "ascii", false, "\x1b(0lqk\x1b(B", "?"},
        {"sun", "C.UTF-8", nullptr, "ascii", true, "+=+", "?"},
        {"xterm-256color", "de_DE.ISO-8859-1", nullptr, "utf-8", false, utf8_corner, "é"},
    };
    int null_fd = ::open("/dev/null", O_RDWR);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("TERM=") + c.term + " LANG=" + (c.lang ? c.lang : "-") + " NO_COLOR=" +
                     (c.no_color ? c.no_color : "-") + " ALMANAC_CHARSET=" + (c.charset ? c.charset : "-"));
        ScopedEnvironment environment({{"TERM", c.term}, {"LANG", c.lang}, {"LC_ALL", nullptr},
                                       {"LC_CTYPE", nullptr}, {"NO_COLOR", c.no_color},
                                       {"ALMANAC_CHARSET", c.charset}, {"ALMANAC_BLINK", nullptr}});
        TerminalProfile profile = terminal_profile(null_fd);
        EXPECT_EQ(profile.monochrome, c.monochrome);
        EXPECT_TRUE(profile.blink);
        std::string bytes = first_frame(profile.target);
        EXPECT_NE(bytes.find(c.corner_and_line), std::string::npos) << ::testing::PrintToString(bytes);
        EXPECT_NE(bytes.find(c.e_acute), std::string::npos) << ::testing::PrintToString(bytes);
        if (!profile.target.charset.utf8) {
            EXPECT_FALSE(has_control_byte_above_ascii(bytes));
        }
    }
    ::close(null_fd);
}

TEST(TerminalProfile, ATerminalThatCannotShowTheScreenIsRefusedWithOneLine) {
    struct Refusal { const char* term; std::string says; };
    const Refusal refusals[] = {
        {nullptr, "TERM is not set"},
        {"", "TERM is not set"},
        {"dumb", "\"dumb\" (TERM) cannot place the cursor"},
        {"no-such-terminal-here", "\"no-such-terminal-here\" (TERM) is not known to terminfo"},
    };
    int null_fd = ::open("/dev/null", O_RDWR);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.term ? r.term : "unset");
        ScopedEnvironment environment({{"TERM", r.term}, {"ALMANAC_CHARSET", nullptr}});
        try {
            terminal_profile(null_fd);
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& e) {
            std::string line = e.what();
            EXPECT_NE(line.find(r.says), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
    }
    ::close(null_fd);
}

TEST(TerminalProfile, BlinkingCanBeTurnedOff) {
    int null_fd = ::open("/dev/null", O_RDWR);
    for (auto [value, blink] : {std::pair{"off", false}, {"on", true}, {"", true}}) {
        ScopedEnvironment environment({{"TERM", "xterm-256color"}, {"ALMANAC_BLINK", value}});
        EXPECT_EQ(terminal_profile(null_fd).blink, blink) << value;
    }
    ::close(null_fd);
}
