// What the reference screens' tests share: file fixtures and the main menu as the way back.
#pragma once
#include <filesystem>
#include <string>
#include "support/screen_test.h"

// A text file of `count` lines "<prefix> 1" to "<prefix> count", each ended by CR LF.
inline std::string numbered_lines(int count, const std::string& prefix = "line") {
    std::string text;
    for (int n = 1; n <= count; ++n) text += prefix + " " + std::to_string(n) + "\r\n";
    return text;
}

// Makes `path` a file that opens but cannot be read (a device I/O error): the process's own
// memory, read from address 0, which is never mapped.
inline void make_unreadable(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/proc/self/mem", path);
}

class ReferenceTest : public ScreenTest {
protected:
    bool at_main_menu() const { return row(4).find("MAIN SELECTION MENU") != std::string::npos; }
    const Screen& at_wait(std::size_t n) const { return terminal.screens_at_waits.at(n); }
};
