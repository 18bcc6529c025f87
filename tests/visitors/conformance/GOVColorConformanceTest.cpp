// The ICC profile version check, the check for objects in the output intent's very profile and
// the check for pre-separated pages, over files written by pikepdf; profile versions as exiftool
// reads the profiles.
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/output/ColorIntentFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/conformance/GOVCheckICCDiffOutputIntent.h"
#include "visitors/conformance/GOVCheckICCProfileVersion.h"
#include "visitors/conformance/GOVCheckSeparatedPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVSelectByOutputIntentCS.h"
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"
#include "visitors/output/GOVSelectSeparatedPage.h"
#include "visitors/services/GOPDFXSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcolorconformancetest {

using colorintentfixture::Entries;

// Fixture for checks run over generated PDF files. Run expands a check into entries, walks the
// document with them and returns the record count per page; CheckOf then finds the entry that did
// the work, so that a test can read its configurations. The caller owns both the entries and the
// document, because records are still looked up in them after Run returns.
class GOVColorConformanceTest : public colorintentfixture::ColorIntentTest {
protected:
    // Runs the check's expansion over the file; the entries stay for the records.
    std::vector<int> Run(const GOVisitorBase& check, const std::string& file, Entries& entries,
                         std::unique_ptr<GODocument>& document) {
        // The document is made in the caller's pointer, so it stays alive for the later calls of
        // Instances and PageInstances.
        document = std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Expand({&check}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Walk(entries, *document, pages);
        return PageInstances(*document, CheckOf(entries, check)->GetRecordConfiguration());
    }

    // The run's clone of the check.
    static GOVisitorBase* CheckOf(const Entries& entries, const GOVisitorBase& check) {
        // The list can hold other visitors beside the check, so both ID and kind have to match.
        // When nothing matches, the test is marked failed and the last entry is returned to keep
        // the result a valid reference target; this needs a list that is not empty.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            if (entry->GetID() == check.GetID() && entry->GetKind() == check.GetKind())
                return entry.get();
        ADD_FAILURE() << "no run entry of the check";
        return entries.back().get();
    }
};

// The page profiles of versions.pdf, in page order, as the fixture script names them.
const char* const kVersionProfiles[] = {"v210", "v220", "v230", "v239", "v240", "v420", "v500"};

// The fixture's patched headers read as their names say, to exiftool too.
TEST_F(GOVColorConformanceTest, TheVersionFixturesCarryTheirVersions) {
    QZV_NEED_TOOLS("exiftool");
    for (const char* name : kVersionProfiles) {
        SCOPED_TRACE(name);
        // With -s3 exiftool prints the bare value without a tag name, so the whole output can be
        // compared, its line end included.
        const std::string version =
            Shell("exiftool -s3 -ProfileVersion '" + Fixture(std::string(name) + ".icc") + "'");
        // The characters after the leading v are the three version parts: "v239" gives "2.3.9" and
        // a newline.
        const std::string expected = {name[1], '.', name[2], '.', name[3], '\n'};
        EXPECT_EQ(version, expected);
        EXPECT_EQ(
            Shell("exiftool -s3 -ColorSpaceData '" + Fixture(std::string(name) + ".icc") + "'"),
            "CMYK\n");
    }
}

TEST_F(GOVColorConformanceTest, ProfilesNewerThanTheLimitAreReported) {
    struct Case {
        int32_t major;
        int32_t minor;
        // A value of -1 in minor or bugFix means that the limit leaves this part out.
        int32_t bugFix;
        // Per page of versions.pdf, then the output-intent record (intents v240 and v420).
        std::vector<int> pages;
        // This is a count of records, not of profiles: both intents are newer than 2.3.0, yet one
        // record is expected.
        int intents;
        const char* constant;
    };
    // Newer is strict and looks only at the parts given. With 2.3.0 the page in 2.3.0 passes and
    // the one in 2.3.9 is reported; with 2.3 alone, 2.3.9 still counts as 2.3 and the first page
    // reported is 2.4.0. With 4 alone, 4.2.0 passes, so neither intent is reported and only the
    // 5.0.0 page remains.
    const Case cases[] = {
        {2, 3, 0, {0, 0, 0, 1, 1, 1, 1}, 1, "2.3.0"},
        {4, -1, -1, {0, 0, 0, 0, 0, 0, 1}, 0, "4"},
        {2, 3, -1, {0, 0, 0, 0, 1, 1, 1}, 1, "2.3"},
        {2, 2, 0, {0, 0, 1, 1, 1, 1, 1}, 1, "2.2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + "." +
                     std::to_string(c.bugFix));
        GOVCheckICCProfileVersion check(c.major, c.minor, c.bugFix);
        check.SetSeverity(GrDefaultLogging::kWarning);
        // The shared state is created before the expansion. Through it the violation found by the
        // run's clone can be read from the prototype further down.
        check.CreateSharedState();
        Entries entries;
        std::unique_ptr<GODocument> document;
        Run(check, "versions.pdf", entries, document);
        auto* run = dynamic_cast<GOVCheckICCProfileVersion*>(CheckOf(entries, check));
        ASSERT_NE(run, nullptr);
        // The counts returned by Run are not used here, since this check keeps two configurations,
        // one for page objects and one for output intents, each with its own message ID.
        EXPECT_EQ(PageInstances(*document, run->GetObjectsConfiguration()), c.pages);
        EXPECT_EQ(Instances(*document, run->GetIntentsConfiguration()), c.intents);
        EXPECT_EQ(run->IsViolated(), true);
        EXPECT_TRUE(check.IsViolated());
        // The text shows only the parts that were given: "2.3.0" keeps its zero, while 2.3 with -1
        // becomes "2.3".
        EXPECT_TRUE(run->VersionText() == GString(c.constant));
        const GrRecordConfiguration* objects = run->GetObjectsConfiguration();
        ASSERT_NE(objects, nullptr);
        EXPECT_EQ(objects->GetContext()->GetMessageID(), 4309966);
        EXPECT_EQ(run->GetIntentsConfiguration()->GetContext()->GetMessageID(), 4309967);
    }
}

TEST_F(GOVColorConformanceTest, VersionLimitsAreValidatedInOrder) {
    struct Case {
        int32_t major;
        int32_t minor;
        int32_t bugFix;
        const char* why;
    };
    // Major is tested before minor: 100.10.0 breaks both and gets the major message. A minor part
    // of 10 is already too large. For the bug fix -1 is allowed as left out but -2 is invalid, and
    // a bug fix without a minor part is refused as a missing minor revision. The %1 stays unfilled
    // in the returned text.
    const Case cases[] = {
        {2, 3, 0, nullptr},
        {4, -1, -1, nullptr},
        {0, 3, 0, "Line %1: Invalid ICC version (invalid major revision number)"},
        {100, 10, 0, "Line %1: Invalid ICC version (invalid major revision number)"},
        {2, 10, 0, "Line %1: Invalid ICC version (invalid minor revision number)"},
        {2, 3, -2, "Line %1: Invalid ICC version (invalid bug fix revision number)"},
        {2, -1, 0, "Line %1: Invalid ICC version (missing minor revision number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + "." +
                     std::to_string(c.bugFix));
        const GOVCheckICCProfileVersion check(c.major, c.minor, c.bugFix);
        GString why;
        EXPECT_EQ(check.Validate(why), c.why == nullptr);
        if (c.why) {
            EXPECT_TRUE(why == GString(c.why));
        }
    }
}

// Base of the record tests, which write settings to records in memory and read them back without
// opening a PDF file.
class GOVColorConformanceRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(GOVColorConformanceRecordsTest, VersionLimitsArePackedWhenTheyCanBe) {
    struct Case {
        int32_t major;
        int32_t minor;
        int32_t bugFix;
        int32_t version;
        int32_t tag1;
    };
    // A full version is packed into one number as decimal digits, one per hex digit: two for
    // major, one for minor, one for the bug fix, then four zeros. So 12.1.2 becomes 0x12120000,
    // not 0x0C120000. With a part left out, the record has version 2 instead, and the first tag
    // holds the plain major number.
    const Case cases[] = {
        {2, 3, 0, 1, 0x02300000}, {12, 1, 2, 1, 0x12120000}, {4, 2, 9, 1, 0x04290000},
        {2, 3, -1, 2, 2},         {4, -1, -1, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag1);
        GOVCheckICCProfileVersion written(c.major, c.minor, c.bugFix);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), std::vector<int32_t>{c.version});
        int32_t tag1 = 0;
        ASSERT_TRUE(record.ReadLong(GOVCheckICCProfileVersion::kMajorTag, tag1));
        EXPECT_EQ(tag1, c.tag1);
        // The minor tag appears only in version 2 records; in version 1 the minor part is inside
        // the packed number.
        EXPECT_EQ(record.Has(GOVCheckICCProfileVersion::kMinorTag), c.version == 2);
        // The reader starts at 9.9.9 so that parts left untouched show up. In particular, the
        // parts left out must come back as -1 and not remain 9.
        GOVCheckICCProfileVersion read(9, 9, 9);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetMajor(), c.major);
        EXPECT_EQ(read.GetMinor(), c.minor);
        EXPECT_EQ(read.GetBugFix(), c.bugFix);
    }
}

TEST_F(GOVColorConformanceRecordsTest, IntentProfileCheckRecordsKeepTheirVersions) {
    struct Case {
        bool fill;
        bool stroke;
        bool effective;
        int32_t version;
    };
    // The record takes the lowest version that can express the settings: 1 when fill and stroke
    // are both on and the effective intent is off, 2 when either of them is off, 3 as soon as the
    // effective intent is used, even with both on.
    const Case cases[] = {{true, true, false, 1},
                          {true, false, false, 2},
                          {false, false, false, 2},
                          {true, true, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const GOVCheckICCDiffOutputIntent written(c.fill, c.stroke, c.effective);
        const GOTaggedRecord record = NewRecord();
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), std::vector<int32_t>{c.version});
        EXPECT_EQ(record.Has(GOVCheckICCDiffOutputIntent::kCheckFillTag), c.version >= 2);
        EXPECT_EQ(record.Has(GOVCheckICCDiffOutputIntent::kEffectiveTag), c.version == 3);
        // The reader starts with the opposite of the first case. A version 1 record has neither of
        // the tags tested above, so reading it must actively set fill and stroke to true and the
        // effective intent to false.
        GOVCheckICCDiffOutputIntent read(false, false, true);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetCheckFill(), c.fill);
        EXPECT_EQ(read.GetCheckStroke(), c.stroke);
        EXPECT_EQ(read.UsesEffectiveOutputIntent(), c.effective);
        // The select is made again from what was read.
        const auto* select =
            dynamic_cast<const GOVSelectICCDiffOutputIntent*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetSelectFill(), c.fill);
        EXPECT_EQ(select->GetSelectStroke(), c.stroke);
        EXPECT_EQ(select->UsesEffectiveOutputIntent(), c.effective);
    }
}

// icc-objects.pdf: page 0 paints the intent's profile filled, Indexed over it, DeviceCMYK,
// another CMYK profile, the intent's profile stroked; page 1, with its own intent in the other
// profile, a square in each.
TEST_F(GOVColorConformanceTest, ObjectsInTheIntentsProfileAreReported) {
    struct Case {
        bool fill;
        bool stroke;
        bool effective;
        std::vector<int> pages;
        int32_t message;
    };
    // Of the five paintings on page 0, three count: the fill, the Indexed fill and the stroke.
    // DeviceCMYK and the other profile do not. Without fills only the stroke is left, and page 1
    // drops to 0. Page 1 has one square in each profile, so it gives 1 whichever of the two
    // intents is compared; the effective setting therefore shows in the message ID and not in the
    // counts.
    const Case cases[] = {
        {true, true, false, {3, 1}, 4310365},
        {false, true, false, {1, 0}, 4310365},
        {true, true, true, {3, 1}, 4310366},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke) +
                     std::to_string(c.effective));
        GOVCheckICCDiffOutputIntent check(c.fill, c.stroke, c.effective);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        Entries entries;
        std::unique_ptr<GODocument> document;
        EXPECT_EQ(Run(check, "icc-objects.pdf", entries, document), c.pages);
        EXPECT_TRUE(check.IsViolated());
        EXPECT_EQ(CheckOf(entries, check)->GetRecordConfiguration()->GetContext()->GetMessageID(),
                  c.message);
    }
}

// Settings loaded from a pane reach the select that finds the objects.
TEST_F(GOVColorConformanceTest, LoadedSettingsReachTheSelect) {
    GOVCheckICCDiffOutputIntent check(true, true, false);
    check.SetSetting(GBuffer("CheckFill"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    check.SetSetting(GBuffer("UseEffectiveOutputIntent"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // The stroke setting was not touched, so it must keep the true from the constructor after
    // loading. The select is fetched only after this call, to see it as the loaded settings leave
    // it.
    check.LoadSettings();
    const auto* select =
        dynamic_cast<const GOVSelectICCDiffOutputIntent*>(check.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->GetSelectFill());
    EXPECT_TRUE(select->GetSelectStroke());
    EXPECT_TRUE(select->UsesEffectiveOutputIntent());
    // No shared state is created for this run, as its result is read from the page counts and not
    // from the prototype's IsViolated.
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    std::unique_ptr<GODocument> document;
    // Only the stroked square of the intent's profile on page 0; page 1's fills are not looked at.
    EXPECT_EQ(Run(check, "icc-objects.pdf", entries, document), (std::vector<int>{1, 0}));
}

TEST_F(GOVColorConformanceTest, PreSeparatedPagesAreReported) {
    struct Case {
        const char* file;
        std::vector<int> pages;
    };
    // The first file mixes reported and unreported pages, which shows that the check decides page
    // by page; the second is a single page with nothing to report.
    const Case cases[] = {{"separated.pdf", {1, 0, 1, 0}}, {"intent-none.pdf", {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GOVCheckSeparatedPage check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        Entries entries;
        std::unique_ptr<GODocument> document;
        EXPECT_EQ(Run(check, c.file, entries, document), c.pages);
        // In this table the file with several pages is also the one with separated pages, so the
        // page count serves as the expected violation. A new case has to fit that rule or bring a
        // flag of its own.
        EXPECT_EQ(check.IsViolated(), c.pages.size() > 1);
        EXPECT_EQ(CheckOf(entries, check)->GetRecordConfiguration()->GetContext()->GetMessageID(),
                  4308524);
        ASSERT_NE(dynamic_cast<const GOVSelectSeparatedPage*>(check.GetSelectVisitor()), nullptr);
    }
}

// Version and colour kind of a profile as exiftool reads it.
struct ProfileFacts {
    // Zeros stand for a version that was not read, and they never compare as newer than the limit.
    int version[3] = {0, 0, 0};
    std::string space;
};

// The output intents of the corpus files, their embedded profiles extracted by pikepdf and read by
// exiftool: the version check reports a file when one of its profiles is newer than 2.1.0, and
// the selection by the intent's colour space picks a file by the kind of its one PDF/X profile.
TEST_F(GOVColorConformanceTest, CorpusIntentProfilesAgreeWithExiftool) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("exiftool");
    // The folder must outlive the loop that reads the listing, because exiftool opens the
    // extracted profiles there.
    scratch::ScratchFolder out;
    // The script prints one line per output intent: the file, the intent's subtype and the path of
    // the extracted profile, separated by tabs.
    std::istringstream listing(Shell(std::string(pikepdffixtures::kPython) +
                                     " " QZV_SOURCE_DIR
                                     "/tests/visitors/conformance/intent_profiles_probe.py '" +
                                     testtools::CorpusDir() + "' '" + out.Path() + "' 1048576"));
    struct Intent {
        std::string subtype;
        ProfileFacts facts;
        bool embedded = false;
    };
    std::map<std::string, std::vector<Intent>> files;
    for (std::string line; std::getline(listing, line);) {
        const size_t tab1 = line.find('\t');
        const size_t tab2 = line.find('\t', tab1 + 1);
        // Lines without two tabs are no intent lines and are skipped. If the first tab is missing,
        // the second search starts again at 0 and finds none either.
        if (tab1 == std::string::npos || tab2 == std::string::npos)
            continue;
        Intent intent;
        intent.subtype = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string profile = line.substr(tab2 + 1);
        // An empty third column is an intent without an embedded profile. It is still stored, so
        // that it counts among the file's PDF/X intents.
        if (!profile.empty()) {
            intent.embedded = true;
            std::istringstream facts(
                Shell("exiftool -s3 -ProfileVersion -ColorSpaceData '" + profile + "'"));
            char dot = 0;
            // The two values come on lines of their own, such as "2.1.0" and "CMYK". The dots are
            // read into a throwaway character, and the extraction of the space name drops any
            // padding, so "RGB " compares equal to "RGB" below.
            facts >> intent.facts.version[0] >> dot >> intent.facts.version[1] >> dot >>
                intent.facts.version[2] >> intent.facts.space;
        }
        files[line.substr(0, tab1)].push_back(intent);
    }
    int reported = 0;
    for (const auto& [file, intents] : files) {
        SCOPED_TRACE(file);
        bool tooNew = false;
        int pdfxIntents = 0;
        const Intent* pdfx = nullptr;
        for (const Intent& intent : intents) {
            const int* v = intent.facts.version;
            // This is the test's own comparison with 2.1.0, made independently of the check: 2.1.0
            // passes, while 2.1.1, 2.2.0 and 4.0.0 are too new. Intents without a profile cannot
            // make a file too new.
            tooNew = tooNew || (intent.embedded && (v[0] > 2 || (v[0] == 2 && v[1] > 1) ||
                                                    (v[0] == 2 && v[1] == 1 && v[2] > 0)));
            if (intent.subtype == "/GTS_PDFX") {
                ++pdfxIntents;
                // With several PDF/X intents this keeps the last one, but the pointer is used only
                // when the count is exactly 1.
                pdfx = &intent;
            }
        }
        GODocument document(pikepdffixtures::PathOf(file));
        GOVCheckICCProfileVersion check(2, 1, 0);
        check.SetSeverity(GrDefaultLogging::kWarning);
        // Here the check runs by itself, without expansion or clone. It therefore has to be
        // prepared by hand before processing, and its configuration is read from the same object
        // afterwards.
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        {
            // The document is made the current one for this block only, and the selection pushed
            // before processing is popped again before the scope ends.
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            document.PushSelection(true);
            document.Process(check);
            document.Pop();
        }
        // One record is expected per file, however many of its profiles are too new.
        EXPECT_EQ(Instances(document, check.GetIntentsConfiguration()), tooNew ? 1 : 0);
        reported += tooNew ? 1 : 0;
        // With no PDF/X intent, several of them or one without a profile, the listing gives no
        // single expected kind, so the selection is not tested for that file.
        if (pdfxIntents == 1 && pdfx->embedded) {
            // Any other colour space becomes 1, which is none of the kinds tried below, so all
            // three selections must then refuse the document.
            const int32_t kind = pdfx->facts.space == "CMYK"   ? 4
                                 : pdfx->facts.space == "RGB"  ? 5
                                 : pdfx->facts.space == "GRAY" ? 3
                                                               : 1;
            for (int32_t wanted : {3, 4, 5}) {
                GOVSelectByOutputIntentCS select(wanted, GOPDFXSupport::kPDFX4);
                EXPECT_EQ(select.SelectDocument(&document), wanted == kind) << wanted;
            }
        }
    }
    // Without this an empty listing, from a failed script for example, would skip the loop and
    // pass with nothing tested.
    EXPECT_GT(files.size(), 0u);
    RecordProperty("filesWithIntents", int(files.size()));
    // The number of reported files depends on the corpus, so it is only noted in the test result
    // and not compared with a fixed value.
    RecordProperty("reported", reported);
}

} // namespace govcolorconformancetest
