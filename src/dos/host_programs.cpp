#include "dos/host_programs.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

std::string environment_value(const std::vector<std::string>& environment, std::string_view name) {
    for (const std::string& entry : environment)
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
    return {};
}

std::optional<std::string> find_program(const std::string& name, const std::vector<std::string>& environment) {
    if (name.find('/') != std::string::npos) return name;
    std::string path = environment_value(environment, "PATH");
    if (path.empty()) path = "/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = std::min(path.find(':', start), path.size());
        std::string folder = path.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info;
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == path.size()) return std::nullopt;
        start = end + 1;
    }
}

std::vector<char*> c_strings(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

long write_some(int fd, std::string_view bytes) {
    sigset_t pipe_signal, old_mask;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
    sigset_t pending;
    sigpending(&pending);
    bool was_pending = sigismember(&pending, SIGPIPE);
    ssize_t count;
    while ((count = ::write(fd, bytes.data(), bytes.size())) < 0 && errno == EINTR) {
    }
    long result = count < 0 ? -errno : count;
    if (result == -EPIPE && !was_pending) {
        timespec no_wait{};
        sigtimedwait(&pipe_signal, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    return result;
}
