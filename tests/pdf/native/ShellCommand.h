#pragma once

// Running the outside tools (qpdf, python3 scripts) that tests compare our results with, and
// collecting what they print.

#include <sys/wait.h>

#include <cstdio>
#include <string>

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

// The command's exit status, -1 when it could not be started or did not exit; its standard
// output into output when given.
inline int RunCommand(const std::string& command, std::string* output = nullptr) {
    std::string text;
    const int status = RunForStatus(command, text);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace shellcommand
