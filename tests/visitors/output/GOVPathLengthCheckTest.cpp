// The check of the path length run as an action of a list over a page pikepdf wrote: the paths
// and clip paths it reports against the nodes a Python count of the operators pikepdf parses
// finds, the node counts it files, its record, settings and report constant.
#include "visitors/output/GOVCheckPathLength.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueNumber.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVSelectByPathLength.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govpathlengthchecktest {

class PathLengthCheckTest : public pikepdfrunlisttest::PikepdfRunListTest<PathLengthCheckTest> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_color_plate_fixtures.py"));
    }

    // The nodes of each painted path and clip path, from the operator count.
    static std::vector<int> CountedNodes() {
        std::istringstream lines(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/document/count_page_elements.py --paths '" +
                                       Fixture("paths.pdf") + "'"));
        std::vector<int> nodes;
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string kind, subPath;
            int total = 0;
            words >> kind;
            while (words >> subPath)
                total += std::stoi(subPath.substr(0, subPath.find(':')));
            nodes.push_back(total);
        }
        return nodes;
    }

    // The instances and the node counts filed (each once) after the check's run entries.
    std::pair<int, std::set<int>> Reported(GOVCheckPathLength& check) {
        GODocument document(pikepdffixtures::PathOf(Fixture("paths.pdf")));
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        GOVCheckPathLength* run = runlistfixture::EntryOf<GOVCheckPathLength>(entries);
        EXPECT_NE(run, nullptr);
        if (!run)
            return {-1, {}};
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        EXPECT_NE(configuration, nullptr);
        std::set<int> nodes;
        for (const GrValueRef& value : Values(document, configuration, "NumNodes"))
            nodes.insert(int(static_cast<const GrValueNumber*>(value.Get())->GetValue()));
        const GrValue* reference =
            configuration->GetConstants()->GetValue(GName("ReferenceNumNodes"));
        EXPECT_TRUE(reference && reference->Equals(GrValueNumber(check.GetNumNodes())));
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4301123);
        return {Instances(document, configuration), nodes};
    }
};

TEST_F(PathLengthCheckTest, PathsAndClipPathsOverTheLimitAreReportedWithTheirNodes) {
    const std::vector<int> counted = CountedNodes();
    // A rectangle counts four, a closing segment nothing; the clip path is counted on its own.
    ASSERT_EQ(counted, (std::vector<int>{4, 4, 8, 3, 4, 5, 1001}));
    for (int32_t limit : {0, 2, 3, 4, 5, 7, 8, 1000, 1001}) {
        SCOPED_TRACE(limit);
        int over = 0;
        std::set<int> nodes;
        for (int n : counted)
            if (n > limit) {
                ++over;
                nodes.insert(n);
            }
        GOVCheckPathLength check(limit);
        EXPECT_EQ(Reported(check), std::make_pair(over, nodes));
    }
}

TEST_F(PathLengthCheckTest, LoadedAndReadLimitsRebuildTheCandidate) {
    GOVCheckPathLength check(1000);
    const auto* select = dynamic_cast<const GOVSelectByPathLength*>(check.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetCompareOperator(), 6);
    EXPECT_EQ(select->GetCompareValue(), 1000);
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVCheckPathLength(4).WriteSettings(record);
    int32_t stored = 0;
    EXPECT_TRUE(record.ReadLong(GOVCheckPathLength::kNumNodesTag, stored));
    EXPECT_EQ(stored, 4);
    check.ReadSettings(record);
    EXPECT_EQ(check.GetNumNodes(), 4);
    EXPECT_EQ(*GetValueAs<int32_t>(check.GetSetting(GBuffer("NumNodes")).Get()), 4);
    // The record's limit reaches the run: the two rectangles, m c l l l and the polyline.
    EXPECT_EQ(Reported(check), std::make_pair(3, std::set<int>{5, 8, 1001}));
    // A record without the tag keeps the limit.
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    check.ReadSettings(empty);
    EXPECT_EQ(check.GetNumNodes(), 4);
    // A limit of another type is not taken.
    check.SetSetting(GBuffer("NumNodes"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(2)));
    check.LoadSettings();
    EXPECT_EQ(check.GetNumNodes(), 4);
    GString text;
    check.GetName(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Check maximum path length");
    check.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Check maximum path length");
    EXPECT_EQ(check.GetID(), 1123);
    EXPECT_EQ(check.GetFlags(), 0x4000u);
    EXPECT_EQ(check.GetVersion(), 1);
}

} // namespace govpathlengthchecktest
