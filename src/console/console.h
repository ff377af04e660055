// src/console/ is the PC in front of the user: the 80 x 25 screen and its print rules, line
// entry, the keys and the terminal they come from, code page 437, the speaker and the clock.
// It includes nothing outside itself; the DOS services (src/dos/) and the screens build on it.
//
// The console: the 80 x 25 screen with its print rules, the keyboard, the speaker, the clock
// and the line-entry step. Every screen of the program draws only through it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "console/clock.h"
#include "console/screen.h"
#include "console/speaker.h"
#include "console/terminal.h"

class Console {
public:
    Console(Terminal& terminal, Speaker& speaker, Clock& clock);

    void clear_screen();
    void set_colors(int foreground, int background);
    void move_cursor(int row);  // keeps the column, also the pending-wrap column 81
    void move_cursor(int row, int column);
    void hide_cursor();
    void show_cursor(int start_line, int stop_line);

    void write_text(std::string_view text);
    // Writes on from the cursor as the rest of a text already begun: no fit rule.
    void continue_text(std::string_view text);
    void write_line(std::string_view text = {});
    void write_integer(std::int32_t value);
    void write_integer_line(std::int32_t value);

    int cursor_row() const;
    int cursor_column() const;

    // Keys are texts: one character, or (poll_key only) character 0 and a scan code.
    std::string wait_key();
    std::string poll_key();
    // Like poll_key, but waits up to `milliseconds` for a key instead of returning at once.
    std::string poll_key(int milliseconds);

    std::string input_text(std::string_view prompt, bool ask_mark);
    std::int16_t input_integer(std::string_view prompt, bool ask_mark);

    void tone(double hertz, double ticks);
    // A tone of the warning for a key refused at a menu or prompt. Left out while further
    // keys wait, so that a burst of wrong keys drains at once and the key after them is
    // taken without waiting for all their warnings; the last wrong key is still heard.
    void refusal_tone(double hertz, double ticks);
    void bell();
    void select_display(DisplayKind kind);
    std::uint8_t equipment_byte() const { return equipment_byte_; }

    std::string date_text() const;
    std::string time_text() const;
    void set_date(std::string_view text);
    void set_time(std::string_view text);

    static std::string repeat_char(int count, std::uint8_t character);
    static std::string repeat_char(int count, std::string_view text);
    static std::string trim_leading_blanks(std::string_view text);

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Terminal& terminal() { return terminal_; }
    Clock& clock() { return clock_; }

    // Writes one character at the cursor with the current attribute, as its glyph, with the
    // pending wrap; control characters are not interpreted here.
    void put_glyph(std::uint8_t character);
    void newline();

private:
    void write_character(std::uint8_t character);
    void scroll_up();
    void blank_row(int row);
    Cell blank_cell() const;
    std::string line_entry(std::string_view prompt, bool ask_mark);
    [[noreturn]] void stop_on_break(std::size_t text_end);

    Terminal& terminal_;
    Speaker& speaker_;
    Clock& clock_;
    Screen screen_;
    int foreground_ = 7;  // 0 to 31: 16 and above blink
    int background_ = 0;  // 0 to 15
    std::uint8_t equipment_byte_ = 0x2D;  // 80 x 25 colour adapter, as a PC boots
    double tone_ends_at_ = 0;  // steady-clock seconds
};

// The number text of the print rules: sign position, digits, one trailing blank.
std::string number_text(std::int32_t value);
