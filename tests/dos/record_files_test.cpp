#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include "support/screen_test.h"

namespace {

class RecordFiles : public ScreenTest {
protected:
    SystemServices& s() { return the_program().services; }
    std::uintmax_t size_of(const char* name) const { return std::filesystem::file_size(folder / name); }
};

TEST_F(RecordFiles, AMissingFileIsCreatedEmpty) {
    s().open_record_file(1, "numpad.dta", 23);
    EXPECT_TRUE(std::filesystem::exists(folder / "NUMPAD.DTA"));
    EXPECT_EQ(size_of("NUMPAD.DTA"), 0u);
}

TEST_F(RecordFiles, ReadingBeyondTheEndGivesBytesZero) {
    write_file("NUMPAD.DTA", std::string(20 * 23, 'a') + "bbbbbbbbbb");
    s().open_record_file(1, "NUMPAD.DTA", 23);
    Field field = s().bind_field(1, 23);
    s().get_record(1, 20);
    EXPECT_EQ(s().field_text(field), std::string(23, 'a'));
    s().get_record(1, 21);  // partly there
    EXPECT_EQ(s().field_text(field), "bbbbbbbbbb" + std::string(13, '\0'));
    s().get_record(1, 30);
    EXPECT_EQ(s().field_text(field), std::string(23, '\0'));
    EXPECT_EQ(size_of("NUMPAD.DTA"), 20u * 23 + 10);
}

TEST_F(RecordFiles, WritingBeyondTheEndExtendsTheFile) {
    write_file("NUMPAD.DTA", std::string(20 * 23, 'a'));
    s().open_record_file(1, "NUMPAD.DTA", 23);
    Field field = s().bind_field(1, 23);
    s().set_field(field, "3.14159");
    s().put_record(1, 30);
    s().reset_disks();
    std::string bytes = read_file("NUMPAD.DTA");
    ASSERT_EQ(bytes.size(), 30u * 23);
    EXPECT_EQ(bytes.substr(20 * 23, 9 * 23), std::string(9 * 23, '\0'));
    EXPECT_EQ(bytes.substr(29 * 23), "3.14159" + std::string(16, ' '));
}

TEST_F(RecordFiles, ARecordReadsBackAfterTheFileIsClosed) {
    s().open_record_file(1, "NUMPAD.DTA", 23);
    Field field = s().bind_field(1, 23);
    s().set_field(field, "42");
    s().put_record(1, 2);
    s().close_all_files();
    s().open_record_file(1, "NUMPAD.DTA", 23);
    field = s().bind_field(1, 23);
    s().get_record(1, 2);
    EXPECT_EQ(s().field_text(field), "42" + std::string(21, ' '));
    s().get_record(1, 1);
    EXPECT_EQ(s().field_text(field), std::string(23, '\0'));
}

TEST_F(RecordFiles, SetFieldPadsWithBlanksAndCuts) {
    s().open_record_file(1, "NUMPAD.DTA", 30);
    struct Case {
        int width;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {23, "12345", "12345" + std::string(18, ' ')},
        {23, std::string(30, 'x'), std::string(23, 'x')},
        {23, "", std::string(23, ' ')},
        {5, "12345", "12345"},
        {0, "abc", ""},
    };
    for (const Case& c : cases) {
        Field field = s().bind_field(1, c.width);
        s().set_field(field, c.text);
        EXPECT_EQ(s().field_text(field), c.expected) << c.text;
    }
}

TEST_F(RecordFiles, WrongUseRaisesItsCode) {
    write_file("TEXT.TXT", "x\r\n");
    s().open_text_file(2, "TEXT.TXT");
    struct Case {
        const char* what;
        std::function<void()> step;
        int code;
    };
    const Case cases[] = {
        {"length 0", [&] { s().open_record_file(1, "R.DTA", 0); }, 5},
        {"length -1", [&] { s().open_record_file(1, "R.DTA", -1); }, 5},
        {"number 0", [&] { s().open_record_file(0, "R.DTA", 23); }, 52},
        {"number open", [&] { s().open_record_file(2, "R.DTA", 23); }, 55},
        {"missing folder", [&] { s().open_record_file(1, "NODIR\\R.DTA", 23); }, 76},
        {"bad name", [&] { s().open_record_file(1, "R+.DTA", 23); }, 64},
        {"no disk", [&] { s().open_record_file(1, "A:R.DTA", 23); }, 71},
        {"bind on a text file", [&] { s().bind_field(2, 5); }, 54},
        {"bind on nothing", [&] { s().bind_field(3, 5); }, 52},
        {"get on a text file", [&] { s().get_record(2, 1); }, 54},
        {"put on nothing", [&] { s().put_record(3, 1); }, 52},
        {"read_line on a record file", [&] { s().open_record_file(4, "R.DTA", 23); s().read_line(4); }, 54},
        {"field too wide", [&] { s().bind_field(4, 24); }, 50},
        {"negative width", [&] { s().bind_field(4, -1); }, 5},
        {"record 0", [&] { s().get_record(4, 0); }, 63},
        {"record -1", [&] { s().put_record(4, -1); }, 63},
        {"record too far", [&] { s().put_record(4, std::numeric_limits<long>::max()); }, 63},
    };
    for (const Case& c : cases) EXPECT_EQ(code_of(c.step), c.code) << c.what;
}

TEST_F(RecordFiles, AFullDiskIsDiskFull) {
    settings.drives['D'] = "/dev";
    s().open_record_file(1, "D:FULL", 23);
    EXPECT_EQ(code_of([&] { s().put_record(1, 1); }), 61);
}

TEST_F(RecordFiles, ARecordCutShortByTheFileSizeLimitIsDiskFull) {
    s().open_record_file(1, "NUMPAD.DTA", 23);
    Field field = s().bind_field(1, 23);
    s().set_field(field, "first");
    s().put_record(1, 1);
    // Room for 30 bytes: the second record gets 7 of its 23.
    struct sigaction ignore{}, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 30;
    setrlimit(RLIMIT_FSIZE, &limit);
    int code = code_of([&] { s().put_record(1, 2); });
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(code, 61);
    EXPECT_EQ(size_of("NUMPAD.DTA"), 30u);
}

TEST_F(RecordFiles, AFileThatMayNotBeWrittenIsReadAndRefusesTheWrite) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes every file";
    write_file("NUMPAD.DTA", std::string(23, 'z'));
    chmod((folder / "NUMPAD.DTA").c_str(), 0444);
    s().open_record_file(1, "NUMPAD.DTA", 23);
    Field field = s().bind_field(1, 23);
    s().get_record(1, 1);
    EXPECT_EQ(s().field_text(field), std::string(23, 'z'));
    EXPECT_EQ(code_of([&] { s().put_record(1, 1); }), 75);
}

}  // namespace
