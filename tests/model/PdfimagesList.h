#pragma once

// What `pdfimages -list` says of a file's images, one entry per row, the answer kept in the
// reference cache: several corpus tests ask it of every corpus file.

#include "tests/ReferenceCache.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace pdfimageslist {

struct ListedImage {
    std::string type;
    int32_t width = 0;
    int32_t height = 0;
    std::string color;
    int32_t components = 0;
    int32_t bits = 0;
    std::string encoding;
    uint32_t object = 0;
};

// pdfimages' list as it prints it, and its exit status (124 or 137 when it ran out of its time).
// A few corpus files keep pdfimages busy for minutes without printing, where the slowest real
// answer takes it under 1 CPU second: it is stopped at 3 CPU seconds, however busy the machine
// is, those files are left out, and the tests of one process wait for that once.
inline int ListOutput(const std::string& file, std::string* output) {
    return referencecache::RunRemembered("timeout 20 prlimit --cpu=3 pdfimages -list '" + file +
                                             "' 2>/dev/null",
                                         {file}, "pdfimages -v", output);
}

inline std::vector<ListedImage> ListImages(const std::string& file) {
    std::string output;
    ListOutput(file, &output);
    std::vector<ListedImage> rows;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, num, interp;
        ListedImage row;
        if (!(fields >> page >> num >> row.type >> row.width >> row.height >> row.color >>
              row.components >> row.bits >> row.encoding >> interp >> row.object))
            continue;
        rows.push_back(row);
    }
    return rows;
}

} // namespace pdfimageslist
