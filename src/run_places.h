// The loop that joins the screens and the DOS services: it runs one place after another and
// hands each failure to the trap.
#pragma once
#include <string>
#include "console/place.h"

class Console;
class FailureTrap;

struct Ending {
    int status = 0;
    std::string stop_message;  // a stop's message line (code page 437); empty otherwise
};

// Runs one place after another until one returns the empty place or the program ends.
// Failures go to the trap, which names the place to continue at.
Ending run_places(Place start, FailureTrap& trap, Console& console);
