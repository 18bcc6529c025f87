#pragma once

// What pdfminer reads from every published CMap, for the CMap reader's and the CMap walk's
// tests: each takes its part of one answer.

#include "tests/ReferenceCache.h"
#include "tests/fonts/PublishedCMaps.h"

#include <map>
#include <string>
#include <vector>

namespace fonttest {

// The output of tests/fonts/published_cmaps_reference.py (at most 40 samples of each kind) over
// the files, empty when it failed. The answer is kept in the reference cache, so the files are
// parsed once for both tests.
inline std::string PdfminerCMapReadings(const std::vector<std::string>& files) {
    const std::string script = QZV_SOURCE_DIR "/tests/fonts/published_cmaps_reference.py";
    std::string command =
        "/usr/bin/python3 '" + script + "' '" + std::string(kPublishedCMaps) + "' 40";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string readings;
    const int status = referencecache::Run(
        command, {script, QZV_SOURCE_DIR "/tests/fonts/cmap_reference.py", kPublishedCMaps},
        "/usr/bin/python3 -c 'import pdfminer; print(pdfminer.__version__)'", &readings);
    return status == 0 ? readings : std::string();
}

// Splits the readings into each file's "FILE" line and samples (appended to samples) and the
// pairs that follow its "PAIRS" line (pairs[path]); stops at the first part of another form.
inline void SplitCMapReadings(const std::string& readings, std::string* samples,
                              std::map<std::string, std::string>* pairs) {
    size_t at = 0;
    while (readings.compare(at, 5, "FILE ") == 0) {
        const size_t end = readings.find('\n', at);
        const size_t marker = end == std::string::npos ? end : readings.find("\nPAIRS\n", end);
        if (marker == std::string::npos)
            return;
        const size_t first = marker + 7;
        const size_t next = readings.find("\nFILE ", marker + 6);
        const size_t last = next == std::string::npos ? readings.size() : next + 1;
        if (samples)
            samples->append(readings, at, marker + 1 - at);
        if (pairs)
            (*pairs)[readings.substr(at + 5, end - at - 5)] = readings.substr(first, last - first);
        at = last;
    }
}

} // namespace fonttest
