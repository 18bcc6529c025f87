#pragma once

// Ghostscript's ink coverage of a file's pages at 72 dpi (its inkcov device): per page the
// C, M, Y and K ratios it prints, the independent measure of what a page prints.

#include "tests/pdf/native/ShellCommand.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace ghostscriptinkcoverage {

using Coverage = std::array<double, 4>;

// options go before the file ("-dUseTrimBox"); an empty table when Ghostscript failed.
inline std::vector<Coverage> PageCoverages(const std::string& file,
                                           const std::string& options = std::string()) {
    std::string output;
    if (shellcommand::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=inkcov -r72 " + options +
                                     " -sOutputFile=- '" + file + "' 2>/dev/null",
                                 &output) != 0)
        return {};
    std::vector<Coverage> pages;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Coverage c{};
        std::string space;
        if (words >> c[0] >> c[1] >> c[2] >> c[3] >> space && space == "CMYK")
            pages.push_back(c);
    }
    return pages;
}

// 0 no ink, 1 black only, 2 cyan, magenta or yellow.
inline int ColorType(const Coverage& c) {
    if (c[0] > 0 || c[1] > 0 || c[2] > 0)
        return 2;
    return c[3] > 0 ? 1 : 0;
}

} // namespace ghostscriptinkcoverage
