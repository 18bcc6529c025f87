// The blend-mode and transfer-function checks over the corpus files that name blend modes or
// TR2: per page, what the blend-mode check reports against what pikepdf finds in force and
// reachable; per file, whether the transfer checks report anything against whether pikepdf
// finds TR or TR2 in a graphics-state dictionary of the pages. Damaged files end the run of a
// hook with an exception the visitor's handler takes, never a crash.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckTransfer.h"

#include "core/streams/GException.h"
#include "tests/CorpusShard.h"
#include "tests/visitors/conformance/ConformanceFixture.h"
#include "tests/visitors/conformance/CorpusProbeAnswers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govconformancecorpustest {

using conformancefixture::Entries;
using conformancefixture::EntryOf;

class ConformanceCorpusTest : public runlistfixture::RunListTest {
protected:
    // What blend_probe.py prints about each of the files, per page and (in the mode "transfer")
    // for the whole file: the first half of the answers per page, the second for the file.
    static std::vector<std::string> Probes(const std::vector<std::string>& files) {
        std::vector<corpusprobeanswers::Ask> asks;
        for (const std::string& file : files)
            asks.push_back({file, {}});
        for (const std::string& file : files)
            asks.push_back({file, {"transfer"}});
        return corpusprobeanswers::Answers(
            QZV_SOURCE_DIR "/tests/visitors/conformance/blend_probe.py", asks);
    }

    // The corpus files whose bytes name a blend mode or TR2.
    static std::vector<std::string> Candidates() {
        std::vector<std::string> found;
        for (const std::string& file : testtools::SmallCorpusPdfs(4 << 20)) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            const std::string text = bytes.str();
            if (text.find("/BM") != std::string::npos || text.find("/TR2") != std::string::npos)
                found.push_back(file);
        }
        return found;
    }

    // The check's instances, per page and (last) on the document, after a run over the file.
    template <class Check>
    std::vector<int> RunCheck(const Check& check, GODocument& document) {
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        Check* run = EntryOf<Check>(entries);
        if (!run)
            return {};
        GOVSelect* select = run->GetSelectVisitor();
        bool selected = false;
        try {
            selected = select && select->SelectOnLeaveDocument(&document);
        } catch (const GException&) {
            selected = false;
        }
        {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            document.PushSelection(selected);
            run->LeaveDocument(&document);
            document.Pop();
        }
        std::vector<int> counts = PageInstances(document, run->GetRecordConfiguration());
        int total = Instances(document, run->GetRecordConfiguration());
        for (int count : counts)
            total -= count;
        counts.push_back(total);
        return counts;
    }
};

TEST_F(ConformanceCorpusTest, BlendModeAndTransferChecksAgreeWithPikepdfOverTheCorpus) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    int judged = 0;
    int transferFiles = 0;
    const std::vector<std::string> files = Candidates();
    const std::vector<std::string> probes = Probes(files);
    for (size_t k = 0; k < files.size(); ++k) {
        const std::string& file = files[k];
        SCOPED_TRACE(file);
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            document->GetPageCount();
        } catch (const GException&) {
            continue;
        }
        std::istringstream pages(probes[k]);
        std::vector<int> inForce;
        std::vector<int> reachable;
        for (int count = 0, found = 0; pages >> count >> found;) {
            inForce.push_back(count);
            reachable.push_back(found);
        }
        if (int32_t(inForce.size()) != document->GetPageCount())
            continue;
        GOVCheckBlendModes blend;
        blend.SetSeverity(GrDefaultLogging::kWarning);
        const std::vector<int> reported = RunCheck(blend, *document);
        ASSERT_EQ(reported.size(), inForce.size() + 1);
        for (size_t page = 0; page < inForce.size(); ++page) {
            SCOPED_TRACE(page);
            if (inForce[page] > 0) {
                EXPECT_GT(reported[page], 0);
            }
            if (reachable[page] == 0) {
                EXPECT_EQ(reported[page], 0);
            }
        }
        EXPECT_EQ(reported.back(), 0);
        ++judged;
        int any = 0;
        int nonDefault = 0;
        std::istringstream flags(probes[files.size() + k]);
        if (!(flags >> any >> nonDefault))
            continue;
        ++transferFiles;
        const struct {
            int32_t variant;
            int expected;
        } variants[] = {{GOVCheckTransfer::kAllTransfers, any},
                        {GOVCheckTransfer::kNonDefaultTransfers, nonDefault}};
        for (const auto& v : variants) {
            SCOPED_TRACE(v.variant);
            GOVCheckTransfer check(v.variant);
            check.SetSeverity(GrDefaultLogging::kWarning);
            int total = 0;
            for (int count : RunCheck(check, *document))
                total += count;
            EXPECT_EQ(total > 0, v.expected != 0);
        }
    }
    if (corpusshard::SumOverShards(judged, transferFiles)) {
        EXPECT_GT(judged, 0);
        EXPECT_GT(transferFiles, 0);
    }
}

} // namespace govconformancecorpustest
