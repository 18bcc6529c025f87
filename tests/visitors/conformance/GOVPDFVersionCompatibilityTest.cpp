// The PDF version check against a reference version or Acrobat release, the check and the fix
// of the major version a standard needs, over files pikepdf writes with the versions and ADBE
// extension levels of the cases; fixed files read back with qpdf's JSON and pdfinfo, checked by
// qpdf and rendered alike by pdftoppm. Also their records, settings and stored versions.
#include "visitors/conformance/GOVChangePDFVersionForPDFX.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/visitors/conformance/OutputIntentRunFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVSelectByPDFVersion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpdfversioncompatibilitytest {

using outputintentrun::Entries;
using outputintentrun::EntryOf;
using pikepdffixtures::PathOf;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class PDFVersionCompatibilityTest : public outputintentrun::OutputIntentRunTest {
protected:
    void SetUp() override {
        OutputIntentRunTest::SetUp();
        // A fatal failure inside NeedFixtures only leaves that helper, so the macro passes it on:
        // SetUp returns and googletest skips the test body instead of running it over files that
        // were not made.
        ASSERT_NO_FATAL_FAILURE(
            NeedFixtures("tests/visitors/conformance/make_pdf_version_compat_fixtures.py"));
    }

    // Whether the check, run over the file, reported the document (its own record).
    template <class Check>
    bool Reports(Check check, const std::string& file) {
        // The check arrives as a copy, so a test can configure one check and pass it for several
        // files in turn, as the settings test below does.
        GODocument document(PathOf(Fixture(file)));
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        check.CreateSharedState();
        RunAction(check, document, entries, pages);
        // The result is read from the entry the run made, not from the check passed in. ASSERT
        // macros need a function returning void, so a missing entry is recorded as a plain failure
        // and followed by an early return before the pointer is used.
        Check* run = EntryOf<Check>(entries);
        EXPECT_NE(run, nullptr);
        if (!run)
            return false;
        // The finding concerns the file as a whole, so it is counted at the document: no instance
        // or one. The violation mark must agree, set with one instance and clear with none.
        const int instances = DocumentInstances(document, run->GetRecordConfiguration());
        EXPECT_LE(instances, 1);
        EXPECT_EQ(run->IsViolated(), instances == 1);
        return instances == 1;
    }

    static std::string VersionKeys(const std::string& file) {
        // The script prints one line of four fields parted by blanks: header version, catalog
        // Version, ADBE extension level and the version pdfinfo shows, with a dash where there is
        // none. The quotes keep a path with spaces one argument.
        return Script("pdf_version_keys.py", "'" + file + "'");
    }
};

TEST_F(PDFVersionCompatibilityTest, VersionCheckReportsWhatFailsTheRelation) {
    struct Case {
        // The reference release. Some codes name a PDF version and others an Acrobat release: 13
        // is PDF 1.7 at whatever extension level, 14 is Acrobat 8.0, 20 is PDF 1.7 without
        // extensions.
        int32_t code;
        // The relation the document's version must have to the reference: 1 below, 2 at most, 3
        // equal, 4 not equal, 5 at least, 6 above. The check reports when it does not hold.
        int32_t comparison;
        const char* file;
        bool reported;
    };
    // ext-3.pdf passes "at most" for code 13, where the level is ignored, but fails it for code
    // 14, where level 3 lies above a reference without extensions. ext-8.pdf fails "above" for
    // code 19, so level 8 does not count as later than Acrobat X.
    const Case cases[] = {
        // The defaults: PDF 1.3 or older.
        {7, 2, "v14.pdf", true},
        {7, 2, "v13.pdf", false},
        // Acrobat 8.0 is 1.7 without extensions; PDF 1.7 ignores the level.
        {14, 2, "ext-3.pdf", true},
        {14, 2, "v17.pdf", false},
        {13, 2, "ext-3.pdf", false},
        {13, 2, "v17.pdf", false},
        {20, 3, "v17.pdf", false},
        {20, 3, "ext-1.pdf", true},
        // Acrobat 9.1 is 1.7 at level 5 or 6.
        {18, 3, "ext-5.pdf", false},
        {18, 3, "ext-6.pdf", false},
        {18, 3, "ext-3.pdf", true},
        {18, 3, "ext-8.pdf", true},
        // At least PDF 2.0; above Acrobat X; not PDF 1.4.
        {15, 5, "v17.pdf", true},
        {15, 5, "v20.pdf", false},
        {19, 6, "ext-8.pdf", true},
        {19, 1, "v20.pdf", true},
        {8, 4, "v14.pdf", true},
        {8, 4, "v13.pdf", false},
        // An operator outside 1 to 6 compares nothing.
        {7, 9, "v20.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.comparison) + " " + c.file);
        EXPECT_EQ(Reports(GOVCheckPDFVersion(c.code, c.comparison), c.file), c.reported);
    }
}

TEST_F(PDFVersionCompatibilityTest, VersionCheckRecordShowsTheNegatedRelationAndItsLabels) {
    struct Case {
        int32_t code;
        int32_t comparison;
        // The report shows the relation the document was found to have, the opposite of the one
        // asked for: at most (2) shows as above (6), equal (3) as not equal (4), below (1) as at
        // least (5).
        int32_t shownComparator;
        int32_t versionType;
        int32_t reference;
    };
    const Case cases[] = {
        {7, 2, 6, 4300536, 4300539},
        {17, 3, 4, 4300532, 4300602},
        {25, 5, 1, 4300536, 4300610},
        // No label: neither constant.
        {30, 1, 5, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GOVCheckPDFVersion check(c.code, c.comparison);
        check.SetSeverity(GrDefaultLogging::kWarning);
        // No document is run here: the configuration is prepared from the check's own settings,
        // and its constants are read straight from it.
        check.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = check.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4301011);
        const auto* comparator =
            dynamic_cast<const GrValueComparator*>(Constant(configuration, "Comparator"));
        ASSERT_NE(comparator, nullptr);
        EXPECT_EQ(comparator->GetCode(), c.shownComparator);
        const auto* type =
            dynamic_cast<const GrValueStringID*>(Constant(configuration, "VersionType"));
        const auto* reference =
            dynamic_cast<const GrValueStringID*>(Constant(configuration, "ReferenceVersion"));
        // A constant that is absent or is no string id leaves the cast null and compares as -1,
        // which is what code 30 expects.
        EXPECT_EQ(type ? type->GetID() : -1, c.versionType);
        EXPECT_EQ(reference ? reference->GetID() : -1, c.reference);
    }
}

TEST_F(PDFVersionCompatibilityTest, VersionCheckSelectsWithTheNegatedOperator) {
    // Indexed by the operator less one. The selection must pick documents that break the relation,
    // so it holds the negation: 2 (at most) gives negated[1] = 6 (above), and 5 (at least) gives
    // negated[4] = 1 (below).
    const int32_t negated[] = {5, 6, 4, 3, 1, 2};
    for (int32_t comparison = 1; comparison <= 6; ++comparison) {
        SCOPED_TRACE(comparison);
        GOVCheckPDFVersion check(17, comparison);
        const auto* select = dynamic_cast<const GOVSelectByPDFVersion*>(check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetCode(), 17);
        EXPECT_EQ(select->GetOperator(), negated[comparison - 1]);
        // A clone carries a selection of its own with the same reference.
        std::unique_ptr<GOVisitorBase> clone(check.Clone());
        // Clone returns the base type, which is cast down to reach GetSelectVisitor. The selection
        // belongs to the clone, so this pointer is good only while the unique_ptr above holds the
        // clone.
        const auto* cloned = dynamic_cast<const GOVSelectByPDFVersion*>(
            static_cast<GOVCheckPDFVersion*>(clone.get())->GetSelectVisitor());
        ASSERT_NE(cloned, nullptr);
        EXPECT_NE(cloned, select);
        EXPECT_EQ(cloned->GetOperator(), negated[comparison - 1]);
    }
}

TEST_F(PDFVersionCompatibilityTest, VersionCheckDescriptionNamesTheRelease) {
    struct Case {
        int32_t code;
        const char* description;
    };
    const Case cases[] = {
        {1, "Check compatibility with Acrobat 2.1"},
        {7, "Check compatibility with PDF version 1.3"},
        {19, "Check compatibility with Acrobat X"},
        {20, "Check compatibility with PDF version 1.7 (No Adobe Extensions)"},
        {25, "Check compatibility with PDF version 1.7 (Adobe Extension 8)"},
        {0, "Check PDF/Acrobat compatibility"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GString description;
        // The text names the reference and not the relation, so one operator serves for the whole
        // table. Code 0 names no release and gives the general text.
        GOVCheckPDFVersion(c.code, 2).GetDescription(description);
        EXPECT_EQ(Utf8(description), c.description);
    }
}

TEST_F(PDFVersionCompatibilityTest, VersionCheckRecordsNameTheOldestReaderAndReadOldCodes) {
    struct Case {
        int32_t code;
        int32_t recordVersion;
    };
    // The second number is the version stamped on the record. It does not simply grow with the
    // code: 19 and 21 give 6, while 20 between them gives 1, as does 26. A new code needs a case
    // of its own rather than a guess from its neighbours.
    const Case cases[] = {{1, 2},  {8, 2},  {9, 3},  {10, 3}, {11, 4}, {12, 4}, {13, 5},
                          {14, 6}, {19, 6}, {20, 1}, {21, 6}, {25, 6}, {26, 1}};
    // Declared before the records, whose dictionaries are created in it, so that it is destroyed
    // after them.
    GADoc doc(GAMakeInMemoryDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVCheckPDFVersion(c.code, 5).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.recordVersion);
        // The reader starts from a code and an operator that no case stores, so a match below can
        // only come from the record.
        GOVCheckPDFVersion read(7, 2);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetCode(), c.code);
        EXPECT_EQ(read.GetOperator(), 5);
        const auto* select = dynamic_cast<const GOVSelectByPDFVersion*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetCode(), c.code);
        // The record keeps the operator as asked for, 5 (at least); the selection rebuilt on
        // reading holds its negation, 1 (below).
        EXPECT_EQ(select->GetOperator(), 1);
    }
    // A version-5 record knew code 14 as PDF 1.7; written again it names version 5.
    const GOTaggedRecord old(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Written tag by tag because WriteSettings stamps code 14 with version 6. The version decides
    // how the code is read: under 6 the loop above got 14 back, under 5 the same number comes back
    // as 13.
    old.WriteLong(GOVCheckPDFVersion::kCodeTag, 14);
    old.WriteLong(GOVCheckPDFVersion::kOperatorTag, 2);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{5});
    GOVCheckPDFVersion read(7, 2);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetCode(), 13);
    const GOTaggedRecord again(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    read.WriteSettings(again);
    GTable<int32_t> versions;
    ASSERT_TRUE(again.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 5);
    // Absent tags read as 0.
    GOVCheckPDFVersion empty(7, 2);
    // Reading succeeds on an empty record too, and the zeros replace the 7 and 2 given to the
    // constructor instead of leaving them in place.
    ASSERT_TRUE(empty.ReadSettings(
        GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false)));
    EXPECT_EQ(empty.GetCode(), 0);
    EXPECT_EQ(empty.GetOperator(), 0);
}

TEST_F(PDFVersionCompatibilityTest, VersionCheckSettingsTakeLongsAndTheSelectionFollows) {
    GOVCheckPDFVersion check(7, 2);
    // A value of another kind is left alone.
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(13.0)));
    check.SetSetting(GBuffer("Operator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    // The Version given so far is a double, not an int32_t, so loading leaves the code at 7, while
    // the int32_t Operator takes effect.
    check.LoadSettings();
    EXPECT_EQ(check.GetCode(), 7);
    EXPECT_EQ(check.GetOperator(), 3);
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(13)));
    check.LoadSettings();
    EXPECT_EQ(check.GetCode(), 13);
    // The run compares with the settings just loaded: PDF 1.7 is exactly 1.7.
    EXPECT_FALSE(Reports(check, "v17.pdf"));
    // v14.pdf would be reported with the old code 7 as well, since 1.4 is neither at most nor
    // exactly 1.3. It is v17.pdf passing just before that shows the selection was rebuilt for code
    // 13.
    EXPECT_TRUE(Reports(check, "v14.pdf"));
}

TEST_F(PDFVersionCompatibilityTest, CompatibilityCheckWantsTheStandardsMajorVersion) {
    struct Case {
        int32_t code;
        const char* file;
        bool reported;
    };
    // Codes 8 to 10 want major version 2 and code 7 wants 1. v20cat17.pdf fails for both: for 7
    // the version in force, 2.0, is too high; for 8 that version is right, but the catalog Version
    // disagrees with the header.
    const Case cases[] = {
        {8, "v20.pdf", false}, {8, "v17.pdf", true},      {8, "v20cat17.pdf", true},
        {9, "v17.pdf", true},  {10, "v20.pdf", false},    {7, "v17.pdf", false},
        {7, "v20.pdf", true},  {7, "v20cat17.pdf", true}, {7, "ext-3.pdf", false},
        {4, "v13.pdf", false}, {6, "v20.pdf", false},     {11, "v17.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.file);
        EXPECT_EQ(Reports(GOVCheckPDFXCompatibilityWithPDFVersion(c.code), c.file), c.reported);
    }
}

TEST_F(PDFVersionCompatibilityTest, CompatibilityVisitorsTakeTheirIdsAndStandardFromTheCode) {
    struct Case {
        int32_t code;
        int32_t checkID;
        int32_t fixID;
        int32_t standard;
        const char* checkName;
        const char* fixName;
    };
    // Ids and names come in two sets: 8 and 3 take the PDF/X-6 set, 7 and 6 the PDF/A-2 set. Codes
    // 3 and 6 thus get a name, but no label for their standard.
    const Case cases[] = {
        {8, 4958, 4969, 4312950, "Check version compatibility with PDF/X-6",
         "Fix version compatibility with PDF/X-6"},
        {7, 4959, 4973, 4309563, "Check version compatibility with PDF/A-2",
         "Fix version compatibility with PDF/A-2"},
        {6, 4959, 4973, -1, "Check version compatibility with PDF/A-2",
         "Fix version compatibility with PDF/A-2"},
        {3, 4958, 4969, -1, "Check version compatibility with PDF/X-6",
         "Fix version compatibility with PDF/X-6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GOVCheckPDFXCompatibilityWithPDFVersion check(c.code);
        GOVChangePDFVersionForPDFX fix(c.code);
        EXPECT_EQ(check.GetID(), c.checkID);
        EXPECT_EQ(fix.GetID(), c.fixID);
        EXPECT_EQ(check.GetFlags(), 0xE3FE0000u);
        EXPECT_EQ(fix.GetFlags(), 0xE3FE0000u);
        GString name;
        check.GetName(name);
        EXPECT_EQ(Utf8(name), c.checkName);
        // The same string is filled again, so GetName has to replace its contents; appending would
        // leave the check's name in front.
        fix.GetName(name);
        EXPECT_EQ(Utf8(name), c.fixName);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRecordConfiguration();
        ASSERT_NE(check.GetRecordConfiguration(), nullptr);
        EXPECT_EQ(check.GetRecordConfiguration()->GetContext()->GetMessageID(), 4313510);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        fix.PrepareRecordConfiguration();
        ASSERT_NE(fix.GetChangedConfiguration(), nullptr);
        ASSERT_NE(fix.GetFormatConfiguration(), nullptr);
        EXPECT_EQ(fix.GetChangedConfiguration()->GetContext()->GetMessageID(), 4313650);
        EXPECT_EQ(fix.GetFormatConfiguration()->GetContext()->GetMessageID(), 4313651);
        for (const GrRecordConfiguration* configuration :
             {check.GetRecordConfiguration(), fix.GetChangedConfiguration(),
              fix.GetFormatConfiguration()}) {
            const auto* standard =
                dynamic_cast<const GrValueStringID*>(Constant(configuration, "PDFXVersion"));
            // Unlike the labels of the version check, this constant is present even for a code
            // without a label; it then holds the id -1.
            ASSERT_NE(standard, nullptr);
            EXPECT_EQ(standard->GetID(), c.standard);
        }
    }
}

TEST_F(PDFVersionCompatibilityTest, CompatibilityRecordsStoreTheCodeAndKeepTheId) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVCheckPDFXCompatibilityWithPDFVersion(7).WriteSettings(record);
    int32_t stored = -1;
    ASSERT_TRUE(record.ReadLong(GOVCheckPDFXCompatibilityWithPDFVersion::kVersionCodeTag, stored));
    EXPECT_EQ(stored, 7);
    GOVCheckPDFXCompatibilityWithPDFVersion check(8);
    ASSERT_TRUE(check.ReadSettings(record));
    EXPECT_EQ(check.GetVersionCode(), 7);
    // Reading changes the code but not the id, which was settled by the constructor: a check built
    // with 7 would have 4959, while this one, built with 8, keeps 4958.
    EXPECT_EQ(check.GetID(), 4958);
    // The selection now wants PDF 1.x.
    EXPECT_FALSE(Reports(check, "v17.pdf"));
    EXPECT_TRUE(Reports(check, "v20.pdf"));
    GOVChangePDFVersionForPDFX fix(8);
    // The fix reads the record the check wrote, so both must keep the code under the same tag.
    ASSERT_TRUE(fix.ReadSettings(record));
    EXPECT_EQ(fix.GetVersionCode(), 7);
    EXPECT_EQ(fix.GetID(), 4969);
    // Absent, the code reads as 0.
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    ASSERT_TRUE(fix.ReadSettings(empty));
    EXPECT_EQ(fix.GetVersionCode(), 0);
}

TEST_F(PDFVersionCompatibilityTest, FixSetsTheVersionTheStandardAllows) {
    struct Case {
        int32_t code;
        const char* file;
        // Instances of the changed record (major and minor, one each) and of the format record.
        int changed;
        int format;
        int32_t major;
        int32_t minor;
        // What qpdf's JSON and pdfinfo read of the saved file: the header version, the ADBE
        // extension level, pdfinfo's version. A catalog Version, if any, must be the header's.
        const char* readBack;
    };
    // A changed version counts twice, for major and minor. v14ext.pdf is already in the 1.x range
    // code 7 allows, so its version stays at 1.4; only its extension entry goes, which counts once
    // as format.
    const Case cases[] = {
        {7, "v20.pdf", 2, 0, 1, 7, "1.7 - 1.7"},
        {7, "v14ext.pdf", 0, 1, 0, 0, "1.4 - 1.4"},
        {7, "v14.pdf", 0, 0, 0, 0, "1.4 - 1.4"},
        {8, "v17.pdf", 2, 0, 2, 0, "2.0 - 2.0"},
        {8, "ext-3.pdf", 2, 0, 2, 0, "2.0 - 2.0"},
        {9, "v13.pdf", 2, 0, 2, 0, "2.0 - 2.0"},
        {8, "v20.pdf", 0, 0, 0, 0, "2.0 - 2.0"},
        // Below PDF/X-6 and PDF/A-1 nothing is asked for.
        {4, "ext-3.pdf", 0, 0, 0, 0, "1.7 3 1.7"},
        {6, "v20.pdf", 0, 0, 0, 0, "2.0 - 2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.file);
        // Cases with the same input, such as the three over v20.pdf, share one output path. Each
        // is read back within its own turn, before a later case writes there.
        const std::string output = Fixture(std::string("fixed-") + c.file);
        {
            // The inner block ends the document and all that refers to it before the outside tools
            // open the saved file.
            GODocument document(PathOf(Fixture(c.file)));
            Entries entries;
            std::vector<GSharedObject<GOPage>> pages;
            GOVChangePDFVersionForPDFX fix(c.code);
            RunAction(fix, document, entries, pages);
            GOVChangePDFVersionForPDFX* run = EntryOf<GOVChangePDFVersionForPDFX>(entries);
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(DocumentInstances(document, run->GetChangedConfiguration()), c.changed);
            EXPECT_EQ(DocumentInstances(document, run->GetFormatConfiguration()), c.format);
            const std::vector<GrValueRef> majors =
                Values(document, run->GetChangedConfiguration(), "PDFVersionMajor");
            const std::vector<GrValueRef> minors =
                Values(document, run->GetChangedConfiguration(), "PDFVersionMinor");
            // Both vectors are indexed below, so their sizes must be settled by a fatal check. The
            // two instances of a change carry one value each, hence one major and one minor.
            ASSERT_EQ(majors.size(), c.changed > 0 ? 1u : 0u);
            ASSERT_EQ(minors.size(), majors.size());
            if (!majors.empty()) {
                const auto* major = dynamic_cast<const GrValueNumber*>(majors[0].Get());
                const auto* minor = dynamic_cast<const GrValueNumber*>(minors[0].Get());
                ASSERT_NE(major, nullptr);
                ASSERT_NE(minor, nullptr);
                EXPECT_EQ(major->GetValue(), c.major);
                EXPECT_EQ(minor->GetValue(), c.minor);
            }
            pages.clear();
            const GADocSaveParams params(PathOf(output), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        Shell("qpdf --check '" + output + "'");
        std::istringstream keys(VersionKeys(output));
        std::string header, catalog, level, shown;
        // Extraction splits on blanks, so the dashes for absent entries matter: an empty field
        // would shift the later ones. The catalog Version is left out of the joined text, as it
        // may be absent or equal to the header.
        keys >> header >> catalog >> level >> shown;
        EXPECT_EQ(header + " " + level + " " + shown, c.readBack);
        EXPECT_TRUE(catalog == "-" || catalog == header) << catalog;
        EXPECT_TRUE(RendersAlike(Fixture(c.file), output));
    }
}

TEST_F(PDFVersionCompatibilityTest, FixMakesTheCatalogVersionAgree) {
    // Header 2.0 and catalog Version 1.7: the version in force stays 2.0 for PDF/X-6, but its
    // form is mended (the format record), so that the compatibility check passes the saved file.
    const std::string output = Fixture("fixed-cat-v20cat17.pdf");
    {
        GODocument document(PathOf(Fixture("v20cat17.pdf")));
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        GOVChangePDFVersionForPDFX fix(8);
        RunAction(fix, document, entries, pages);
        GOVChangePDFVersionForPDFX* run = EntryOf<GOVChangePDFVersionForPDFX>(entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(DocumentInstances(document, run->GetChangedConfiguration()), 0);
        EXPECT_EQ(DocumentInstances(document, run->GetFormatConfiguration()), 1);
        pages.clear();
        const GADocSaveParams params(PathOf(output), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
    }
    Shell("qpdf --check '" + output + "'");
    // The script's line is compared whole, with its line break. Both outcomes mend the file: the
    // catalog Version is dropped, or it is raised to the header's 2.0.
    const std::string keys = VersionKeys(output);
    EXPECT_TRUE(keys == "2.0 - - 2.0\n" || keys == "2.0 2.0 - 2.0\n") << keys;
    // Reports resolves names through Fixture, so it takes the bare name and not the path in
    // output.
    EXPECT_FALSE(Reports(GOVCheckPDFXCompatibilityWithPDFVersion(8), "fixed-cat-v20cat17.pdf"));
}

} // namespace govpdfversioncompatibilitytest
