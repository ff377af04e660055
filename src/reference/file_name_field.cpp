#include "reference/file_name_field.h"

#include "console/drawing.h"

std::optional<std::string> FileNameField::read_file_name(int width) {
    console.hide_cursor();
    warning_tones(console);
    console.write_text(std::string(width, '\xB0'));
    // Cursor-left characters bring the cursor back onto the first cell.
    console.write_text(std::string(width, '\x1D'));
    std::string name;
    for (;;) {
        console.show_cursor(7, 7);
        std::string key = console.wait_key();
        if (key == "\x1b") return std::nullopt;
        if (key == "\r") break;
        auto code = static_cast<unsigned char>(key[0]);
        if (code < 32 || code > 123 || static_cast<int>(name.size()) == width) continue;
        console.write_text(key);
        name += key;
    }
    console.write_text(std::string(width - name.size(), ' '));
    if (name.empty()) return std::nullopt;
    console.hide_cursor();
    return name;
}
