#pragma once

// Reads a whole file or stream into a string in one call into the standard library. Test code
// compiles without optimisation, where copying through istreambuf_iterator costs tens of
// nanoseconds a byte: the corpus tests read many megabytes of renders and tool answers.

#include <fstream>
#include <istream>
#include <sstream>
#include <string>

namespace filebytes {

// The rest of the stream's bytes; empty when it has failed. A stream whose end can be sought (a
// file) is read in one piece of its size: a string stream grows by doubling and copies the whole
// at the end, which under AddressSanitizer maps fresh pages for every step of a render of
// megabytes.
inline std::string ReadStream(std::istream& in) {
    if (!in)
        return std::string();
    const std::istream::pos_type at = in.tellg();
    if (at != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = in.tellg();
        if (end != std::istream::pos_type(-1) && end >= at && in.seekg(at)) {
            std::string bytes(size_t(end - at), '\0');
            in.read(&bytes[0], std::streamsize(bytes.size()));
            bytes.resize(size_t(in.gcount()));
            // What was added since its end was sought.
            if (in && in.peek() != std::istream::traits_type::eof()) {
                std::ostringstream rest;
                rest << in.rdbuf();
                bytes += rest.str();
            }
            return bytes;
        }
    }
    in.clear();
    if (at != std::istream::pos_type(-1))
        in.seekg(at);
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
