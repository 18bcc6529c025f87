#pragma once

// What every fuzz target shares: a check that stops the run on a broken promise, the start of
// the process-wide encodings, once, as the foundation's start-up would do, and a scratch folder
// of the process's own.

#include "core/encodings/GEncoding.h"
#include "core/encodings/GEncodingsLifecycle.h"
#include "core/platform/posix/GIcuPlatformEncodingFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Deals the bytes out to the fields in order, a NUL byte moving on to the next field; the last
// field takes the rest, NUL bytes included. Fields keep what they held before.
inline void SplitAtNulBytes(const uint8_t* data, size_t size,
                            std::initializer_list<std::string*> fields) {
    std::string* const* field = fields.begin();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && field + 1 != fields.end()) {
            ++field;
            continue;
        }
        (*field)->push_back(char(data[i]));
    }
}

// The encoding a target reads its text bytes in, picked by one input byte.
inline GEncoding* TextEncodingOfSelector(uint8_t selector) {
    switch (selector % 3) {
    case 1:
        return GUnicodeEncodingGet();
    case 2:
        return GWinAnsiEncodingGet();
    default:
        return GUtf8EncodingGet();
    }
}

inline void StartEncodingsOnce() {
    static const bool started = [] {
        GInstallDefaultPlatformEncodingFactory();
        GEncodingsStart();
        return true;
    }();
    (void)started;
}

namespace fuzzscratch {

inline std::string& Folder() {
    static std::string folder;
    return folder;
}

inline void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

// Called once: a new folder under TMPDIR (or /tmp), removed when the process exits.
inline std::string MakeFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qzv-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    Folder() = pattern;
    Check(std::atexit(RemoveFolder) == 0);
    return pattern;
}

} // namespace fuzzscratch

// Called once, before the PDF layer starts. Every scratch file of the process (inputs written to
// be opened by path, the layer's scratch document, the temporary files of documents opened) then
// lies in a folder of the process's own, which takes the place of the private temporary folder
// and goes when the process exits: a fuzzer never ends the layer, so nothing else would delete
// them. The removal is registered before the layer starts, so that it runs after whatever the
// layer's own statics do at exit.
inline void UseOwnScratchFolder() {
    Check(setenv("QZV_FOLDER_M2", fuzzscratch::MakeFolder().c_str(), 1) == 0);
}
