// Keys typed and not yet taken by the program. Menus and prompts see it bounded as the PC's
// keyboard buffer was (15 keys waiting, the rest refused), however long the keys have
// waited; a line entry and a running command take everything, so that a paste arrives
// whole. That a burst of wrong keys does not hold up the key behind it is the refusals'
// part: their tones are left out while keys wait (Console::refusal_tone).
#pragma once
#include <deque>
#include <optional>
#include "console/keys.h"

class TypeAhead {
public:
    static constexpr std::size_t pc_buffer = 15;
    // Beyond this many keys waiting, more are refused whoever reads: memory stays bounded.
    static constexpr std::size_t most = 4096;

    void add(Key key) {
        if (keys_.size() < most) keys_.push_back(key);
    }

    std::optional<Key> take() {
        if (keys_.empty()) return std::nullopt;
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }

    // Before a menu or a prompt takes a key: the first fifteen stay, as the PC's buffer
    // kept them.
    void bound() {
        if (keys_.size() > pc_buffer) keys_.resize(pc_buffer);
    }

    bool empty() const { return keys_.empty(); }
    void clear() { keys_.clear(); }

private:
    std::deque<Key> keys_;
};
