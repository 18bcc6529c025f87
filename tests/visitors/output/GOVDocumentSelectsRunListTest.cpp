#include "model/GODocument.h"
#include "report/database/GrDefaultLogging.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVInfoValueComparison.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"
#include "visitors/document/GOVSelectByDocEncryption.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/document/GOVSelectByDocPermissions.h"
#include "visitors/document/GOVSelectDocumentFlags.h"
#include "visitors/framework/GOVCheck.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"
#include "visitors/output/GOVSelectPDFX4XMPPrefixes.h"
#include "visitors/output/GOVSelectXMPFileIdentifiers.h"
#include "visitors/structure/GOVCheckBinding.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVCheckMetaData.h"
#include "visitors/structure/GOVSelectByBinding.h"
#include "visitors/structure/GOVSelectJavascript.h"
#include "visitors/structure/GOVSelectMetaData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentselectsrunlisttest {

// The selects that decide on the whole document, run as an action list runs them: behind a
// select-all and followed by an AND, each entry walking the document, its pages and the
// document's leave. The document stays selected only when the select answers the same on
// leaving the document as on visiting it.
class DocumentSelectsRunListTest
    : public pikepdfrunlisttest::PikepdfRunListTest<DocumentSelectsRunListTest> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_document_select_fixtures.py"));
    }

    // Whether the document is selected after [select all, the action, AND].
    bool SelectedAfterRun(const GOVisitorBase& action, const char* file) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        entries.emplace_back(new GOVSelectOperator(GOVSelectOperator::kAnd));
        Run(entries, document);
        return document.IsSelected();
    }

    // The document-level instances of the check, logging as a warning, after its run entries.
    int InstancesAfterRun(GOVisitorBase& check, const char* file) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        GOVCheck* run = runlistfixture::EntryOf<GOVCheck>(entries);
        EXPECT_NE(run, nullptr);
        return run ? Instances(document, run->GetRecordConfiguration()) : -1;
    }
};

TEST_F(DocumentSelectsRunListTest, EveryDocumentSelectKeepsItsAnswerThroughTheLeave) {
    using Make = std::function<GOVisitorBase*()>;
    struct Case {
        const char* name;
        Make make;
        // Whether the plain and the marked fixture are selected (see the fixture script).
        bool plain;
        bool marked;
    };
    const Case kCases[] = {
        {"info title equals Report",
         [] {
             return new GOVSelectByDocInfo(1, GOVInfoValueComparison::kEquals,
                                           GString::FromStdString("Report", GUtf8EncodingGet()),
                                           true, GOVInfoValueComparison::kInfo, false);
         },
         false, true},
        // Neither file is encrypted: printing is granted to both.
        {"printing granted, denial expected",
         [] { return new GOVSelectByDocPermissions(1, false); }, true, true},
        {"printing granted, grant expected", [] { return new GOVSelectByDocPermissions(1, true); },
         false, false},
        {"linearized",
         [] { return new GOVSelectDocumentFlags(GOVSelectDocumentFlags::kFastWebView, false); },
         false, true},
        {"not linearized",
         [] { return new GOVSelectDocumentFlags(GOVSelectDocumentFlags::kFastWebView, true); },
         true, false},
        // Condition 2 (true) read from the Info dictionary (2).
        {"trapped true in Info", [] { return new GOVSelectByTrappedFlag(2, 2); }, false, true},
        {"Info and XMP titles disagree",
         [] { return new GOVSelectMetadataConsistent(false, 2, false); }, false, true},
        {"Dublin Core under another prefix", [] { return new GOVSelectPDFX4XMPPrefixes(); }, false,
         true},
        {"XMP file identifiers missing", [] { return new GOVSelectXMPFileIdentifiers(); }, true,
         false},
        {"right-to-left binding", [] { return new GOVSelectByBinding(GODocument::kRightToLeft); },
         false, true},
        {"left-to-right binding", [] { return new GOVSelectByBinding(GODocument::kLeftToRight); },
         true, false},
        {"document JavaScript", [] { return new GOVSelectJavascript(); }, false, true},
        {"bookmarks", [] { return new GOVSelectMetaData(GOVSelectMetaData::kBookmarks); }, false,
         true},
        // Both fixtures have binary bytes and no encryption (type 0).
        {"binary data",
         [] { return new GOVSelectByDocDataFormat(GOVSelectByDocDataFormat::kBinary); }, true,
         true},
        {"unencrypted", [] { return new GOVSelectByDocEncryption(0, GBuffer(), true); }, true,
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> select(c.make());
        EXPECT_EQ(SelectedAfterRun(*select, "plain.pdf"), c.plain);
        EXPECT_EQ(SelectedAfterRun(*select, "marked.pdf"), c.marked);
    }
}

// The checks behind such selects report through the same run path.
TEST_F(DocumentSelectsRunListTest, ChecksBehindDocumentSelectsReport) {
    using Make = std::function<GOVisitorBase*()>;
    struct Case {
        const char* name;
        Make make;
        int plain;
        int marked;
    };
    const Case kCases[] = {
        {"binding", [] { return new GOVCheckBinding(GODocument::kRightToLeft); }, 0, 1},
        {"JavaScript", [] { return new GOVCheckJavascript(); }, 0, 1},
        {"bookmarks", [] { return new GOVCheckMetaData(GOVSelectMetaData::kBookmarks); }, 0, 1},
        {"printing allowed", [] { return new GOVCheckDocPermissions(1, false); }, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> check(c.make());
        EXPECT_EQ(InstancesAfterRun(*check, "plain.pdf"), c.plain);
        EXPECT_EQ(InstancesAfterRun(*check, "marked.pdf"), c.marked);
    }
}

} // namespace govdocumentselectsrunlisttest
