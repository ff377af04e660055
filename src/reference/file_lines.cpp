#include "reference/file_lines.h"

namespace {

// A text this long always starts on a row of its own unless the cursor is in column 1, so the
// fit rule is known for a line once this much of it is.
constexpr std::size_t fit_rule_length = 256;

bool escape_typed(Console& console) { return console.poll_key() == "\x1b"; }

}  // namespace

bool show_file_line(Console& console, SystemServices& services, int file) {
    // The start of the line, held until the fit rule can be applied to it.
    std::string start;
    bool begun = false;
    for (;;) {
        LinePiece piece = services.read_line_piece(file);
        if (!begun) {
            start += piece.text;
            if (piece.line_end) {
                console.write_line(start);
                return true;
            }
            if (start.size() >= fit_rule_length) {
                console.write_text(start);
                begun = true;
                start = {};
            }
        } else {
            console.continue_text(piece.text);
            if (piece.line_end) {
                console.newline();
                return true;
            }
        }
        if (escape_typed(console)) return false;
    }
}

bool print_file_line(Console& console, SystemServices& services, int file, SystemServices::Printed printed) {
    for (;;) {
        LinePiece piece = services.read_line_piece(file);
        if (piece.line_end) {
            services.printer_write_line(piece.text, printed);
            return true;
        }
        services.printer_write_text(piece.text, printed);
        if (escape_typed(console)) return false;
    }
}
