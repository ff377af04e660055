#include "reference/scroll_file.h"

#include "reference/file_lines.h"

bool scroll_file(Console& console, SystemServices& services) {
    bool whole = true;
    for (;;) {
        if (console.poll_key() == "\x1b") {
            whole = false;
            break;
        }
        if (services.at_end_of_file(1)) break;
        if (!show_file_line(console, services, 1)) {
            whole = false;
            break;
        }
    }
    services.close_file(1);
    return whole;
}
