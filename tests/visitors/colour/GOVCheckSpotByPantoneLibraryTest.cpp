// The spot-library check through an action list's run list over a pikepdf file and a small
// colour library the test writes in the binary library format: the records of each page (one
// object each) for every finding, one colorant or several, with the names they list; the
// options and models; an unloaded library; validation and the stored record.
#include "visitors/colour/GOVCheckSpotByPantoneLibrary.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/colour/ColorLibraryFile.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace govcheckspotbypantonelibrarytest {

using Counts = std::vector<int>;
using colorlibraryfile::LibraryColor;
using Check = GOVCheckSpotByPantoneLibrary;

// Gives a colour book of two entries. Callers keep the returned scope in a local variable for the
// whole test, so the book is there while the check looks colorants up.
std::unique_ptr<colorlibraryfile::LibraryFolderScope> TestBook() {
    // This entry has both CMYK and Lab values, while the second has CMYK only. That difference
    // lets the Lab model find one colorant of a pair and miss the other.
    const LibraryColor blue = {"PANTONE 300 C", {100, 44, 0, 0}, {45, -9, -55}, true};
    return std::make_unique<colorlibraryfile::LibraryFolderScope>(
        std::vector<std::pair<std::string, std::vector<LibraryColor>>>{
            {"Test Book", {blue, colorlibraryfile::CMYKColor("PANTONE 301 C", 100, 45, 0, 18)}}});
}

class CheckSpotByPantoneLibraryTest : public runlistfixture::RunListTest {
protected:
    // The script writes the fixture file once for the class, while the shared folder is still
    // null. If writing fails fatally, SetUp ends there and the base class is not set up.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_spot_library_check_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Lives as long as the process, so tests after the first reuse the file. The reference lets
    // WriteFixtures store the new folder in it.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }

    // The maps are keyed by the finding's number and by whether the record is the one for several
    // colorants, so {0, true} is finding 0 on an object with two or more colorants concerned.
    struct Outcome {
        // Per finding, for one colorant and for several: the instances of each page.
        std::map<std::pair<int, bool>, Counts> findings;
        // Per finding: the message id its configuration holds, and those its records in the
        // report carry.
        std::map<std::pair<int, bool>, int32_t> configuredMessages;
        // Kept apart from the configured ids, because a configuration has its id even if no object
        // was ever reported under it.
        std::map<std::pair<int, bool>, std::vector<int32_t>> reportedMessages;
        // Counts the instances saying that the library could not be used. They have one
        // configuration of their own, outside the findings.
        int unavailable = 0;
        std::vector<int32_t> unavailableMessages;
        // The names the records of page 0 list.
        std::vector<std::string> pageZeroNames;
    };

    // Runs the check over check.pdf and gathers its records. It works on a copy, since the
    // severity has to be set and the caller's check is const.
    Outcome RunCheck(const Check& configured) {
        Check check(configured);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Folder()->Path("check.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<Check>(entries);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return outcome;
        // Visits each finding in both forms, so findings and reportedMessages get an entry for
        // every key, even with no instances. The tests can therefore use at() on them.
        for (int f = 0; f < Check::kFindingCount; ++f)
            for (bool several : {false, true}) {
                GrRecordConfiguration* configuration = entry->GetFindingConfiguration(f, several);
                outcome.findings[{f, several}] = PageInstances(document, configuration);
                outcome.reportedMessages[{f, several}] = Messages(document, configuration);
                // Without a configuration no id is stored, and a test's at() on that key would
                // throw instead of comparing with 0.
                if (configuration)
                    outcome.configuredMessages[{f, several}] =
                        configuration->GetContext()->GetMessageID();
            }
        outcome.unavailable = Instances(document, entry->GetUnavailableConfiguration());
        outcome.unavailableMessages = Messages(document, entry->GetUnavailableConfiguration());
        // Reads the presence records of the first page only, first those for one colorant and then
        // those for several. The names are stored as bytes and not as text, hence the cast to a
        // buffer value.
        for (bool several : {false, true}) {
            const auto values =
                PageValues(document, entry->GetFindingConfiguration(Check::kPresence, several),
                           "SpotColorName");
            for (const GrValueRef& value : values[0])
                if (auto* table = dynamic_cast<const GrValueTable*>(value.Get()))
                    for (int32_t i = 0; i < table->GetCount(); ++i)
                        if (auto* name = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                            outcome.pageZeroNames.push_back(GBuffer::ToStdString(name->GetBytes()));
        }
        return outcome;
    }
};

// Pages of check.pdf: fill 185 C and stroke 186 C; 185 C; 'Spot Red'; 'PANTONE 999 X';
// 'My PANTONE 185'; DeviceN of process colorants and None; 300 C right; 300 C 0.01 off; 300 C
// over Lab; DeviceN [300 C, 301 C] without colorant definitions; the same with them.
TEST_F(CheckSpotByPantoneLibraryTest, EachObjectGetsOneRecordPerFindingListingItsNames) {
    // Held to the end of the test, as every case below looks its colorants up in this book.
    const auto library = TestBook();
    // check.pdf has 11 pages with one object each, so a list holds one number per page and
    // position 5 is the page with only process colorants and None.
    const Counts none(11, 0);
    // Pages 1 to 4 each have one colorant that the book lacks. Page 5 stays at 0 because process
    // colorants and None are not looked up.
    const Counts missingOne = {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    // Page 0 uses two missing colorants, one for the fill and one for the stroke. They give one
    // record for several colorants, not two records for one.
    const Counts missingSeveral = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    using Key = std::pair<int, bool>;
    // Finding 0 is about the names, 1 about alternate values that differ, 2 about an alternate in
    // the wrong space and 3 about a DeviceN space without colorant definitions. With the Lab
    // model, page 9 has finding 3 in the form for one colorant, since only 300 C is found there;
    // with CMYK both are found and the form for several is used.
    const struct {
        const char* name;
        int model;
        bool ignoreNonPantone, checkAlternates, mustBe;
        std::map<Key, Counts> findings;
    } cases[] = {
        {"defaults",
         0,
         false,
         false,
         true,
         {{{0, false}, missingOne}, {{0, true}, missingSeveral}}},
        // 'My PANTONE 185' does not begin with the word.
        {"PANTONE names only",
         0,
         true,
         false,
         true,
         {{{0, false}, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}}, {{0, true}, missingSeveral}}},
        {"alternate values",
         0,
         false,
         true,
         true,
         {{{0, false}, missingOne},
          {{0, true}, missingSeveral},
          {{1, false}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
          {{3, true}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}}}},
        // The CMYK model looks at the alternate even without the values: Lab is the wrong space.
        {"CMYK model",
         1,
         false,
         false,
         true,
         {{{0, false}, missingOne},
          {{0, true}, missingSeveral},
          {{2, false}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
          {{3, true}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}}}},
        // The Lab model leaves out 301 C, which has CMYK values only.
        {"Lab model",
         2,
         false,
         false,
         true,
         {{{0, false}, {0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1}},
          {{0, true}, missingSeveral},
          {{2, false}, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1}},
          {{3, false}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}}}},
        // Present colorants are reported, and alternates not examined.
        {"must not be",
         1,
         false,
         true,
         false,
         {{{0, false}, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0}},
          {{0, true}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}}}},
    };
    // The message of each finding for one colorant and for several; the first pair serves the
    // missing names, the second the present ones.
    const std::map<Key, int32_t> mustBeMessages = {
        {{0, false}, 4309599}, {{0, true}, 4309602}, {{1, false}, 4309605}, {{1, true}, 4309606},
        {{2, false}, 4309607}, {{2, true}, 4309608}, {{3, false}, 4309609}, {{3, true}, 4309610}};
    // Only the pair of finding 0 depends on whether names must or must not be in the library. The
    // other ids are copied and still expected, since the configurations hold them even when
    // alternates are not examined.
    std::map<Key, int32_t> mustNotBeMessages = mustBeMessages;
    mustNotBeMessages[{0, false}] = 4309603;
    mustNotBeMessages[{0, true}] = 4309604;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Check check(GCLibraryColorName(GString("Test Book"), c.model), c.ignoreNonPantone,
                          c.checkAlternates, c.mustBe);
        // The book is loaded here, so validation passes for every row, whichever model and options
        // it has.
        GString why;
        EXPECT_TRUE(check.Validate(why));
        const Outcome outcome = RunCheck(check);
        for (int f = 0; f < Check::kFindingCount; ++f) {
            for (bool several : {false, true}) {
                // Packs both keys into one number for the failure message: 31 is finding 3 for
                // several colorants, 30 the same finding for one.
                SCOPED_TRACE(f * 10 + several);
                // A finding that a row leaves out must have no instance on any of the 11 pages, so
                // unexpected records fail the test as well as absent ones.
                const auto wanted = c.findings.find({f, several});
                EXPECT_EQ(outcome.findings.at({f, several}),
                          wanted == c.findings.end() ? none : wanted->second);
                const int32_t message =
                    (c.mustBe ? mustBeMessages : mustNotBeMessages).at({f, several});
                EXPECT_EQ(outcome.configuredMessages.at({f, several}), message);
                // One id is expected however many objects were reported: the four instances of
                // missingOne still give a list of one. Without instances the list is empty.
                EXPECT_EQ(outcome.reportedMessages.at({f, several}),
                          wanted == c.findings.end() ? std::vector<int32_t>{}
                                                     : std::vector<int32_t>{message});
            }
        }
        EXPECT_EQ(outcome.unavailable, 0);
        // The book has neither colorant of page 0, so with mustBe false that page gets no record
        // and there are no names to compare.
        if (c.mustBe) {
            EXPECT_EQ(outcome.pageZeroNames,
                      (std::vector<std::string>{"PANTONE 185 C", "PANTONE 186 C"}));
        }
    }
}

// A book is loaded, but the check asks for another one. The check still runs and treats every
// colorant it looks up as missing.
TEST_F(CheckSpotByPantoneLibraryTest, ALibraryThatIsNotLoadedFindsNoColorantInIt) {
    const auto library = TestBook();
    const Outcome outcome =
        RunCheck(Check(GCLibraryColorName(GString("Missing Book"), 0), false, false, true));
    // Compared with the loaded book, pages 6 to 8 now lack 300 C as well, and pages 9 and 10 lack
    // both of their colorants and so move to the form for several.
    EXPECT_EQ(outcome.findings.at({0, false}), (Counts{0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(outcome.findings.at({0, true}), (Counts{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
    // Every look-up of a colorant other than the process ones and None says so: an instance on
    // each object but page 5's.
    EXPECT_EQ(outcome.unavailable, 10);
    EXPECT_EQ(outcome.unavailableMessages, std::vector<int32_t>{410144});
}

// Model 1 appears as (CMYK) after the book's name, both in the description and in the constant
// that the record's message can use.
TEST_F(CheckSpotByPantoneLibraryTest, TheLibraryNameIsAConstantOfTheRecords) {
    const auto library = TestBook();
    Check check(GCLibraryColorName(GString("Test Book"), 1), false, false, true);
    check.SetSeverity(GrDefaultLogging::kWarning);
    GString description;
    check.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()),
              "Check for PANTONE library Test Book (CMYK)");
    GODocument document(pikepdffixtures::PathOf(Folder()->Path("check.pdf")));
    runlistfixture::Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, document);
    auto* entry = runlistfixture::EntryOf<Check>(entries);
    ASSERT_NE(entry, nullptr);
    // The constant is read from the configuration of the entry in the run list. The form for
    // several colorants is taken here, and each pointer on the way is asserted before it is used.
    GrRecordConfiguration* several = entry->GetFindingConfiguration(Check::kPresence, true);
    ASSERT_NE(several, nullptr);
    ASSERT_NE(several->GetConstants(), nullptr);
    const GrValue* name = several->GetConstants()->GetValue(GName("PantoneLibraryName"));
    ASSERT_NE(name, nullptr);
    auto* text = dynamic_cast<const GrValueString*>(name);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(GString::ToStdString(text->GetText(), GUtf8EncodingGet()), "Test Book (CMYK)");
}

TEST_F(CheckSpotByPantoneLibraryTest, WithoutLibrariesValidationFails) {
    // Empties the list that the whole process shares, so the effect does not end with this test. A
    // test that needs colorants has to hold its own TestBook.
    GCColorLibraries::GetProcessList().RemoveAll();
    GString why;
    EXPECT_FALSE(Check().Validate(why));
    // The %1 is expected as it stands: Validate returns the text with the place for the line
    // number still open.
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: The requested PANTONE color libraries are not available in this "
              "application");
}

TEST_F(CheckSpotByPantoneLibraryTest, TheRecordHoldsTheSettingsByTag) {
    // The must-be option is the only one of the three that is false, so storing it under the tag
    // of either of the others would show in the entries below.
    const Check check(GCLibraryColorName(GString("Test Book"), 2), true, true, false);
    recordfile::RecordDocument document;
    check.WriteSettings(GOTaggedRecord(document.Record(), false, false));
    const std::string path = Folder()->Path("record.pdf");
    const GADict saved = document.SaveAndReopen(path);
    // The book's name is stored as a PDF name, which is why it begins with a slash, and the model
    // follows as its number, 2 for Lab.
    EXPECT_EQ(recordfile::QpdfRecordEntries(path),
              (std::map<std::string, std::string>{{"/1", "\"/Test Book\""},
                                                  {"/2", "2"},
                                                  {"/3", "true"},
                                                  {"/4", "false"},
                                                  {"/5", "true"},
                                                  {"/100005", "R [1]"}}));
    // A default check has the opposite of all three options, so each comparison below holds only
    // if the value came from the record.
    Check read;
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_TRUE(read.GetDefinition().IsEqual(check.GetDefinition()));
    EXPECT_TRUE(read.GetIgnoreNonPantoneColorNames());
    EXPECT_TRUE(read.GetCheckAlternateColors());
    EXPECT_FALSE(read.GetCheckMustBe());

    // Another version keeps the defaults.
    recordfile::RecordDocument later;
    const GOTaggedRecord record(later.Record(), false, false);
    // This entry is there but must have no effect, because the version list written next has 2 and
    // not the 1 that the check itself writes.
    record.WriteBool(Check::kMustBeTag, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // The same object is read into again while it still holds the values of the first record. It
    // ends with the defaults, so reading resets the options before it looks at the version, and an
    // unknown version still returns true.
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetIgnoreNonPantoneColorNames());
    EXPECT_FALSE(read.GetCheckAlternateColors());
    EXPECT_TRUE(read.GetCheckMustBe());
}

TEST_F(CheckSpotByPantoneLibraryTest, SettingsLoadByValueKind) {
    // A new check starts with must-be set and alternates not examined. The values stored by name
    // below reach these members through LoadSettings.
    Check check;
    // A number where a bool belongs. It is passed over and not converted, so the option stays true
    // although the stored value is 0.
    check.SetSetting(GBuffer("CheckMustBe"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    check.SetSetting(GBuffer("CheckAlternateColors"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // The library setting is taken when its value holds a GCLibraryColorName, with book and model
    // together in one object.
    check.SetSetting(GBuffer("PantoneLibraryDefinition"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<GCLibraryColorName>(
                         GCLibraryColorName(GString("Test Book"), 1))));
    check.LoadSettings();
    EXPECT_TRUE(check.GetCheckMustBe());
    EXPECT_TRUE(check.GetCheckAlternateColors());
    EXPECT_TRUE(check.GetDefinition().IsEqual(GCLibraryColorName(GString("Test Book"), 1)));
}

} // namespace govcheckspotbypantonelibrarytest
