// Showing an open file without pauses: the element lookup and the text-file reader.
#pragma once
#include "console/console.h"
#include "dos/system_services.h"

// Writes file 1 on the screen line by line to its end, looking between lines for ESC (other
// keys typed meanwhile are dropped). False when ESC stopped it. File 1 is closed either way.
bool scroll_file(Console& console, SystemServices& services);
