// The loop that joins the screens and the DOS services: it runs one place after another and
// hands each failure to the trap.
#pragma once
#include "console/place.h"

class Console;
class FailureTrap;

// Runs one place after another until one returns the empty place or the program ends.
// Failures go to the trap, which names the place to continue at. Returns the exit status.
int run_places(Place start, FailureTrap& trap, Console& console);
