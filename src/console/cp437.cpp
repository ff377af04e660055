#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sixteen codes a line, 00h to FFh.
constexpr char32_t glyphs[] =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./"
    U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO"
    U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno"
    U"pqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(std::size(glyphs) == 257);

// Characters a user or a host program writes for a symbol the code page shows under a
// neighbouring code point: the Greek letters beside the sharp s, micro, ohm and so on.
constexpr std::pair<char32_t, std::uint8_t> look_alikes[] = {
    {U'β', 0xE1}, {U'μ', 0xE6}, {U'Ω', 0xEA}, {U'∑', 0xE4},
    {U'ϕ', 0xED}, {U'∅', 0xED}, {U'∈', 0xEE},
};


// Code points in order, with their codes, for the reverse look-up.
std::vector<std::pair<char32_t, std::uint8_t>> make_reverse_table() {
    std::vector<std::pair<char32_t, std::uint8_t>> table;
    for (int code = 1; code < 256; ++code) table.emplace_back(glyphs[code], code);
    table.insert(table.end(), std::begin(look_alikes), std::end(look_alikes));
    std::sort(table.begin(), table.end());
    return table;
}

}  // namespace

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

char32_t cp437_to_unicode(std::uint8_t code) { return glyphs[code]; }

std::string_view cp437_utf8(std::uint8_t code) {
    static const std::array<std::string, 256> encoded = [] {
        std::array<std::string, 256> all;
        for (int code = 0; code < 256; ++code) all[code] = utf8(glyphs[code]);
        return all;
    }();
    return encoded[code];
}

int unicode_to_cp437(char32_t c) {
    static const auto table = make_reverse_table();
    auto it = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{c, 0});
    return it != table.end() && it->first == c ? it->second : -1;
}

Character next_character(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead >= 0xF5 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (lead < 0x80 || length == 1 || at + length > text.size()) return {lead, 1};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {lead, 1};
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // Over-long forms and surrogates are not characters.
    bool shortest = length == 2 || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    if (!shortest || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) return {lead, 1};
    return {code, length};
}
