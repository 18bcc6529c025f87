#pragma once

// Fixture files written by pikepdf, a writer other than ours, into a scratch folder.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace pikepdffixtures {

// The system's interpreter, which has the python3-pikepdf package.
constexpr const char* kPython = "/usr/bin/python3";

inline GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Runs the generator (a path below the source tree) with a new scratch folder as its argument;
// skips the test without pikepdf. Call it from SetUp through ASSERT_NO_FATAL_FAILURE.
inline void WriteFixtures(const char* generator, std::unique_ptr<scratch::ScratchFolder>& folder) {
    std::string output;
    // Asked once per process: every fixture of a suite needs the same answer.
    static const bool available =
        shellcommand::RunCommand(std::string(kPython) + " -c 'import pikepdf' 2>&1", &output) == 0;
    QZV_NEED(available, "python3-pikepdf");
    folder = std::make_unique<scratch::ScratchFolder>();
    ASSERT_EQ(shellcommand::RunCommand(std::string(kPython) + " " QZV_SOURCE_DIR "/" + generator +
                                           " '" + folder->Path() + "' 2>&1",
                                       &output),
              0)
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
