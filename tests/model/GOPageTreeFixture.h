#pragma once

// Model documents over the page-tree fixtures that pikepdf writes (make_page_fixtures.py), with
// the model started for each test and qpdf and pdfinfo at hand as the independent readers.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pagetreetest {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;

// The object numbers of the pages in the order qpdf finds them.
inline std::vector<int> QpdfPageObjects(const std::string& file) {
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=pages '" + file + "' | " + kPython +
            " -c \"import json,sys; print(' '.join(p['object'].split()[0] for p in "
            "json.load(sys.stdin)['pages']))\"",
        &output);
    std::istringstream in(output);
    std::vector<int> numbers;
    for (int n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

inline int QpdfPageCount(const std::string& file) {
    std::string output;
    if (shellcommand::RunCommand("qpdf --show-npages '" + file + "' 2>/dev/null", &output) != 0)
        return -1;
    return std::atoi(output.c_str());
}

inline bool QpdfChecks(const std::string& file, std::string& output) {
    return shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output) == 0;
}

class PageTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        QZV_NEED_TOOLS("qpdf", "pdfinfo", kPython);
        pikepdffixtures::WriteFixtures("tests/model/make_page_fixtures.py", mFolder);
    }
    void TearDown() override { GOLibraryShutdown(); }

    std::string Fixture(const std::string& name) const { return mFolder->Path(name); }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

} // namespace pagetreetest
