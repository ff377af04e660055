// LPT1: the host's print spooler `lp`, or the file or device ALMANAC_PRINTER names.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include "dos/errno_codes.h"
#include "dos/host_programs.h"
#include "dos/services_state.h"

namespace {

constexpr int printer_width = 80;

PrinterChannel open_printer(const SystemServices::State& state) {
    PrinterChannel channel;
    if (!state.settings.printer.empty()) {
        channel.output.reset(::open(state.settings.printer.c_str(),
                                    O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
        if (!channel.output) raise_failure(68, "printer");
        return channel;
    }
    std::optional<std::string> spooler = find_program("lp", state.environment);
    if (!spooler) raise_failure(68, "printer");
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) raise_failure(68, "printer");
    UniqueFd reading(ends[0]);
    channel.output.reset(ends[1]);
    // Started without a shell; what it says about the job would land on the program's screen.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, reading.get(), 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::vector<std::string> arguments = {"lp"};
    std::vector<std::string> environment = state.environment;
    std::vector<char*> argv = c_strings(arguments);
    std::vector<char*> envp = c_strings(environment);
    int error = ::posix_spawn(&channel.spooler, spooler->c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) raise_failure(68, "printer");
    return channel;
}

}  // namespace

void SystemServices::State::close_printer() {
    if (!printer) return;
    printer->output.reset();  // the spooler takes the job at the end of its input
    if (printer->spooler > 0) {
        int status;
        while (::waitpid(printer->spooler, &status, 0) < 0 && errno == EINTR) {
        }
    }
    printer.reset();
}

// A printable character moves the print column; at column 80 the printer gets a line end of
// its own, so a line of exactly 80 characters comes out followed by an empty line.
static void print(SystemServices::State& state, std::string_view text, bool line_end) {
    if (!state.printer) state.printer = open_printer(state);
    PrinterChannel& printer = *state.printer;
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\r') {
            printer.column = 0;
        } else if (c == '\b') {
            if (printer.column > 0) --printer.column;
        } else if (static_cast<unsigned char>(c) >= 32 && ++printer.column == printer_width) {
            out += "\r\n";
            printer.column = 0;
        }
    }
    if (line_end) {
        out += "\r\n";
        printer.column = 0;
    }
    for (std::string_view rest = out; !rest.empty();) {
        long taken = write_some(printer.output.get(), rest);
        if (taken < 0) raise_failure(error_code_for(static_cast<int>(-taken), HostStep::print), "printer");
        rest.remove_prefix(static_cast<std::size_t>(taken));
    }
}

void SystemServices::printer_write_text(std::string_view text) { print(*state_, text, false); }

void SystemServices::printer_write_line(std::string_view text) { print(*state_, text, true); }
