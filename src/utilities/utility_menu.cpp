#include "utilities/utility_menu.h"

#include "console/drawing.h"
#include "shell/main_menu.h"
#include "utilities/date_time_update.h"
#include "utilities/display_type_selection.h"
#include "utilities/dos_command_shell.h"
#include "utilities/environment_editor.h"
#include "utilities/file_utilities.h"

void rejection_tones(Console& console) {
    console.refusal_tone(2500, 0.1);
    console.refusal_tone(1500, 0.1);
    console.refusal_tone(2000, 0.1);
}

namespace {

void draw_utility_menu(Console& console) {
    console.set_colors(7, 0);
    console.clear_screen();
    console.set_colors(4, 0);
    line_at(console, 7, 25, "\xC9" + std::string(26, '\xCD') + "\xBB");
    for (int row = 8; row <= 15; ++row)
        line_at(console, row, 25, "\xBA" + std::string(26, ' ') + "\xBA");
    line_at(console, 16, 25, "\xC8" + std::string(26, '\xCD') + "\xBC");

    console.set_colors(12, 0);
    text_at(console, 7, 30, " UTILITY OPTIONS");

    console.set_colors(14, 0);
    static constexpr std::string_view options[] = {
        "A = UPDATE DATE AND TIME", "B = UPDATE CONFIGURATION", "C = PRINT SELECTED FILE",
        "D = READ FILE CONTENTS",   "E = CHANGE DISPLAY TYPE",  "F = DOS COMMAND SHELL",
        "G = FILE DIRECTORY"};
    int row = 8;
    for (std::string_view option : options) text_at(console, row++, 27, option);
    line_at(console, 15, 27, "X = RETURN TO MAIN MENU");
}

}  // namespace

Place run_utility_menu(Program& program) {
    Console& console = program.console;
    draw_utility_menu(console);
    for (;;) {
        console.set_colors(7, 0);
        switch (console.wait_key()[0]) {
        case '\x1b': return place(program, run_main_menu);
        case 'A': case 'a': return place(program, run_date_time_update);
        case 'B': case 'b': return place(program, run_environment_editor);
        case 'C': case 'c': return place(program, run_file_print);
        case 'D': case 'd': return place(program, run_file_read);
        case 'E': case 'e': return place(program, run_display_type_selection);
        case 'F': case 'f': return place(program, run_dos_command_shell);
        case 'G': case 'g': return place(program, run_file_directory);
        case 'X': case 'x': return place(program, run_main_menu);
        default: rejection_tones(console);
        }
    }
}
