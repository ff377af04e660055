// The character set the program's output goes out in, and code page 437 texts converted to
// it. Needs no terminal: the screen's painter and the command-line answers both use it.
//
//     OutputCharset charset = output_charset_from_environment();
//     std::string bytes = to_output_charset("\xC9\xCD\xBB Fe", charset);
//
// A UTF-8 charset gets every glyph in UTF-8. Any other gets the line, box and block glyphs
// as ASCII substitutes (the painter draws them through the terminal's line-drawing set where
// it has one), every other glyph in the codeset where it has it, "?" otherwise, and never a
// byte 0x80 to 0x9F, which 8-bit terminals take as control codes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct OutputCharset {
    std::string codeset;  // as the locale names it: "UTF-8", "ISO-8859-1", "ANSI_X3.4-1968"
    bool utf8 = true;
    std::array<std::string, 256> glyphs;  // the bytes of each code's glyph
    // Outside UTF-8: the code page 437 code of a byte 0x80-0xFF in this charset (typed on the
    // terminal or written by the host), -1 where there is none (or the byte is part of a
    // multi-byte character).
    std::array<std::int16_t, 256> typed{};
};

// The charset for a codeset name; names iconv does not know get ASCII.
OutputCharset output_charset(std::string_view codeset);

// ALMANAC_CHARSET ("utf-8" or "ascii") when set; otherwise the locale's codeset (LC_ALL,
// LC_CTYPE, LANG), where the plain C/POSIX locale counts as UTF-8, since nearly every
// terminal takes it today.
OutputCharset output_charset_from_environment();

// The codeset of the locale the environment names; when that locale is not installed, the
// codeset part of the name ("de_DE.ISO-8859-1"); "" for the plain C/POSIX locale.
std::string locale_codeset();

std::string to_output_charset(std::string_view cp437_text, const OutputCharset& charset);

// A character that need not be in code page 437 (one the user typed) in the charset; none
// where the charset lacks it, and for a control character, which the terminal would obey.
std::optional<std::string> in_output_charset(char32_t c, const OutputCharset& charset);

// The charset of the host's own texts: commands, environment entries, what the print spooler
// takes. The locale's codeset, UTF-8 for the plain C/POSIX locale; ALMANAC_CHARSET speaks for
// the terminal alone.
OutputCharset host_charset_from_environment();

// Text typed on the PC for the host, and the host's text for the PC's screen. ASCII stays as
// it is both ways, control characters too. Any other code goes to the host as its glyph, as
// to_output_charset sends it; a host character comes back as its code, or as "?" where code
// page 437 lacks it or the bytes are no character of the charset.
std::string to_host_charset(std::string_view cp437_text, const OutputCharset& charset);
std::string from_host_charset(std::string_view host_text, const OutputCharset& charset);

// A line, box, block or shade glyph: the VT100 line-drawing character that draws it (terminfo
// acsc; 0 where it has none) and an ASCII substitute.
struct LineGlyph {
    char line_drawing;
    char ascii;
};
std::optional<LineGlyph> line_glyph(std::uint8_t code);
