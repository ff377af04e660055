#include "utilities/display_type_selection.h"

#include "console/drawing.h"
#include "utilities/utility_menu.h"

Place run_display_type_selection(Program& program) {
    Console& console = program.console;
    for (;;) {
        console.clear_screen();
        console.set_colors(14, 0);
        text_at(console, 12, 1, "Please select <C>olor or <M>onochrome display type (C or M):\xB0");
        // Too long for the rest of row 13, so the warning lands on row 14.
        console.move_cursor(13);
        console.write_line("WARNING: If you do not have BOTH monitors press <ESC>.....");
        console.move_cursor(12, 72);
        switch (console.wait_key()[0]) {
        case '\x1b': return place(program, run_utility_menu);
        case 'C': case 'c':
            console.select_display(DisplayKind::colour);
            return place(program, run_utility_menu);
        case 'M': case 'm':
            console.select_display(DisplayKind::monochrome);
            return place(program, run_utility_menu);
        default: rejection_tones(console);
        }
    }
}
