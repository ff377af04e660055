// The one table from host errors (errno) to the ErrorCode a DOS program would have seen.
#pragma once
#include "console/failure.h"

// What the program was doing when the host refused: the same errno means different things
// on opening a file, reading, writing, searching a folder for a listing, and printing.
enum class HostStep { open, read, write, search, print };

ErrorCode error_code_for(int host_error, HostStep step);
