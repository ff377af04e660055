// The paint step: the bytes that bring the terminal from what it shows to what the screen
// holds. A pure function of the screen and of what was sent before, so it is tested without
// a terminal; the real terminal writes its result in one write per frame.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "console/charset.h"
#include "console/screen.h"

// How the terminal is told the cursor's shape: the DEC cursor style of xterm and the
// terminals that follow it, or the Linux console's own sequence.
enum class CursorStyle { xterm, linux_console };

// What the paint step needs to know of the terminal.
struct PaintTarget {
    CursorStyle cursor_style = CursorStyle::xterm;
    // Erasing fills with the current background colour (terminfo's bce), so that a screen
    // gone mostly black is one erase rather than every cell sent.
    bool background_erase = false;
    bool colours = true;  // at least 8 colours (terminfo colors)
    // NO_COLOR: the monochrome display is drawn by bold, reverse and underline in the
    // terminal's own colours, as on a terminal without colours; the colour display (key C)
    // still sends colours.
    bool monochrome_without_colour = false;
    // The glyphs in the terminal's charset; where line_drawing names a character for a code,
    // its glyph is drawn as that character between enter_ and leave_line_drawing instead.
    OutputCharset charset = output_charset("UTF-8");
    std::array<char, 256> line_drawing{};
    std::string enter_line_drawing, leave_line_drawing;
    std::string start;  // sent once before the first frame
};

// A cell as the terminal shows it: a code page 437 glyph in the terminal's colours (ANSI 0-15
// foreground, 0-7 background).
struct ShownCell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool underline = false;
    bool operator==(const ShownCell&) const = default;
};

// What the terminal shows as far as the paint step has sent it. A fresh one knows nothing:
// the next paint clears the terminal and sends every cell (at start and after a resize).
struct Painted {
    bool known = false;
    std::array<std::array<ShownCell, screen_columns>, screen_rows> cells{};
    int at_row = 0;  // where the terminal's cursor stands, counted from 1; 0 when unknown
    int at_column = 0;
    bool attribute_known = false;
    ShownCell attribute;  // the colours the terminal writes with
    int cursor_visible = -1;  // 0 or 1; -1 unknown
    int cursor_shape = -1;    // the parameter of the shape sequence last sent
    bool line_drawing = false;  // within a frame: the terminal's line drawing is on
    bool by_attribute = false;  // the cells were sent by attributes alone, not by colours
};

// The cell the terminal shows for a screen cell: the PC colours as ANSI colours, or as a
// monochrome adapter shows them; a blinking cell in its hidden phase shows as a blank.
ShownCell shown_cell(const Cell& cell, DisplayKind display, bool blink_visible);

// The bytes to send so that the terminal shows `screen`, with blinking cells in the phase
// `blink_visible`; `painted` is brought up to date. Only cells that look different are sent;
// the text of a cell is always its glyph, never a control character.
std::string paint(const Screen& screen, bool blink_visible, const PaintTarget& target,
                  Painted& painted);
