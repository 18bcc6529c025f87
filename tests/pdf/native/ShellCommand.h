#pragma once

// Running the outside tools (qpdf, python3 scripts) that tests compare our results with, and
// collecting what they print.

#include "tests/ResidentPython.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace shellcommand {

// Runs a shell command, its standard output appended to output. Returns the wait status that
// pclose reports, or -1 when the command could not be started (neither counts as exited).
inline int RunForStatus(const std::string& command, std::string& output) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    return ::pclose(pipe);
}

inline bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The command's exit status, -1 when it could not be started or did not exit; its standard
// output into output when given. A Python script of plain words whose error output goes with its
// output ("2>&1") or is thrown away ("2>/dev/null"), alone or at the end of a pipeline, is answered
// by the test process's resident interpreter (tests/ResidentPython.h), which gives the same output
// and status without a start of its own.
inline int RunCommand(const std::string& command, std::string* output = nullptr) {
    std::string text;
    for (const bool withErrors : {true, false}) {
        const std::string redirection = withErrors ? " 2>&1" : " 2>/dev/null";
        std::vector<std::string> words;
        std::string before;
        const std::string line = command.substr(0, command.size() - redirection.size());
        if (EndsWith(command, redirection) &&
            (residentpython::ScriptWords(line, words) ||
             residentpython::PipedScriptWords(line, before, words))) {
            const int status = residentpython::Run(
                command.substr(0, command.size() - redirection.size()), withErrors, text);
            if (output)
                *output = text;
            return status;
        }
    }
    const int status = RunForStatus(command, text);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace shellcommand
