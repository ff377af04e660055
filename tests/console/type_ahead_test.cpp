#include "console/type_ahead.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What a menu gets from the keys typed, reading until none is left.
std::string menu_reads(const std::string& typed) {
    TypeAhead keys;
    for (char c : typed) keys.add(character_key(static_cast<std::uint8_t>(c)));
    std::string got;
    for (;;) {
        keys.bound();
        std::optional<Key> key = keys.take();
        if (!key) return got;
        got += static_cast<char>(key->character);
    }
}

}  // namespace

TEST(TypeAhead, AMenuSeesTheFirstFifteenKeysAsThePcKeptThem) {
    EXPECT_EQ(menu_reads("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(menu_reads("zzzzzzzd"), "zzzzzzzd") << "every key the buffer holds is kept";
    // A right key behind a hundred wrong ones in one burst: the PC had no room for it either.
    EXPECT_EQ(menu_reads(std::string(100, 'z') + "D"), std::string(15, 'z'));
}

TEST(TypeAhead, ALineEntryTakesAWholePaste) {
    TypeAhead keys;
    for (int i = 0; i < 256; ++i) keys.add(character_key(static_cast<std::uint8_t>('0' + i % 10)));
    int taken = 0;
    while (keys.take()) ++taken;
    EXPECT_EQ(taken, 256);
}

TEST(TypeAhead, MemoryStaysBoundedWhoeverReads) {
    TypeAhead keys;
    for (std::size_t i = 0; i < TypeAhead::most + 100; ++i) keys.add(character_key('x'));
    std::size_t taken = 0;
    while (keys.take()) ++taken;
    EXPECT_EQ(taken, TypeAhead::most);
}
