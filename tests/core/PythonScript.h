#pragma once

// Runs a short python3 program on text handed to its standard input and collects what it
// prints, for comparing our results with ones computed independently.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pythonscript {

constexpr const char* kPython = "/usr/bin/python3";

inline bool WriteFile(const std::string& path, const std::string& content) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && written;
}

// The program's standard output; false when it could not run or did not exit with 0.
inline bool Run(const std::string& program, const std::string& input, std::string& output) {
    char folder[] = "/tmp/qzv-python-XXXXXX";
    if (!::mkdtemp(folder))
        return false;
    const std::string script = std::string(folder) + "/script.py";
    const std::string data = std::string(folder) + "/input.txt";
    bool ok = WriteFile(script, program) && WriteFile(data, input);
    if (ok) {
        const std::string command = std::string(kPython) + " '" + script + "' < '" + data + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        ok = pipe != nullptr;
        if (pipe) {
            char chunk[65536];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
                output.append(chunk, n);
            const int status = ::pclose(pipe);
            ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    std::remove(script.c_str());
    std::remove(data.c_str());
    ::rmdir(folder);
    return ok;
}

} // namespace pythonscript
