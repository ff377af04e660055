// The text-file reader beside `cat`, showing the same file in the same kind of 80 x 25
// pseudo-terminal. Both sides are drained by one plain reading loop that only keeps the
// bytes, so the time is the program's and not a terminal emulator's; the screens are checked
// through the emulator afterwards, outside the timed part. The reader is timed from Enter in
// its file-name field to its end prompt, cat from the key that starts it to its end. Runs
// alternate in pairs (reader first, then cat first) and the median of the pairs' ratios is
// printed, for 100,000 and 1,000,000 lines. Exits 1 when a ratio is above 1.0.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "e2e/emulated_terminal.h"

namespace {

namespace fs = std::filesystem;

const std::string end_prompt = "Press <ESC> to chose another file";

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

[[noreturn]] void give_up(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(2);
}

// A program in a fresh 80 x 25 pseudo-terminal, as forkpty sets one up.
struct Pty {
    int master = -1;
    pid_t pid = -1;
    std::string output;  // every byte read

    Pty(const std::string& binary, const fs::path& folder) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid = ::forkpty(&master, nullptr, nullptr, &size);
        if (pid < 0) give_up("forkpty failed");
        if (pid == 0) {
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::unsetenv("ALMANAC_SPEAKER");
            ::setenv("ALMANAC_SOUND_DEVICE", "none", 1);
            ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Pty() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(master);
    }

    void send(std::string_view bytes) { (void)!::write(master, bytes.data(), bytes.size()); }

    // The plain draining loop both sides are timed with: read what comes, keep it, until
    // `done` says so or the other side closes. The check looks only at the newest bytes.
    bool drain(const std::function<bool(std::string_view newest)>& done, double seconds) {
        char bytes[65536];
        double deadline = steady_seconds() + seconds;
        for (;;) {
            ssize_t n = ::read(master, bytes, sizeof bytes);
            if (n > 0) {
                std::size_t overlap = std::min<std::size_t>(output.size(), 64);
                output.append(bytes, static_cast<std::size_t>(n));
                if (done(std::string_view(output).substr(output.size() - n - overlap))) return true;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return done({});  // EIO: the program has ended and closed its side
            }
            if (steady_seconds() > deadline) return false;
        }
    }

    // Untimed: until the screen, as the emulator shows the bytes so far, holds `text`.
    void wait_for_screen(std::string_view text) {
        double deadline = steady_seconds() + 20;
        for (;;) {
            if (screen_holds(output, text)) return;
            pollfd in{master, POLLIN, 0};
            if (steady_seconds() > deadline) give_up("never shown: " + std::string(text));
            if (::poll(&in, 1, 20) > 0) {
                char bytes[65536];
                ssize_t n = ::read(master, bytes, sizeof bytes);
                if (n > 0) output.append(bytes, static_cast<std::size_t>(n));
            }
        }
    }

    static bool screen_holds(std::string_view bytes, std::string_view text) {
        EmulatedTerminal terminal(25, 80);
        terminal.feed(bytes);
        for (int row = 1; row <= 25; ++row)
            if (terminal.row_text(row).find(text) != std::string::npos) return true;
        return false;
    }
};

bool has(std::string_view bytes, std::string_view text) { return bytes.find(text) != std::string_view::npos; }

double time_reader(const fs::path& folder, const std::string& last_line) {
    Pty pty(ALMANAC_BINARY, folder);
    pty.wait_for_screen("Press <ESC> for help");
    pty.send(" ");
    pty.wait_for_screen("SELECT THE OPTION DESIRED:");
    pty.send("8");
    pty.wait_for_screen("Enter the drive to be accessed:");
    pty.send("C");
    pty.wait_for_screen("Enter filename and extension to be displayed:");
    pty.send("BIG.TXT");
    pty.wait_for_screen("displayed:BIG.TXT");
    pty.output.clear();
    double begin = steady_seconds();
    pty.send("\r");
    if (!pty.drain([](std::string_view newest) { return has(newest, end_prompt); }, 300))
        give_up("the reader never reached its end prompt");
    double seconds = steady_seconds() - begin;
    if (!Pty::screen_holds(pty.output, last_line)) give_up("the reader did not show the last line");
    return seconds;
}

double time_cat(const fs::path& folder, const std::string& last_line) {
    Pty pty((folder / "cat-on-key.sh").string(), folder);
    pty.wait_for_screen("ready");
    pty.output.clear();
    double begin = steady_seconds();
    pty.send("\r");
    pty.drain([](std::string_view) { return false; }, 300);
    double seconds = steady_seconds() - begin;
    // The last screenful is in the last few kilobytes.
    std::string_view tail = pty.output;
    if (!Pty::screen_holds(tail.substr(tail.size() - std::min<std::size_t>(tail.size(), 16384)), last_line))
        give_up("cat did not show the last line");
    return seconds;
}

// Returns whether the reader was no slower than cat.
bool compare(int lines, int pairs) {
    char pattern[] = "/tmp/almanac-bench-XXXXXX";
    if (!::mkdtemp(pattern)) give_up("no temporary folder");
    const fs::path folder = pattern;
    {
        std::ofstream file(folder / "BIG.TXT", std::ios::binary);
        for (int n = 1; n <= lines; ++n) file << "line " << n << " of the benchmark file, plain text as a reader shows it\r\n";
        std::ofstream script(folder / "cat-on-key.sh");
        script << "#!/bin/sh\necho ready\nread key\nexec cat BIG.TXT\n";
    }
    fs::permissions(folder / "cat-on-key.sh", fs::perms::owner_all, fs::perm_options::add);
    const std::string last_line = "line " + std::to_string(lines) + " of the benchmark file";

    std::vector<double> reader, cat, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double r, c;
        if (pair % 2 == 0) {
            r = time_reader(folder, last_line);
            c = time_cat(folder, last_line);
        } else {
            c = time_cat(folder, last_line);
            r = time_reader(folder, last_line);
        }
        reader.push_back(r);
        cat.push_back(c);
        ratios.push_back(r / c);
    }
    fs::remove_all(folder);

    double ratio = median(ratios);
    std::printf("%9d lines: reader %8.1f ms, cat %8.1f ms (medians); reader / cat %.2f, median of %d pairs (%.2f to %.2f)\n",
                lines, median(reader) * 1000, median(cat) * 1000, ratio, pairs,
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    return ratio <= 1.0;
}

}  // namespace

int main() {
    bool met = compare(100000, 11);
    met = compare(1000000, 5) && met;
    std::printf("target (reader no slower than cat): %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
