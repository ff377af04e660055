#include "console/type_ahead.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What a menu gets from the keys typed (a letter each, at the times given) when it reads
// at `now`, reading until none is left.
std::string menu_reads(const std::vector<std::pair<char, std::int64_t>>& typed, std::int64_t now) {
    TypeAhead keys;
    for (auto [c, at] : typed) keys.add(character_key(static_cast<std::uint8_t>(c)), at);
    std::string got;
    for (;;) {
        keys.bound(now);
        std::optional<Key> key = keys.take();
        if (!key) return got;
        got += static_cast<char>(key->character);
    }
}

}  // namespace

TEST(TypeAhead, AMenuSeesAtMostFifteenKeysNoneOlderThanASecond) {
    std::vector<std::pair<char, std::int64_t>> burst;
    for (int i = 0; i < 40; ++i) burst.emplace_back(static_cast<char>('A' + i % 26), 0);
    EXPECT_EQ(menu_reads(burst, 0), "ABCDEFGHIJKLMNO") << "the first fifteen, as the PC kept them";
    EXPECT_EQ(menu_reads(burst, 1000), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(menu_reads(burst, 1001), "") << "a second old: typed for a screen long gone";
    EXPECT_EQ(menu_reads({{'a', 0}, {'b', 600}, {'c', 1200}}, 1500), "bc");
}

TEST(TypeAhead, AKeyAfterABurstWaitsNoMoreThanASecond) {
    // A prompt that spends 160 ms on each wrong key, 100 wrong keys at once, then D.
    TypeAhead keys;
    for (int i = 0; i < 100; ++i) keys.add(character_key('z'), 0);
    std::int64_t now = 0;
    bool d_added = false;
    for (;;) {
        if (!d_added && now >= 300) {
            keys.add(character_key('D'), now);
            d_added = true;
        }
        keys.bound(now);
        std::optional<Key> key = keys.take();
        if (key && key->character == 'D') break;
        now += key ? 160 : 10;
        ASSERT_LT(now, 5000);
    }
    EXPECT_LE(now - 300, 1000);
}

TEST(TypeAhead, ALineEntryTakesAWholePaste) {
    TypeAhead keys;
    for (int i = 0; i < 256; ++i) keys.add(character_key(static_cast<std::uint8_t>('0' + i % 10)), 0);
    int taken = 0;
    while (keys.take()) ++taken;
    EXPECT_EQ(taken, 256);
}

TEST(TypeAhead, MemoryStaysBoundedWhoeverReads) {
    TypeAhead keys;
    for (std::size_t i = 0; i < TypeAhead::most + 100; ++i) keys.add(character_key('x'), 0);
    std::size_t taken = 0;
    while (keys.take()) ++taken;
    EXPECT_EQ(taken, TypeAhead::most);
}
