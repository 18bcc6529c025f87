#pragma once

// What the ink-mark tests share: the fixture files pikepdf writes, a run of one action through
// its run list as an action list runs it (saved and checked by qpdf), and the paths mutool
// traces on the result.

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace markstest {

inline void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "mutool", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/marks/make_marks_fixtures.py", sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

inline std::string RunTool(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << output;
    return output;
}

// One path as mutool trace reports it.
struct TracedPath {
    std::string kind;
    double width = 0;
    std::string space;
    std::string color;
    // x, y, x, y, ...
    std::vector<double> points;
};

inline std::vector<TracedPath> TracePaths(const std::string& file) {
    const std::string output =
        RunTool(std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/visitors/marks/trace_marks.py '" + file + "'");
    std::vector<TracedPath> paths;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t bar = line.find(" | ");
        if (bar == std::string::npos)
            continue;
        TracedPath path;
        std::istringstream head(line.substr(0, bar));
        head >> path.kind >> path.width >> path.space >> path.color;
        std::istringstream points(line.substr(bar + 3));
        double v = 0;
        while (points >> v)
            path.points.push_back(v);
        paths.push_back(path);
    }
    return paths;
}

class MarksRunTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    using RecordOf = std::function<GrRecordConfiguration*(GOVisitorBase&)>;

    // Runs the action over the fixture through its run list and saves the result into the
    // scratch folder under out; answers the instances of the action's record (its own unless
    // record names another).
    int RunAndSave(const GOVisitorBase& action, const std::string& in, const std::string& out,
                   const RecordOf& record = nullptr) {
        int instances = 0;
        {
            GODocument document(pikepdffixtures::PathOf(mFolder + "/" + in));
            runlistfixture::Entries entries;
            runlistfixture::Expand({&action}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            for (auto& entry : entries)
                if (entry->GetID() == action.GetID())
                    instances = Instances(document, record ? record(*entry)
                                                           : entry->GetRecordConfiguration());
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(Out(out)));
            document.Save(nullptr);
        }
        RunTool("qpdf --check '" + Out(out) + "'");
        return instances;
    }

    std::string Out(const std::string& name) const { return mOut.Path() + "/" + name; }

    std::string mFolder;
    scratch::ScratchFolder mOut;
};

} // namespace markstest
