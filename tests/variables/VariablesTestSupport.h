#pragma once

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <cstdio>
#include <string>

// Helpers shared by the variables layer's tests.
namespace vtest {

inline std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

inline GString Text(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// Runs a shell command and gives its standard output; exit status in status.
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int rc = ::pclose(pipe);
    if (status)
        *status = rc;
    return out;
}

} // namespace vtest
