#include "dos/failure_trap.h"

#include <string>
#include "console/console.h"

void FailureTrap::install_failure_handler(Place handler) { handler_ = std::move(handler); }

Place FailureTrap::resume_at(Place place) {
    handling_ = false;
    code_ = 0;
    return place;
}

void FailureTrap::reset_failure_trap() {
    handler_ = Place{};
    handling_ = false;
    code_ = 0;
}

Place FailureTrap::catch_failure(const Failure& failure, Console& console) {
    if (handler_ && !handling_) {
        handling_ = true;
        code_ = failure.code;
        return handler_;
    }
    console.newline();
    std::string message = standard_message(failure.code);
    if (failure.where && *failure.where) message += std::string(" in ") + failure.where;
    console.write_line(message);
    console.newline();
    console.write_text("Hit any key to return to system");
    console.terminal().discard_keys();
    console.wait_key();
    console.newline();
    throw ProgramEnd{message};
}

const char* standard_message(ErrorCode code) {
    switch (code) {
    case 5: return "Illegal function call";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 11: return "Division by zero";
    case 14: return "Out of string space";
    case 24: return "Device timeout";
    case 25: return "Device fault";
    case 27: return "Out of paper";
    case 50: return "FIELD overflow";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 72: return "Disk-media error";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "Unprintable error";
    }
}
