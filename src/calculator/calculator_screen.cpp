#include "calculator/calculator_screen.h"

#include <string>
#include "calculator/notepad.h"
#include "calculator/operator_menu.h"
#include "calculator/strip.h"
#include "console/drawing.h"
#include "shell/main_menu.h"

namespace {

constexpr std::size_t entry_length = 23;

void draw_calculator_screen(Console& console) {
    console.set_colors(7, 0);
    console.clear_screen();

    console.set_colors(4, 0);
    line_at(console, 1, 1, frame_top());
    for (int row = 2; row <= 21; ++row) {
        text_at(console, row, 1, side_bar);
        if (row <= 3) line_at(console, row, 79, side_bar);
        else text_at(console, row, 79, side_bar);
    }
    line_at(console, 22, 1, frame_bottom());

    console.set_colors(14, 0);
    const std::string stars = " " + std::string(75, '*');
    line_at(console, 2, 2, stars);
    line_at(console, 3, 2, " " + std::string(23, '*') + "[ KELVARIN SCIENTIFIC ALMANAC ]" + std::string(21, '*'));
    line_at(console, 4, 2, stars);

    console.set_colors(4, 0);
    draw_strip_frame(console, 7);
    const std::string rule(23, '\xCD');
    line_at(console, 11, 29, "\xC9" + rule + "\xBB");
    line_at(console, 12, 29, "\xBA" + std::string(23, ' ') + "\xBA");
    line_at(console, 13, 29, "\xC8" + rule + "\xBC");

    console.set_colors(3, 0);
    text_at(console, 15, 8, "Enter the first operand  . . . or select an option below:");
    line_at(console, 16, 8, "Press <O> to use operand ONE again.");
    line_at(console, 17, 8, "Press <T> to use operand TWO again.");
    text_at(console, 18, 8, "Press <R> to use the RESULT as first operand.");
    text_at(console, 19, 8, "Press <N> to use the NOTEPAD facility.");
    text_at(console, 20, 8, "Press <ESC> to return to the main menu.");
}

}  // namespace

Place show_calculator(Program& program) {
    Console& console = program.console;
    CalculatorState& state = program.state.calculator;
    draw_calculator_screen(console);

    for (;;) {
        draw_strip_cells(console, state, 8, "N/A", 7);
        console.set_colors(12, 0);
        text_at(console, 12, 20, "OPERATOR:");
        text_at(console, 12, 30, shades(entry_length));
        console.move_cursor(12, 30);

        std::string entry;
        for (;;) {
            console.set_colors(7, 0);
            console.show_cursor(7, 7);
            std::string key = console.wait_key();
            unsigned char c = static_cast<unsigned char>(key[0]);
            if (c == 13) break;
            if (c == 27) return place(program, run_main_menu);
            if (c < 32 || c > 123) continue;  // Backspace too: a typed character stays
            if (entry.size() == entry_length) break;  // the extra character is dropped
            console.write_text(key);
            entry += key;
        }

        if (entry.empty()) continue;
        if (entry == "N" || entry == "n") return place(program, show_notepad);
        if (entry == "T" || entry == "t") state.first_operand = state.second_operand;
        else if (entry == "R" || entry == "r") state.first_operand = state.result_text;
        else if (entry != "O" && entry != "o") state.first_operand = entry;
        return place(program, show_operator_menu);
    }
}
