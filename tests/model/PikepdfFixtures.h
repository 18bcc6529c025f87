#pragma once

// Fixture files written by pikepdf, a writer other than ours, into a scratch folder.
//
// What a generator writes is an independent tool's answer too: it depends on the generator, the
// scripts and data of the test tree it may read beside it (modules it imports, ICC profiles,
// fonts of its own), and the installed packages (Python, pikepdf, fontTools, the fonts and tools
// it runs). The files are kept in the reference cache (tests/ReferenceCache.h) under those, and
// a later run gets copies of them instead of running the generator again. A generator whose
// files name the folder they were written into is run every time.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pikepdffixtures {

// The system's interpreter, which has the python3-pikepdf package.
constexpr const char* kPython = "/usr/bin/python3";

inline GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

namespace detail {

// Adds the names and contents of the files below folder (in name order) that a generator may
// read: everything but C++ sources and CMake lists.
inline bool AddSources(const std::string& folder, referencecache::detail::Digest& digest) {
    std::vector<std::string> names;
    if (!referencecache::detail::SortedNames(folder, names))
        return false;
    names.erase(std::remove(names.begin(), names.end(), "__pycache__"), names.end());
    const auto endsWith = [](const std::string& name, const char* end) {
        const size_t size = std::strlen(end);
        return name.size() >= size && name.compare(name.size() - size, size, end) == 0;
    };
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return false;
        if (S_ISDIR(info.st_mode)) {
            digest.Add(name + "/");
            if (!AddSources(path, digest))
                return false;
        } else if (!endsWith(name, ".cpp") && !endsWith(name, ".h") && !endsWith(name, ".pyc") &&
                   name != "CMakeLists.txt") {
            std::string bytes;
            if (!referencecache::detail::ReadAll(path, bytes))
                return false;
            digest.Add(name);
            digest.Add(bytes);
        }
    }
    return true;
}

// The digest of the test tree's scripts and data and of the resources, once per process; empty
// when one of them cannot be read.
inline const std::string& SourcesDigest() {
    static const std::string digest = [] {
        referencecache::detail::Digest sources;
        const bool read = AddSources(QZV_SOURCE_DIR "/tests", sources) &&
                          AddSources(QZV_SOURCE_DIR "/Resources", sources);
        return read ? sources.Hex() : std::string();
    }();
    return digest;
}

// The files and folders below folder, by path relative to it (folders end in "/"), packed as
// "<path>\0<size>\0<bytes>" one after the other; false when there is something else (a link),
// a file cannot be read, or a file names the folder (the files would not serve another folder).
inline bool Pack(const std::string& folder, const std::string& below, std::string& packed) {
    std::vector<std::string> names;
    if (!referencecache::detail::SortedNames(folder + below, names))
        return false;
    for (const std::string& name : names) {
        const std::string relative = below + "/" + name;
        struct stat info {};
        if (::lstat((folder + relative).c_str(), &info) != 0)
            return false;
        if (S_ISDIR(info.st_mode)) {
            packed += relative.substr(1) + "/";
            packed += '\0';
            packed += "0";
            packed += '\0';
            if (!Pack(folder, relative, packed))
                return false;
            continue;
        }
        std::string bytes;
        if (!S_ISREG(info.st_mode) || !referencecache::detail::ReadAll(folder + relative, bytes) ||
            bytes.find(folder) != std::string::npos)
            return false;
        packed += relative.substr(1);
        packed += '\0';
        packed += std::to_string(bytes.size());
        packed += '\0';
        packed += bytes;
    }
    return true;
}

// Writes the files Pack packed into folder; false when the packed bytes are not whole.
inline bool Unpack(const std::string& packed, const std::string& folder) {
    size_t at = 0;
    while (at < packed.size()) {
        const size_t nameEnd = packed.find('\0', at);
        const size_t sizeEnd =
            nameEnd == std::string::npos ? std::string::npos : packed.find('\0', nameEnd + 1);
        if (sizeEnd == std::string::npos || nameEnd == at)
            return false;
        const std::string name = packed.substr(at, nameEnd - at);
        const unsigned long long size = std::strtoull(packed.c_str() + nameEnd + 1, nullptr, 10);
        if (name.find("..") != std::string::npos || size > packed.size() - sizeEnd - 1)
            return false;
        const std::string path = folder + "/" + name;
        if (name.back() == '/') {
            if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        } else {
            scratch::WriteFile(path, packed.substr(sizeEnd + 1, size_t(size)));
        }
        at = sizeEnd + 1 + size_t(size);
    }
    return true;
}

} // namespace detail

// Runs the generator script (a path) with the empty folder as its argument, or copies into the
// folder the files an earlier run of the same generator wrote over the same sources and
// packages. The exit status of the generator (0 for copies), what it printed into output.
inline int WriteGeneratedFiles(const std::string& generator, const std::string& folder,
                               std::string& output) {
    output.clear();
    const std::string run = std::string(kPython) + " " + generator + " '" + folder + "' 2>&1";
    const std::string& sources = detail::SourcesDigest();
    // The generator's own path is taken out of the key: its contents count.
    const referencecache::detail::Entry entry =
        sources.empty() ? referencecache::detail::Entry{}
                        : referencecache::detail::EntryOf(
                              std::string(kPython) + " " + generator + " <folder> over " + sources,
                              {generator, "/var/lib/dpkg/status"}, "true");
    int status = 0;
    std::string packed;
    if (!entry.path.empty() && referencecache::detail::Kept(entry.path, status, packed) &&
        status == 0 && detail::Unpack(packed, folder))
        return 0;
    // Processes that ask for the same files at once (the shards of a suite) wait for the one
    // that writes them and copy its files, as referencecache::Run does for a tool's answer.
    std::optional<referencecache::detail::EntryLock> lock;
    if (!entry.path.empty()) {
        lock.emplace(entry.path);
        if (referencecache::detail::Kept(entry.path, status, packed) && status == 0 &&
            detail::Unpack(packed, folder))
            return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    status = shellcommand::RunCommand(run, &output);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    referencecache::detail::Log(entry.line.empty() ? run : entry.line, {generator}, took.count(),
                                status);
    // A run that wrote no file is kept too: its answer is that it has none to write.
    packed.clear();
    if (status == 0 && !entry.path.empty() && detail::Pack(folder, "", packed))
        referencecache::detail::Keep(run, entry.path, 0, packed);
    return status;
}

// Runs the generator (a path below the source tree) with a new scratch folder as its argument,
// or copies what an earlier run wrote (WriteGeneratedFiles); skips the test without pikepdf. Call
// it from SetUp through ASSERT_NO_FATAL_FAILURE.
inline void WriteFixtures(const char* generator, std::unique_ptr<scratch::ScratchFolder>& folder) {
    std::string output;
    // Asked once per process: every fixture of a suite needs the same answer.
    static const bool available =
        shellcommand::RunCommand(std::string(kPython) + " -c 'import pikepdf' 2>&1", &output) == 0;
    QZV_NEED(available, "python3-pikepdf");
    folder = std::make_unique<scratch::ScratchFolder>();
    ASSERT_EQ(
        WriteGeneratedFiles(QZV_SOURCE_DIR "/" + std::string(generator), folder->Path(), output), 0)
        << output;
}

// As WriteFixtures, for a suite whose tests only read the fixtures: the first test to ask writes
// them into shared (a static of the suite, reset in its TearDownTestSuite), the others find them
// there. shared stays empty when the test is skipped; the caller returns then.
inline void WriteFixturesOnce(const char* generator,
                              std::unique_ptr<scratch::ScratchFolder>& shared) {
    if (shared)
        return;
    std::unique_ptr<scratch::ScratchFolder> written;
    ASSERT_NO_FATAL_FAILURE(WriteFixtures(generator, written));
    shared = std::move(written);
}

} // namespace pikepdffixtures
