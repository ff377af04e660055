// What the program answers from the shell, before the terminal is touched and without one:
// --help, --version and the commands that print reference data as plain text. Only the bare
// `almanac` starts the full screen.
#pragma once
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

// A command named after the program: `almanac element Fe`. It gets the words after its name,
// prints its answer on `out` and any fault on `err`, and returns the exit status (2 for a
// usage fault).
struct Command {
    std::string_view name;
    // The words it takes, as the usage shows them: "SYMBOL|NAME|NUMBER".
    std::string_view arguments;
    // One line for --help and the manual.
    std::string_view summary;
    int (*run)(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
};

// The exit status of the answer to the words after the program's name, or nothing when
// there are none and the full screen is to start.
std::optional<int> answer_command_line(std::span<const std::string_view> arguments,
                                       std::ostream& out, std::ostream& err);
