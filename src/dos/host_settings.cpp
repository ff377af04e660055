#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include "dos/system_services.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The shipped reference data: the source tree's data folder when the program runs from its
// build folder (CMake leaves CMakeCache.txt there), else the installed one beside bin/.
std::string installed_data_folder() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error).parent_path();
#ifdef ALMANAC_DATA_DIR
    if (!error && fs::exists(program / "CMakeCache.txt", error)) return ALMANAC_DATA_DIR;
#endif
    return (program / ".." / "share" / "almanac" / "data").lexically_normal().string();
}

}  // namespace

HostSettings HostSettings::from_process() {
    HostSettings settings;
    settings.drives['C'] = "/";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char* folder = std::getenv(("ALMANAC_DRIVE_" + std::string(1, letter)).c_str());
        std::error_code error;
        if (letter != 'C' && folder && *folder && fs::is_directory(folder, error))
            settings.drives[letter] = fs::absolute(folder, error).lexically_normal().string();
    }
    std::error_code error;
    fs::path start = fs::current_path(error);
    settings.start_directory = error ? "/" : start.string();
    if (const char* printer = std::getenv("ALMANAC_PRINTER")) settings.printer = printer;
    settings.data_folder = installed_data_folder();
    for (char** entry = environ; entry && *entry; ++entry) settings.environment.emplace_back(*entry);
    return settings;
}
