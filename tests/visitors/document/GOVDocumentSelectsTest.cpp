#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBool.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GAVCheckModernCompression.h"
#include "visitors/document/GAVDetectUsedExtGState.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/document/GOVCheckModernCompression.h"
#include "visitors/document/GOVSelectByPDFXCompatibilityWithPDFVersion.h"
#include "visitors/document/GOVSelectContentCompression.h"
#include "visitors/document/GOVSelectModernCompression.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentselectstest {

class GOVDocumentSelectsTest : public documentrun::DocumentRunTest {};

TEST(GOVDocumentSelectsLevelsTest, FiltersEachLevelAllows) {
    struct Case {
        int32_t level;
        // Kind codes 0 to 9.
        const char* allowed;
    };
    const Case kCases[] = {
        {0, "1111101000"},
        {3, "1111101000"},
        {4, "1111101110"},
        {5, "1111101110"},
        {6, "1111101100"},
        {7, "1111101110"},
        {8, "1111101110"},
        {9, "1111101110"},
        // PDF/X-6n and any other code: the modern set.
        {10, "0111100111"},
        {-1, "0111100111"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.level);
        const GAVCheckModernCompression check(c.level);
        for (int32_t kind = 0; kind < 10; ++kind)
            EXPECT_EQ(check.IsAllowed(kind), c.allowed[kind] == '1') << kind;
    }
}

TEST_F(GOVDocumentSelectsTest, ModernCompressionOfTheFixtures) {
    struct Case {
        const char* fixture;
        bool foundCounted;
        bool foundIgnored;
    };
    const Case kCases[] = {
        // The unfiltered metadata stream never counts.
        {"flate_only.pdf", false, false},
        {"plain_ascii.pdf", true, false},
        // ASCIIHex is outdated, whether uncompressed streams count or not.
        {"metadata_lzw.pdf", true, true},
        {"ascii85_flate.pdf", false, false},
        {"lzw.pdf", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        GODocument document(structurefixtures::PathOf(Fixture(c.fixture)));
        GOVSelectModernCompression counted(false);
        EXPECT_EQ(counted.SelectOnLeaveDocument(&document), c.foundCounted);
        GOVSelectModernCompression ignored(true);
        EXPECT_EQ(ignored.SelectOnLeaveDocument(&document), c.foundIgnored);
    }
    // With none allowed required, an ASCII85 layer over LZW is acceptable.
    GODocument document(structurefixtures::PathOf(Fixture("lzw.pdf")));
    GAVCheckModernCompression strict(true, true);
    GADeepProcessingStrategy strategy;
    document.GetPDFDoc().GetRoot().GetStream(GName("Layered")).Process(strict, strategy);
    EXPECT_FALSE(strict.Found());
    GAVCheckModernCompression loose(true, false);
    GADeepProcessingStrategy again;
    document.GetPDFDoc().GetRoot().GetStream(GName("Layered")).Process(loose, again);
    EXPECT_TRUE(loose.Found());
}

// In a run list the check sees its select's answer when the run visits the document and when it
// leaves it, where it reports: once for each fixture with an outdated or a missing filter.
TEST_F(GOVDocumentSelectsTest, ModernCompressionCheckInARunListReportsTheSelectedFixtures) {
    struct Case {
        const char* fixture;
        int instances;
    };
    const Case kCases[] = {
        {"flate_only.pdf", 0}, {"plain_ascii.pdf", 1}, {"ascii85_flate.pdf", 0}, {"lzw.pdf", 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        GOVCheckModernCompression check(false);
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        GODocument document(structurefixtures::PathOf(Fixture(c.fixture)));
        runlistfixture::RunOverPages(entries, document);
        int instances = 0;
        for (const auto& entry : entries)
            if (entry->GetRecordConfiguration() && entry->GetID() == check.GetID())
                instances += InstancesOf(document, *entry);
        EXPECT_EQ(instances, c.instances);
    }
}

TEST_F(GOVDocumentSelectsTest, OptimalCompressionCheckPublishesItsFlag) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        GOVCheckModernCompression check(ignore);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = check.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4301012);
        const GrValue* flag = configuration->GetConstants()->GetValue(GName("IgnoreNonCompressed"));
        ASSERT_NE(flag, nullptr);
        EXPECT_TRUE(flag->Equals(*GrValueBool::Get(ignore)));
        // The check reports what its select found.
        GODocument document(structurefixtures::PathOf(Fixture("plain_ascii.pdf")));
        check.CreateSharedState();
        check.EndOfDocument(&document);
        EXPECT_TRUE(check.IsViolated());
    }
}

TEST_F(GOVDocumentSelectsTest, ContentCompressionByPage) {
    GODocument document(structurefixtures::PathOf(Fixture("content_compression.pdf")));
    ASSERT_EQ(document.GetPageCount(), 4);
    // Flate; unfiltered; an array with an LZW part; an array of ASCII85 over Flate.
    const bool kSelected[] = {false, true, true, false};
    GOVSelectContentCompression select;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(select.SelectPage(document.GetPage(i).Get()), kSelected[i]) << i;
}

// The line widths of the graphics states the detector reports.
class LineWidths : public GAVDetectUsedExtGState::Callback {
public:
    void Found(const GADict& state) override {
        const GAObject width = state.Get(GName("LW"));
        if (width.GetType() == GAObjectImp::kNumber)
            ++mFound[GANumber(width).GetInt()];
    }
    std::map<int32_t, int> mFound;
};

TEST_F(GOVDocumentSelectsTest, GraphicsStatesInUse) {
    GODocument document(structurefixtures::PathOf(Fixture("extgstate.pdf")));
    LineWidths widths;
    GAVDetectUsedExtGState detector(widths);
    RunDeepWalk(detector, document.GetPDFDoc());
    // Listed in the page resources, typed ExtGState, of a shading pattern, in an appearance's
    // resources; the dictionary that is only held under another key is not one.
    EXPECT_EQ(widths.mFound.count(2), 1u);
    EXPECT_EQ(widths.mFound.count(3), 1u);
    EXPECT_EQ(widths.mFound.count(4), 1u);
    EXPECT_EQ(widths.mFound.count(5), 1u);
    EXPECT_EQ(widths.mFound.count(6), 0u);
}

// Counts dictionaries and ends the walk with the given exception after the second.
class ThrowingVisitor : public GAVisitor {
public:
    explicit ThrowingVisitor(bool abort) : mAbort(abort) {}
    void VisitDict(const GADict&) override {
        if (++mCount == 2) {
            if (mAbort)
                throw GAbortException();
            throw GSimpleException(GException::kGeneral);
        }
    }
    int mCount = 0;

private:
    bool mAbort;
};

TEST_F(GOVDocumentSelectsTest, DeepWalkEndsQuietlyOnAbortOnly) {
    GODocument document(structurefixtures::PathOf(Fixture("walk_shared.pdf")));
    ThrowingVisitor aborted(true);
    EXPECT_NO_THROW(RunDeepWalk(aborted, document.GetPDFDoc()));
    EXPECT_EQ(aborted.mCount, 2);
    ThrowingVisitor failed(false);
    EXPECT_THROW(RunDeepWalk(failed, document.GetPDFDoc()), GException);
}

TEST_F(GOVDocumentSelectsTest, VersionCompatibilityWithTheLevels) {
    struct Case {
        const char* fixture;
        // Selected for the codes 0 to 10.
        const char* selected;
    };
    const Case kCases[] = {
        {"v17.pdf", "00000000111"},
        {"v20.pdf", "00000001000"},
        {"v20_catalog17.pdf", "00000001111"},
        {"v14_catalog20.pdf", "00000001111"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        GODocument document(structurefixtures::PathOf(Fixture(c.fixture)));
        for (int32_t code = 0; code <= 10; ++code) {
            GOVSelectByPDFXCompatibilityWithPDFVersion select(code);
            EXPECT_EQ(select.GetID(), code == 6 || code == 7 ? 4960 : 4957);
            EXPECT_EQ(select.SelectDocument(&document), c.selected[code] == '1') << code;
        }
    }
}

} // namespace govdocumentselectstest
