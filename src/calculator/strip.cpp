#include "calculator/strip.h"

#include <string>
#include "console/drawing.h"

std::string shades(int count) { return std::string(count, '\xB0'); }

void draw_strip_frame(Console& console, int top_row) {
    const std::string rule(23, '\xCD');
    text_at(console, top_row, 1, "\xCC" + rule + "\xCB\xCD\xCD\xCD\xCB" + rule + "\xCB\xCD\xCB" + rule + "\xB9");
    const std::string blanks(23, ' ');
    text_at(console, top_row + 1, 1, "\xBA" + blanks + "\xBAN/A\xBA" + blanks + "\xBA=\xBA" + blanks + "\xBA");
    text_at(console, top_row + 2, 1, "\xCC" + rule + "\xCA\xCD\xCD\xCD\xCA" + rule + "\xCA\xCD\xCA" + rule + "\xB9");
}

void draw_strip_cells(Console& console, const CalculatorState& state, int cells_row,
                      std::string_view operator_blank, int text_colour) {
    console.set_colors(12, 0);
    text_at(console, cells_row, 2, shades(23));
    text_at(console, cells_row, 26, operator_blank);
    text_at(console, cells_row, 30, shades(23));
    line_at(console, cells_row, 56, shades(23));

    console.set_colors(14, 0);
    text_at(console, cells_row - 2, 2, "FIRST OPERAND:");
    text_at(console, cells_row - 2, 30, "SECOND OPERAND:");
    text_at(console, cells_row - 2, 56, "RESULT:");

    // Texts are not cut to their cells: a long one runs on, by the print rules.
    console.set_colors(text_colour, 0);
    text_at(console, cells_row, 2, Console::trim_leading_blanks(state.first_operand));
    text_at(console, cells_row, 26, state.operator_text);
    text_at(console, cells_row, 30, Console::trim_leading_blanks(state.second_operand));
    text_at(console, cells_row, 56, Console::trim_leading_blanks(state.result_text));
}
