// A command's own screen: its output, interpreted by a terminal emulator (libvterm), lands in
// the program's cell array from the program's cursor on; the keys typed go back to it as the
// bytes a terminal would send.
#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include "console/charset.h"
#include "console/keys.h"
#include "console/screen.h"

class Console;
struct VTerm;
struct VTermState;

class CommandScreen {
public:
    // `send` takes the bytes for the command: typed keys and the terminal's answers. The
    // command writes and reads text in the host's charset.
    CommandScreen(Console& console, const OutputCharset& charset, std::function<void(std::string_view)> send);
    ~CommandScreen();
    CommandScreen(const CommandScreen&) = delete;
    CommandScreen& operator=(const CommandScreen&) = delete;

    void take_output(std::string_view bytes);
    void type_key(const Key& key);
    // Leaves the program's cursor where the command left it, a wrap after column 80 included.
    void finish();

    // What libvterm calls back; public only for the callback table.
    struct Callbacks;

private:
    Console& console_;
    const OutputCharset& charset_;
    std::function<void(std::string_view)> send_;
    VTerm* vterm_;
    VTermState* state_;
    // The last glyph filled column 80 and the cursor stayed there: the next one goes on the
    // next row, as the program's own pending wrap.
    bool wrap_pending_ = false;
    int last_glyph_row_ = 0;
    // The shell's screen while a full-screen command (a pager, an editor) has the alternate
    // one: it comes back when that command leaves it, as on a terminal.
    std::optional<decltype(Screen::cells)> primary_cells_;
};
