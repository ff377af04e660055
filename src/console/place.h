// Screens without a call stack: a place draws, waits for keys and returns where to go next.
// An empty place ends the program.
#pragma once
#include <functional>

struct Place {
    std::function<Place()> run;
    explicit operator bool() const { return static_cast<bool>(run); }
};
