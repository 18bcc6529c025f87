// Every page size of the corpus as the same-size check measures it (the media box as displayed,
// in portrait form) against pikepdf's reading of the page dictionaries, and the pages the check
// reports against those the rule finds in pikepdf's sizes.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/document/GOVCheckPagesSameSize.h"

#include "core/geometry/GPositionSupport.h"
#include "core/streams/GException.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace govpagesizecorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

constexpr off_t kMaxFileSize = 2 << 20;

struct ProbeSize {
    bool known = false;
    double width = 0;
    double height = 0;
};

// pikepdf's sizes of every file's pages; a file that did not open has no entry.
std::map<std::string, std::vector<ProbeSize>> ProbeSizes(const std::vector<std::string>& files) {
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/visitors/document/page_size_probe.py";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string output;
    shellcommand::RunCommand(command + " 2>/dev/null", &output);
    std::map<std::string, std::vector<ProbeSize>> sizes;
    std::istringstream lines(output);
    std::string line, current;
    bool opened = false;
    while (std::getline(lines, line)) {
        if (line.rfind("# ", 0) == 0) {
            current = line.substr(2);
            opened = true;
            continue;
        }
        if (line == "error") {
            opened = false;
            continue;
        }
        if (!opened)
            continue;
        ProbeSize size;
        std::istringstream numbers(line);
        size.known = line != "none" && bool(numbers >> size.width >> size.height);
        sizes[current].push_back(size);
    }
    return sizes;
}

// The pages the rule reports: the first page with a size sets it (a size of 0 by 0 does not),
// and a page whose width or height differs from it by more than a point is reported.
std::vector<int> ExpectedReports(const std::vector<ProbeSize>& sizes) {
    std::vector<int> reported;
    double width = 0, height = 0;
    for (const ProbeSize& size : sizes) {
        if (std::fabs(width) <= 1.6e-5 && std::fabs(height) <= 1.6e-5) {
            width = size.width;
            height = size.height;
            reported.push_back(0);
            continue;
        }
        reported.push_back(
            std::fabs(size.width - width) > 1 || std::fabs(size.height - height) > 1 ? 1 : 0);
    }
    return reported;
}

class PageSizeCorpusTest : public runlistfixture::RunListTest {};

TEST_F(PageSizeCorpusTest, SizesAndReportsAgreeWithPikepdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const std::vector<std::string> files = testtools::SmallCorpusPdfs(kMaxFileSize);
    const auto probed = ProbeSizes(files);
    int compared = 0;
    for (const std::string& file : files) {
        const auto found = probed.find(file);
        if (found == probed.end())
            continue;
        const std::vector<ProbeSize>& sizes = found->second;
        bool allKnown = !sizes.empty();
        for (const ProbeSize& size : sizes)
            allKnown = allKnown && size.known;
        if (!allKnown)
            continue;
        std::unique_ptr<GODocument> document;
        std::vector<GSharedObject<GOPage>> pages;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            if (document->GetPageCount() != int32_t(sizes.size()))
                continue;
            for (int32_t i = 0; i < document->GetPageCount(); ++i)
                pages.push_back(document->GetPage(i));
        } catch (const GException&) {
            // A file this reader repairs or refuses differently is not the check's to judge.
            continue;
        }
        SCOPED_TRACE(file);
        bool sameSizes = true;
        for (size_t i = 0; i < pages.size(); ++i) {
            GRectBase<double> box;
            try {
                box =
                    ToPortrait(pages[i]->GetBox(GOPage::kMediaBox, true, GOPage::kPageMatrixSpace));
            } catch (const GException& e) {
                ADD_FAILURE() << "page " << i + 1 << " fails with " << e.GetErrorId();
                sameSizes = false;
                break;
            }
            sameSizes = sameSizes && std::fabs(box.Width() - sizes[i].width) < 0.01 &&
                        std::fabs(box.Height() - sizes[i].height) < 0.01;
            EXPECT_NEAR(box.Width(), sizes[i].width, 0.01) << "page " << i + 1;
            EXPECT_NEAR(box.Height(), sizes[i].height, 0.01) << "page " << i + 1;
        }
        if (!sameSizes)
            continue;
        GOVCheckPagesSameSize check(GOPage::kMediaBox);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(document.get()));
            for (const GSharedObject<GOPage>& page : pages) {
                page->PushSelection(true);
                page->Process(check);
            }
        }
        EXPECT_EQ(PageInstances(*document, check.GetRecordConfiguration()), ExpectedReports(sizes));
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

} // namespace govpagesizecorpustest
