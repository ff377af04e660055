#include "query/text.h"

#include <algorithm>
#include "console/cp437.h"

Character next_character(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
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

int column_of(std::string_view text, std::size_t at) {
    int column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); i += next_character(text, i).length) ++column;
    return column;
}

std::string typed_to_cp437(std::string_view typed) {
    std::string text;
    for (std::size_t at = 0; at < typed.size();) {
        Character c = next_character(typed, at);
        at += c.length;
        int code = unicode_to_cp437(c.code);
        text += c.code >= 32 && code >= 32 ? static_cast<char>(code) : '?';
    }
    return text;
}

std::string for_terminal(std::string_view cp437, const OutputCharset& charset) {
    std::string text;
    for (std::size_t end; !cp437.empty(); cp437.remove_prefix(end + 1)) {
        end = std::min(cp437.find_first_of("\n\r"), cp437.size());
        text += to_output_charset(cp437.substr(0, end), charset);
        // Both end a row on the screen too.
        if (end < cp437.size()) text += '\n';
        else break;
    }
    return text;
}
