#include "console/drawing.h"

void line_at(Console& console, int row, int column, std::string_view text) {
    console.move_cursor(row, column);
    console.write_line(text);
}

void text_at(Console& console, int row, int column, std::string_view text) {
    console.move_cursor(row, column);
    console.write_text(text);
}

void side_bars(Console& console, int first, int last) {
    for (int row = first; row <= last; ++row) {
        line_at(console, row, 1, side_bar);
        line_at(console, row, 79, side_bar);
    }
}

void warning_tones(Console& console) {
    console.tone(1200, 0.2);
    console.tone(250, 0.2);
}
