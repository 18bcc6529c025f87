#pragma once

// The independent tools that tests compare our results with (qpdf, zlib-flate, djpeg, jbig2dec,
// openssl, python3, ...). Under the project's test command, which sets QZV_REQUIRE_TOOLS, a
// missing tool fails the test: a comparison that quietly skips leaves the code it judges
// untested on exactly the machines that lack the tool. Run by hand without the variable, such a
// test is skipped and says which tool it needs.

#include "tests/CorpusShard.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace testtools {

inline bool ToolAvailable(const std::string& tool) {
    const std::string probe = "command -v '" + tool + "' >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// The tools of the list that cannot be run, separated by blanks; empty when all can.
inline std::string MissingTools(std::initializer_list<const char*> tools) {
    std::string missing;
    for (const char* tool : tools) {
        if (!ToolAvailable(tool))
            missing += (missing.empty() ? "" : " ") + std::string(tool);
    }
    return missing;
}

inline bool ToolsRequired() {
    const char* value = std::getenv("QZV_REQUIRE_TOOLS");
    return value && *value && std::string(value) != "0";
}

// For a comparison that is one step of a larger test: true when the tools can be run; when they
// cannot, the step is left out, and under the test command the test fails.
inline bool CanCompareWith(std::initializer_list<const char*> tools) {
    const std::string missing = MissingTools(tools);
    if (!missing.empty() && ToolsRequired())
        ADD_FAILURE() << "needs " << missing << " (scripts/install-deps installs it)";
    return missing.empty();
}

// The folder of real files the corpus tests read: the one the environment variable
// QZV_CORPUS_DIR names when it is set and not empty, else the one the build compiled in
// (../shared/corpus beside the source tree).
inline std::string CorpusDir() {
    const char* value = std::getenv("QZV_CORPUS_DIR");
    if (value && *value)
        return value;
#ifdef QZV_CORPUS_DIR
    return QZV_CORPUS_DIR;
#else
    return std::string();
#endif
}

// A file or folder of the corpus, by its path inside it ("qpdf/minimal.pdf").
inline std::string CorpusPath(const std::string& inside) {
    return CorpusDir() + "/" + inside;
}

inline bool CorpusPresent() {
    struct stat status {};
    const std::string folder = CorpusDir();
    return !folder.empty() && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The PDFs of the corpus folders pdfjs and qpdf up to the size, sorted by path; the
// decompression bombs, whose images take the independent tools minutes to refuse, are left out;
// in a corpus shard, the shard's share of them (tests/CorpusShard.h).
inline std::vector<std::string> SmallCorpusPdfs(off_t maxSize) {
    std::vector<std::string> files;
    for (const char* folder : {"pdfjs", "qpdf"}) {
        const std::string dir = CorpusPath(folder);
        DIR* listing = opendir(dir.c_str());
        if (!listing)
            continue;
        while (dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".pdf") != 0 ||
                name.find("bomb") != std::string::npos)
                continue;
            const std::string path = dir + "/" + name;
            struct stat status {};
            if (::stat(path.c_str(), &status) == 0 && status.st_size <= maxSize)
                files.push_back(path);
        }
        closedir(listing);
    }
    std::sort(files.begin(), files.end());
    corpusshard::KeepShare(files);
    return files;
}

} // namespace testtools

// Skips the current test when the corpus folder is not there, with one line that names the
// folder looked for: a clone without the corpus runs every other test and lists these as
// skipped. Like GTEST_SKIP it returns from the enclosing void function.
#define QZV_NEED_CORPUS()                                                                          \
    do {                                                                                           \
        if (!::testtools::CorpusPresent())                                                         \
            GTEST_SKIP() << "no corpus folder at " << ::testtools::CorpusDir()                     \
                         << " (set QZV_CORPUS_DIR to read another)";                               \
    } while (0)

// Fails (under the test command) or skips the current test when something the machine should
// provide is missing. Like GTEST_SKIP and FAIL it returns from the enclosing void function.
#define QZV_NEED(ready, what)                                                                      \
    do {                                                                                           \
        if (!(ready)) {                                                                            \
            if (::testtools::ToolsRequired())                                                      \
                FAIL() << "needs " << (what) << " (scripts/install-deps provides it)";             \
            GTEST_SKIP() << "needs " << (what);                                                    \
        }                                                                                          \
    } while (0)

// The same for independent tools, named as they are run.
#define QZV_NEED_TOOLS(...)                                                                        \
    do {                                                                                           \
        const std::string qzvMissingTools_ = ::testtools::MissingTools({__VA_ARGS__});             \
        QZV_NEED(qzvMissingTools_.empty(), qzvMissingTools_);                                      \
    } while (0)
