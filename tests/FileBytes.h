#pragma once

// Reads a whole file or stream into a string in one call into the standard library. Test code
// compiles without optimisation, where copying through istreambuf_iterator costs tens of
// nanoseconds a byte: the corpus tests read many megabytes of renders and tool answers.

#include <fstream>
#include <istream>
#include <sstream>
#include <string>

namespace filebytes {

// The rest of the stream's bytes; empty when it has failed.
inline std::string ReadStream(std::istream& in) {
    if (!in)
        return std::string();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ReadStream(in);
}

} // namespace filebytes
