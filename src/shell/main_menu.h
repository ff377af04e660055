// The title screen and the main selection menu, the hub every feature returns to.
#pragma once
#include "program.h"

Place run_title_screen(Program& program);
Place run_main_menu(Program& program);
