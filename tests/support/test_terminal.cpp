#include "support/test_terminal.h"

#include <map>
#include <stdexcept>

namespace {

const std::map<std::string, Key, std::less<>>& named_keys() {
    static const std::map<std::string, Key, std::less<>> names = {
        {"ESC", character_key(27)},   {"ENTER", character_key(13)},
        {"TAB", character_key(9)},    {"BS", character_key(8)},
        {"NUL", character_key(0)},    {"CTRL-C", character_key(3)},
        {"F1", scan_key(59)},         {"F2", scan_key(60)},
        {"F3", scan_key(61)},         {"F4", scan_key(62)},
        {"F5", scan_key(63)},         {"F6", scan_key(64)},
        {"F7", scan_key(65)},         {"F8", scan_key(66)},
        {"F9", scan_key(67)},         {"F10", scan_key(68)},
        {"F11", scan_key(133)},       {"F12", scan_key(134)},
        {"UP", scan_key(scan::up)},   {"DOWN", scan_key(scan::down)},
        {"LEFT", scan_key(scan::left)}, {"RIGHT", scan_key(scan::right)},
        {"HOME", scan_key(scan::home)}, {"END", scan_key(scan::end)},
        {"PGUP", scan_key(scan::page_up)}, {"PGDN", scan_key(scan::page_down)},
        {"INS", scan_key(scan::insert)}, {"DEL", scan_key(scan::del)},
        {"CTRL-LEFT", scan_key(scan::ctrl_left)}, {"CTRL-RIGHT", scan_key(scan::ctrl_right)},
        {"CTRL-END", scan_key(scan::ctrl_end)}, {"ALT-X", scan_key(45)},
    };
    return names;
}

}  // namespace

std::vector<ScriptKey> parse_keys(std::string_view script) {
    std::vector<ScriptKey> keys;
    bool ahead = false;
    int from_poll = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        Key key = character_key(static_cast<std::uint8_t>(script[i]));
        if (script[i] == '{' && script.find('}', i) != std::string_view::npos && i + 1 < script.size() &&
            script[i + 1] != '}') {
            std::size_t close = script.find('}', i);
            std::string_view name = script.substr(i + 1, close - i - 1);
            i = close;
            if (name == "AHEAD") {
                ahead = true;
                continue;
            }
            if (name.starts_with("AHEAD-AT ")) {
                ahead = true;
                from_poll = std::stoi(std::string(name.substr(9)));
                continue;
            }
            if (name.size() == 2 && name[0] == '^') {
                key = character_key(static_cast<std::uint8_t>(name[1] & 0x1F));
            } else if (name.size() > 1 && name[0] == '#') {
                key = character_key(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(1)))));
            } else {
                auto found = named_keys().find(name);
                if (found == named_keys().end())
                    throw std::invalid_argument("unknown key name {" + std::string(name) + "}");
                key = found->second;
            }
        }
        keys.push_back(ScriptKey{key, ahead, from_poll});
        ahead = false;
        from_poll = 0;
    }
    return keys;
}

std::string burst(std::string_view characters) {
    std::string script;
    for (char c : characters) script += (script.empty() ? "" : "{AHEAD}") + std::string(1, c);
    return script;
}

void TestTerminal::type(std::string_view script) {
    for (ScriptKey key : parse_keys(script)) {
        if (key.from_poll) key.from_poll += polls;
        script_.push_back(key);
    }
}

bool TestTerminal::keys_waiting() {
    return !script_.empty() && script_.front().typed_ahead && polls >= script_.front().from_poll;
}

std::optional<Key> TestTerminal::read_key(const Screen& screen, int timeout_ms, bool typed_ahead) {
    if (typed_ahead && timeout_ms == 0) {
        // A poll between printed lines sees only keys typed ahead.
        ++polls;
        if (script_.empty() || !script_.front().typed_ahead || polls < script_.front().from_poll) return std::nullopt;
    } else {
        screens_at_waits.push_back(screen);
        if (script_.empty()) throw ScriptEnd{};
    }
    Key key = script_.front().key;
    script_.pop_front();
    return key;
}
