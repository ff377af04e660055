// Failures travel as exceptions carrying an ErrorCode to the failure trap.
#pragma once
#include <string>

using ErrorCode = int;

struct Failure {
    ErrorCode code;
    const char* where = "";  // names the step that failed, for the stop message
};

[[noreturn]] inline void raise_failure(ErrorCode code, const char* where = "") {
    throw Failure{code, where};
}

// The program ends (key X, a stop of the failure trap, Ctrl-C in a line entry). A stop
// carries its message line, which is written again once the terminal is given back, since
// leaving the alternate screen takes it off the screen.
struct ProgramEnd {
    std::string stop_message;
};
