#include "shell/general_error_screen.h"

#include "console/drawing.h"
#include "shell/main_menu.h"

std::string_view general_error_message(ErrorCode code) {
    switch (code) {
    case 2: return "SYNTAX ERROR";
    case 4: return "OUT OF DATA";
    case 5: return "ILLEGAL FUNCTION CALL";
    case 6: return "OVERFLOW";
    case 7: return "OUT OF MEMORY";
    case 9: return "SUBSCRIPT OUT OF RANGE";
    case 12: return "ILLEGAL DIRECT";
    case 14: return "OUT OF STRING SPACE";
    case 15: return "STRING TOO LONG";
    case 17: return "CAN'T CONTINUE";
    case 18: return "UNDEFINED USER FUNCTION";
    case 23: return "LINE BUFFER OVERFLOW";
    case 24: return "DEVICE TIMEOUT";
    case 25: return "DEVICE FAULT";
    case 27: return "PRINTER OUT OF PAPER";
    case 50: return "FIELD OVERFLOW";
    case 51: return "INTERNAL ERROR";
    case 52: return "BAD FILE NUMBER";
    case 53: return "DATA FILES NOT PRESENT";
    case 54: return "BAD FILE MODE";
    case 55: return "FILE ALREADY OPEN";
    case 57: return "DEVICE I/O ERROR";
    case 61: return "DISK FULL";
    case 62: return "INPUT PAST END";
    case 64: return "BAD FILENAME";
    case 67: return "TOO MANY FILES";
    case 68: return "DEVICE NOT AVAILABLE";
    case 70: return "DISK WRITE PROTECTED";
    case 71: return "DISK NOT READY";
    case 72: return "DISK MEDIA ERROR";
    case 73: return "ADVANCED FEATURE";
    case 75: return "PATH/FILE ACCESS ERROR";
    case 76: return "PATH NOT FOUND";
    default: return "THAT WAS A NAUGHTY THING TO DO !!!!!";
    }
}

Place run_general_error_screen(Program& program) {
    Console& console = program.console;
    console.set_colors(7, 0);
    console.clear_screen();
    console.hide_cursor();
    console.set_colors(12, 0);
    warning_tones(console);
    console.move_cursor(24, 1);
    console.write_line(general_error_message(program.services.failure_code()));
    console.write_line("Press any key to CONTINUE . . .");
    console.wait_key();
    return place(program, run_main_menu);
}
