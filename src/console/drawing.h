// The pieces the screens draw with: the frame of the boxed screens, text at a place, and the
// warning tones.
#pragma once
#include <string>
#include <string_view>
#include "console/console.h"

// The frame lines of the program's boxed screens (code page 437): 79 characters each.
inline std::string frame_top() { return "\xC9" + std::string(77, '\xCD') + "\xBB"; }
inline std::string frame_bottom() { return "\xC8" + std::string(77, '\xCD') + "\xBC"; }
inline constexpr char side_bar[] = "\xBA";

// Writes `text` at row, column with write_line.
void line_at(Console& console, int row, int column, std::string_view text);
// Writes `text` at row, column with write_text.
void text_at(Console& console, int row, int column, std::string_view text);
// The side bars at columns 1 and 79 of rows first to last, each written with write_line.
void side_bars(Console& console, int first, int last);
// Two tones: 1200 Hz, then 250 Hz, 0.2 ticks each.
void warning_tones(Console& console);
