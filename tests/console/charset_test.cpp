#include "console/charset.h"

#include <gtest/gtest.h>
#include "support/scoped_environment.h"

namespace {

// A title corner and its line, e acute, a heart, micro, the peseta sign and f with hook
// (which Windows-1252 puts at 0x83, a control code to a Latin-1 terminal).
const std::string sample = "\xC9\xCD\xBB\x82\x03\xE6\x9E\x9F";
const std::string sample_utf8 = "╔═╗é♥µ₧ƒ";

}  // namespace

TEST(OutputCharset, ChosenByTheEnvironment) {
    struct Case {
        const char *lc_all, *lc_ctype, *lang, *forced;
        bool utf8;
        std::string bytes;  // of the sample
    };
    const Case cases[] = {
        // Nothing set, and the plain C/POSIX locale: UTF-8.
        {nullptr, nullptr, nullptr, nullptr, true, sample_utf8},
        {nullptr, nullptr, "C", nullptr, true, sample_utf8},
        {"POSIX", nullptr, nullptr, nullptr, true, sample_utf8},
        {nullptr, nullptr, "C.UTF-8", nullptr, true, sample_utf8},
        // A UTF-8 locale not installed here: the codeset part of its name.
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, true, sample_utf8},
        {nullptr, nullptr, "de_DE.utf8", nullptr, true, sample_utf8},
        // Latin-1: no box glyphs, so ASCII ones; e acute and micro as Latin-1 bytes.
        {nullptr, nullptr, "de_DE.ISO-8859-1", nullptr, false, "+=+\xE9?\xB5??"},
        {nullptr, nullptr, "fr_FR.ISO-8859-15@euro", nullptr, false, "+=+\xE9?\xB5??"},
        // Windows-1252 has f with hook, but at 0x83: a question mark instead.
        {nullptr, nullptr, "en_US.CP1252", nullptr, false, "+=+\xE9?\xB5??"},
        // LC_ALL before LC_CTYPE before LANG.
        {"de_DE.ISO-8859-1", "C.UTF-8", "C.UTF-8", nullptr, false, "+=+\xE9?\xB5??"},
        {nullptr, "de_DE.ISO-8859-1", "C.UTF-8", nullptr, false, "+=+\xE9?\xB5??"},
        {"", "", "de_DE.ISO-8859-1", nullptr, false, "+=+\xE9?\xB5??"},
        // A codeset no converter knows: ASCII glyphs only.
        {nullptr, nullptr, "xx_XX.NO-SUCH-SET", nullptr, false, "+=+?????"},
        // ALMANAC_CHARSET overrides the locale, either way.
        {nullptr, nullptr, "de_DE.ISO-8859-1", "utf-8", true, sample_utf8},
        {nullptr, nullptr, "C.UTF-8", "ascii", false, "+=+?????"},
        {nullptr, nullptr, "C.UTF-8", "ASCII", false, "+=+?????"},
        {nullptr, nullptr, "de_DE.ISO-8859-1", "klingon", false, "+=+\xE9?\xB5??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lc_all ? c.lc_all : "-") + " LC_CTYPE=" +
                     (c.lc_ctype ? c.lc_ctype : "-") + " LANG=" + (c.lang ? c.lang : "-") +
                     " ALMANAC_CHARSET=" + (c.forced ? c.forced : "-"));
        ScopedEnvironment environment(
            {{"LC_ALL", c.lc_all}, {"LC_CTYPE", c.lc_ctype}, {"LANG", c.lang}, {"ALMANAC_CHARSET", c.forced}});
        OutputCharset charset = output_charset_from_environment();
        EXPECT_EQ(charset.utf8, c.utf8);
        EXPECT_EQ(to_output_charset(sample, charset), c.bytes);
    }
}

TEST(OutputCharset, NoCodeEverBecomesAControlByteOutsideUtf8) {
    for (const char* codeset : {"ISO-8859-1", "CP1252", "KOI8-R", "CP437", "SHIFT_JIS", "ISO-2022-JP", "ASCII"}) {
        OutputCharset charset = output_charset(codeset);
        for (int code = 0; code < 256; ++code) {
            const std::string& glyph = charset.glyphs[code];
            ASSERT_FALSE(glyph.empty()) << codeset << " code " << code;
            for (char b : glyph) {
                auto byte = static_cast<unsigned char>(b);
                EXPECT_FALSE(byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0))
                    << codeset << " code " << code << " byte " << int(byte);
            }
        }
    }
}

TEST(OutputCharset, AGlyphTheCodesetHasIsSentInIt) {
    OutputCharset latin1 = output_charset("ISO-8859-1");
    EXPECT_EQ(latin1.glyphs[0x81], "\xFC");  // u umlaut
    EXPECT_EQ(latin1.glyphs[0xF8], "\xB0");  // degree
    EXPECT_EQ(latin1.glyphs[0xFF], "\xA0");  // no-break space
    EXPECT_EQ(latin1.glyphs[0], " ");
    OutputCharset koi8 = output_charset("KOI8-R");
    EXPECT_EQ(koi8.glyphs[0xC9], "+") << "box glyphs go through line drawing, not the codeset";
}

TEST(OutputCharset, BytesTypedInASingleByteCharset) {
    OutputCharset latin1 = output_charset("ISO-8859-1");
    EXPECT_EQ(latin1.typed[0xE9], 0x82);  // e acute
    EXPECT_EQ(latin1.typed[0xF1], 0xA4);  // n tilde
    EXPECT_EQ(latin1.typed[0xB0], 0xF8);  // degree
    EXPECT_EQ(latin1.typed[0x85], -1);    // a C1 control: no character
    EXPECT_EQ(latin1.typed[0xA4], -1);    // the currency sign: not in code page 437
    OutputCharset ascii = output_charset("ANSI_X3.4-1968");
    for (int byte = 0x80; byte < 0x100; ++byte) EXPECT_EQ(ascii.typed[byte], -1) << byte;
}

TEST(OutputCharset, LineGlyphs) {
    struct Case { std::uint8_t code; char line_drawing, ascii; };
    const Case cases[] = {
        {0xC9, 'l', '+'}, {0xBB, 'k', '+'}, {0xC8, 'm', '+'}, {0xBC, 'j', '+'},
        {0xCD, 'q', '='}, {0xC4, 'q', '-'}, {0xBA, 'x', '|'}, {0xB3, 'x', '|'},
        {0xCC, 't', '+'}, {0xB9, 'u', '+'}, {0xCB, 'w', '+'}, {0xCA, 'v', '+'},
        {0xCE, 'n', '+'}, {0xDA, 'l', '+'}, {0xD9, 'j', '+'}, {0xB0, 'a', '.'},
        {0xB2, 'a', '#'}, {0xDB, 0, '#'}, {0xDF, 0, '#'},
    };
    for (const Case& c : cases) {
        std::optional<LineGlyph> glyph = line_glyph(c.code);
        ASSERT_TRUE(glyph) << int(c.code);
        EXPECT_EQ(glyph->line_drawing, c.line_drawing) << int(c.code);
        EXPECT_EQ(glyph->ascii, c.ascii) << int(c.code);
    }
    EXPECT_FALSE(line_glyph('A'));
    EXPECT_FALSE(line_glyph(0xAF));
    EXPECT_FALSE(line_glyph(0xE0));
}

TEST(HostCharset, TheLocaleChoosesItAndALMANAC_CHARSETDoesNot) {
    struct Case {
        const char *lang, *forced;
        bool utf8;
    };
    const Case cases[] = {
        {nullptr, nullptr, true}, {"C", nullptr, true}, {"C.UTF-8", "ascii", true},
        {"de_DE.ISO-8859-1", nullptr, false}, {"de_DE.ISO-8859-1", "utf-8", false},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment({{"LC_ALL", nullptr}, {"LC_CTYPE", nullptr}, {"LANG", c.lang}, {"ALMANAC_CHARSET", c.forced}});
        EXPECT_EQ(host_charset_from_environment().utf8, c.utf8) << (c.lang ? c.lang : "-") << " " << (c.forced ? c.forced : "-");
    }
}

TEST(HostCharset, TextTypedOnThePcGoesToTheHostAsItsGlyphs) {
    // ASCII with control characters, e acute, degree, micro, a heart (code 3), the house
    // (127) and a box corner.
    const std::string typed = "a\x01\x1B[\x82\xF8\xE6\x03\x7F\xC9";
    EXPECT_EQ(to_host_charset(typed, OutputCharset{}), "a\x01\x1B[é°µ\x03\x7F╔") << "the default is UTF-8";
    EXPECT_EQ(to_host_charset(typed, output_charset("UTF-8")), "a\x01\x1B[é°µ\x03\x7F╔");
    EXPECT_EQ(to_host_charset(typed, output_charset("ISO-8859-1")), "a\x01\x1B[\xE9\xB0\xB5\x03\x7F+");
    EXPECT_EQ(to_host_charset(typed, output_charset("ANSI_X3.4-1968")), "a\x01\x1B[???\x03\x7F+");
}

TEST(HostCharset, HostTextComesBackAsCodePage437) {
    struct Case {
        const char* codeset;
        std::string host, pc;
    };
    const Case cases[] = {
        {"UTF-8", "caf\xC3\xA9\xC2\xB0\xC2\xB5", "caf\x82\xF8\xE6"},
        {"UTF-8", "PS1=\\[\x1B[32m\\]$ \x7F", "PS1=\\[\x1B[32m\\]$ \x7F"},  // ASCII as it is
        {"UTF-8", "\xE2\x82\xAC \xE2\x99\xA5 \xCE\xBC", "? \x03 \xE6"},     // euro lacking, heart, Greek mu
        {"UTF-8", "caf\xE9 \xC3 \xF8\x80\x80 \xED\xA0\x80", "caf? ? ??? ???"},  // no UTF-8
        {"ISO-8859-1", "caf\xE9\xB0\xB5\xA4\x85", "caf\x82\xF8\xE6??"},
        {"ANSI_X3.4-1968", "caf\xE9", "caf?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(from_host_charset(c.host, output_charset(c.codeset)), c.pc) << c.codeset << ": " << c.host;
}

TEST(HostCharset, EveryGlyphTheHostHasComesBackAsItsCode) {
    for (const char* codeset : {"UTF-8", "ISO-8859-1", "CP850"}) {
        OutputCharset charset = output_charset(codeset);
        for (int code = 0; code < 256; ++code) {
            std::string pc(1, static_cast<char>(code));
            std::string host = to_host_charset(pc, charset);
            if (host == "?" || (line_glyph(code) && !charset.utf8)) continue;
            EXPECT_EQ(from_host_charset(host, charset), pc) << codeset << " code " << code;
        }
    }
}
