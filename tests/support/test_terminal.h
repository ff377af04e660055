// The test terminal: keys come from a script; the screen is read back from the cell array.
// When the script runs out at a wait, the run ends with ScriptEnd, so the screen then is
// exactly what a user would see while the program waits for the next key.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>
#include "console/terminal.h"

struct ScriptEnd {};

struct ScriptKey {
    Key key;
    bool typed_ahead = false;  // also given to a poll between printed lines
    int from_poll = 0;         // typed ahead, but seen only from this poll on
};

// A key script: plain characters are keys; names in braces are keys without a character or
// control keys: {ESC} {ENTER} {TAB} {BS} {F1}..{F12} {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END}
// {PGUP} {PGDN} {INS} {DEL} {CTRL-LEFT} {CTRL-RIGHT} {CTRL-END} {CTRL-C} {ALT-X} {NUL} (a
// character 0), {^X} (Ctrl with a letter), {#nnn} (a character by its code). {AHEAD} marks
// the next key as typed while the program prints or warns, so polls between lines see it and
// it is waiting (keys_waiting) before it is read; {AHEAD-AT n} the same, but only from the
// nth poll from the start of the script on.
std::vector<ScriptKey> parse_keys(std::string_view script);

// The script of plain characters typed in one burst (a paste): each after the first is
// already waiting when the program reads the one before it.
std::string burst(std::string_view characters);

class TestTerminal : public Terminal {
public:
    void type(std::string_view script);

    void screen_changed(const Screen&) override {}
    void show(const Screen& screen) override { screens_shown.push_back(screen); }
    std::optional<Key> read_key(const Screen& screen, int timeout_ms, bool typed_ahead) override;
    void discard_keys() override {}
    void bell() override { ++bells; }
    bool keys_waiting() override;

    // The screen at every wait for a key, in order.
    std::vector<Screen> screens_at_waits;
    // The screen each time the console had it shown before blocking (a tone).
    std::vector<Screen> screens_shown;
    int bells = 0;
    std::size_t keys_left() const { return script_.size(); }
    // Polls between printed lines so far.
    int polls = 0;

private:
    std::deque<ScriptKey> script_;
};
