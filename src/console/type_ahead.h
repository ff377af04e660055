// Keys typed and not yet taken by the program, with the time each came. Menus and prompts
// see it bounded as the PC's keyboard buffer was (15 keys, the rest refused), and see no key
// that has waited more than a second, so that no burst of keys holds up a later one for
// longer than that; a line entry and a running command take everything, so that a paste
// arrives whole.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include "console/keys.h"

class TypeAhead {
public:
    static constexpr std::size_t pc_buffer = 15;
    static constexpr std::int64_t oldest_ms = 1000;
    // Beyond this many keys waiting, more are refused whoever reads: memory stays bounded.
    static constexpr std::size_t most = 4096;

    void add(Key key, std::int64_t now_ms) {
        if (keys_.size() < most) keys_.emplace_back(key, now_ms);
    }

    std::optional<Key> take() {
        if (keys_.empty()) return std::nullopt;
        Key key = keys_.front().first;
        keys_.pop_front();
        return key;
    }

    // Before a menu or a prompt takes a key.
    void bound(std::int64_t now_ms) {
        while (!keys_.empty() && now_ms - keys_.front().second > oldest_ms) keys_.pop_front();
        if (keys_.size() > pc_buffer) keys_.resize(pc_buffer);
    }

    bool empty() const { return keys_.empty(); }
    void clear() { keys_.clear(); }

private:
    std::deque<std::pair<Key, std::int64_t>> keys_;
};
