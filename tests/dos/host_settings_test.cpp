#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include "dos/system_services.h"
#include "support/scoped_environment.h"

namespace {

TEST(HostSettings, TakenFromTheProcess) {
    std::string folder = std::filesystem::temp_directory_path().string();
    setenv("ALMANAC_DRIVE_D", folder.c_str(), 1);
    setenv("ALMANAC_DRIVE_E", "/nonexistent/folder", 1);
    setenv("ALMANAC_DRIVE_C", folder.c_str(), 1);
    setenv("ALMANAC_PRINTER", "/tmp/printed", 1);
    HostSettings settings = HostSettings::from_process();
    unsetenv("ALMANAC_DRIVE_D");
    unsetenv("ALMANAC_DRIVE_E");
    unsetenv("ALMANAC_DRIVE_C");
    unsetenv("ALMANAC_PRINTER");

    EXPECT_EQ(settings.drives.at('C'), "/");  // C: is always the host's root
    EXPECT_EQ(settings.drives.at('D'), folder);
    EXPECT_FALSE(settings.drives.contains('E'));  // not a folder: no drive
    EXPECT_FALSE(settings.drives.contains('A'));
    EXPECT_EQ(settings.printer, "/tmp/printed");
    EXPECT_EQ(settings.start_directory, std::filesystem::current_path().string());
    // The tests run from the build folder, so the data come from the source tree.
    EXPECT_EQ(settings.data_folder, ALMANAC_DATA_DIR);
    ASSERT_FALSE(settings.environment.empty());
    EXPECT_NE(std::find(settings.environment.begin(), settings.environment.end(),
                        "PATH=" + std::string(getenv("PATH"))),
              settings.environment.end());
}

TEST(HostSettings, TheHostsCharsetIsTheLocales) {
    ScopedEnvironment latin1({{"LC_ALL", "de_DE.ISO-8859-1"}, {"LC_CTYPE", nullptr}});
    EXPECT_EQ(HostSettings::from_process().charset.codeset, "ISO-8859-1");
}

}  // namespace
