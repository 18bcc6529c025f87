#pragma once

// Pages as pdftoppm or mutool draw renders them, for the tests that compare a file written back
// with its original. The render of an original is an independent tool's answer on a file of the
// corpus, which several tests and every run ask again: it is kept in the reference cache
// (tests/ReferenceCache.h), compressed by zlib-flate, as a page is megabytes of samples that are
// mostly white. The render of a file our code wrote is never kept.

#include "tests/ReferenceCache.h"

#include <zlib.h>

#include <cstdlib>
#include <string>

namespace referencerenders {

namespace detail {

// The bytes zlib-flate -compress made of the picture; false when they do not inflate whole.
inline bool Inflate(const std::string& compressed, std::string& out) {
    out.clear();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    char piece[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(piece, sizeof piece - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace detail

// Runs command, a shell command line that prints pictures of pages of file on its standard
// output (and nothing on it when it fails); its exit status (-1 when it did not exit),
// what it printed into output. With original (file is a file of the corpus, not one our code wrote)
// the answer comes from the reference cache, keyed by file, command and what versionCommand
// prints; the command's own exit status is kept with it.
inline int Render(const std::string& command, const std::string& file,
                  const std::string& versionCommand, bool original, std::string& output) {
    output.clear();
    if (!original)
        return referencecache::detail::Run(command, output);
    // The status follows the picture as a last line " <status>", inside the compressed bytes.
    const std::string packed = "{ " + command + "; echo \" $?\"; } | zlib-flate -compress";
    std::string compressed;
    const int status = referencecache::Run(packed, {file}, versionCommand, &compressed);
    std::string bytes;
    if (status != 0 || !detail::Inflate(compressed, bytes))
        return status != 0 ? status : -1;
    if (bytes.empty() || bytes.back() != '\n')
        return -1;
    const size_t space = bytes.rfind(' ');
    if (space == std::string::npos)
        return -1;
    const int own = std::atoi(bytes.c_str() + space + 1);
    bytes.resize(space);
    output.swap(bytes);
    return own;
}

// The page (numbered from 1) as the tool ("pdftoppm" or "mutool") renders it at the resolution,
// in PPM; empty when the tool fails. The tests that ask alike share the cached renders.
inline std::string RenderPage(const std::string& tool, const std::string& file, int page, int dpi,
                              bool original) {
    const std::string p = std::to_string(page);
    std::string command;
    std::string version;
    if (tool == "pdftoppm") {
        command = "pdftoppm -r " + std::to_string(dpi) + " -f " + p + " -l " + p +
                  " -singlefile '" + file + "' 2>/dev/null";
        version = "pdftoppm -v";
    } else {
        command = "mutool draw -q -r " + std::to_string(dpi) + " -F ppm -o - '" + file + "' " + p +
                  " 2>/dev/null";
        version = "mutool -v";
    }
    std::string picture;
    if (Render(command, file, version, original, picture) != 0)
        return std::string();
    return picture;
}

} // namespace referencerenders
