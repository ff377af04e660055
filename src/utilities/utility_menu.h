// Key U of the main menu: the utility menu, the hub every utility screen returns to.
#pragma once
#include <string>
#include "program.h"

Place run_utility_menu(Program& program);

// A key the screen does not take: 2500 Hz, 1500 Hz and 2000 Hz, 0.1 tick each, left out
// while more keys wait (Console::refusal_tone).
void rejection_tones(Console& console);
