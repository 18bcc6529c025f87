#pragma once

// What pdfinfo -box says of the pages of a file, for tests that compare page geometry with it.
// pdfinfo runs under a time limit: it loops forever on a few damaged files.

#include "core/geometry/GRectBase.h"
#include "tests/ReferenceCache.h"

#include <sstream>
#include <string>
#include <vector>

namespace pdfinfopages {

struct PdfinfoPage {
    // Box codes 1 MediaBox to 5 BleedBox; index 0 unused.
    GRectBase<double> boxes[6];
    int rotation = 0;
    bool seen = false;
};

// The command that asks pdfinfo -box of every page of a file: pdfinfo stops at the file's last
// page, so one answer serves whatever count a test takes the file to have (and a test that only
// reads the "Pages:" line, which pdfinfo prints as it does without -box).
constexpr int kPdfinfoLastPage = 1000000;

inline std::string PdfinfoBoxesCommand(const std::string& file, int pages = kPdfinfoLastPage) {
    return "timeout 30 prlimit --cpu=5 pdfinfo -f 1 -l " +
           std::to_string(pages > kPdfinfoLastPage ? pages : kPdfinfoLastPage) + " -box '" + file +
           "' 2>/dev/null";
}

// One entry per page 1 to pages; false when pdfinfo fails. The page count pdfinfo gives goes to
// count when asked.
inline bool ReadPdfinfoPages(const std::string& file, int pages, std::vector<PdfinfoPage>& out,
                             int* count = nullptr) {
    out.assign(static_cast<size_t>(pages > 0 ? pages : 0), PdfinfoPage());
    if (pages <= 0)
        return true;
    std::string output;
    // Both page-geometry corpus tests ask it of every file: the answer is kept (a time-out for
    // the rest of the process).
    // The slowest real answer takes pdfinfo under a CPU second; a file it loops on is stopped at
    // 5 CPU seconds, however busy the machine is, and that end is kept.
    if (referencecache::RunRemembered(PdfinfoBoxesCommand(file, pages), {file}, "pdfinfo -v",
                                      &output) != 0)
        return false;
    std::istringstream in(output);
    const char* const names[] = {"", "MediaBox:", "CropBox:", "ArtBox:", "TrimBox:", "BleedBox:"};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, what;
        int page = 0;
        if (!(words >> first))
            continue;
        if (first == "Pages:") {
            if (count != nullptr)
                words >> *count;
            continue;
        }
        if (first != "Page" || !(words >> page >> what) || page < 1 || page > pages)
            continue;
        PdfinfoPage& p = out[static_cast<size_t>(page - 1)];
        if (what == "rot:")
            words >> p.rotation;
        for (int code = 1; code <= 5; ++code) {
            if (what == names[code]) {
                GRectBase<double>& r = p.boxes[code];
                words >> r.mX0 >> r.mY0 >> r.mX1 >> r.mY1;
                p.seen = true;
            }
        }
    }
    return true;
}

} // namespace pdfinfopages
