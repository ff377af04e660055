// One line of an open text file to the screen or the printer, read in pieces so that a line
// of any length goes out in bounded memory and ESC is answered inside it.
#pragma once
#include "console/console.h"
#include "dos/system_services.h"

// Writes the next line of `file` as write_line would. Between its pieces the keyboard is
// polled; ESC stops the line there (other keys are dropped). False when ESC stopped it.
bool show_file_line(Console& console, SystemServices& services, int file);

// Sends the next line of `file` to the printer with printer_write_line, and the same for ESC.
// `printed` says whether the file is the program's own code page 437 text or a host file.
bool print_file_line(Console& console, SystemServices& services, int file, SystemServices::Printed printed);
