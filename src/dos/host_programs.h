// The host programs the services start (the print spooler, the shell): found along the PATH
// of the program's own environment and given that environment.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value of NAME in NAME=value entries; empty when it is not set.
std::string environment_value(const std::vector<std::string>& environment, std::string_view name);

// A name with a slash as it is; a bare name found along PATH; nothing when it is nowhere.
std::optional<std::string> find_program(const std::string& name, const std::vector<std::string>& environment);

// The texts as the null-ended array of C strings that exec takes; valid while `texts` lives.
std::vector<char*> c_strings(std::vector<std::string>& texts);

// Writes what a child's pipe or terminal takes now, without waiting: the count written, or
// minus the errno that stopped it (-EAGAIN when it takes nothing now). A child that has gone
// away answers -EPIPE, not a signal that would end the program.
long write_some(int fd, std::string_view bytes);
