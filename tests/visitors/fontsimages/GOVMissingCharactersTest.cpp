// The missing characters check runs as an action list over files pikepdf wrote; what each text
// should give is worked out by fontTools from the same font programs (the embedded one, else the
// installed program fc-list finds under the font's PostScript name), with
// missing_characters_probe.py.
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govmissingcharacterstest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Tests the check's instance counts against two independent sources: the words of a Python probe
// and hand-written numbers. The fixture owns the font manager that the shared object factory
// points to while a test runs, so that a font without an embedded program can be looked up among
// the installed ones. Findings runs the check on one file and Probe gets the answers for the same
// file and the same switch.
class GOVMissingCharactersTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVMissingCharactersTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("fc-list", pikepdffixtures::kPython);
        // A fatal failure in a called function only leaves that function. The macro makes SetUp
        // return too, so mManager stays null and the factory is not touched.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_missing_characters_fixtures.py"));
        // The installed fonts, as the application finds them through fontconfig.
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        // The factory gets a bare pointer and the fixture stays the owner, so the manager must
        // live as long as any document of the test uses it.
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    void TearDown() override {
        // Null means that SetUp left early and registered nothing. Otherwise the factory must let
        // go of the pointer before the reset below destroys the manager, or it would be left
        // dangling.
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // The probe's word per text.
    static std::vector<std::string> Probe(const std::string& file, bool checkRemoved) {
        // The path stands in single quotes for the shell, so a fixture name must not contain one.
        std::istringstream words(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/fontsimages/missing_characters_probe.py '" +
                                       Fixture(file) + "'" + (checkRemoved ? " removed" : "")));
        std::vector<std::string> out;
        std::string word;
        // Extraction splits at any white space, so the probe may print its words on one line or on
        // several. No output gives an empty vector, which counts as no findings.
        while (words >> word)
            out.push_back(word);
        return out;
    }

    // Instances of the missing, corrupt and removed-by-subsetting records.
    std::vector<int> Findings(const std::string& file, bool checkRemoved, bool* violated = nullptr,
                              std::vector<std::string>* names = nullptr) {
        // The document is opened anew for each call, so the instances of one run are not counted
        // in the next.
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        GOVCheckMissingCharacters prototype(checkRemoved);
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        // The counts and the violated state are read from the check found in the entries, not from
        // the local prototype.
        auto* check = EntryOf<GOVCheckMissingCharacters>(entries);
        std::vector<int> counts;
        // ASSERT_NE would not compile here, because it returns without a value. The empty vector
        // returned below instead differs from the three counts that callers expect, so their
        // comparison fails as well.
        EXPECT_NE(check, nullptr);
        if (!check)
            return counts;
        check->CreateSharedState();
        Run(entries, document);
        // The order of the indexes is a contract with the callers: 0 is missing, 1 corrupt, 2
        // removed. Another finding would lengthen the vector and break each comparison with three
        // counts.
        for (int32_t finding = 0; finding < GOVCheckMissingCharacters::kFindingCount; ++finding) {
            counts.push_back(Instances(document, check->GetConfiguration(finding)));
            // Names are appended finding by finding and the vector is not cleared first, so a
            // caller that reuses one must empty it.
            if (names)
                for (const GrValueRef& value :
                     Values(document, check->GetConfiguration(finding), "FontName"))
                    if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                        names->push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        }
        if (violated)
            *violated = check->IsViolated();
        return counts;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
};

TEST_F(GOVMissingCharactersTest, FindingsAgreeWithFontTools) {
    const char* const kFiles[] = {"mc-complete.pdf",  "mc-missing-third.pdf", "mc-emptied.pdf",
                                  "mc-space.pdf",     "mc-corrupt.pdf",       "mc-type3.pdf",
                                  "mc-installed.pdf", "mc-installed-ok.pdf",  "mc-uninstalled.pdf"};
    // Gathers the words of all runs, so that the test cannot pass on files that leave one of the
    // answers untried.
    std::set<std::string> seen;
    for (const char* file : kFiles)
        for (bool checkRemoved : {false, true}) {
            SCOPED_TRACE(std::string(file) + (checkRemoved ? " removed" : ""));
            // Same index order as in Findings. The words "none" and "-" raise no count, so "none
            // missing none" would give {1, 0, 0}.
            std::vector<int> expected(3, 0);
            for (const std::string& word : Probe(file, checkRemoved)) {
                seen.insert(word);
                if (word == "missing")
                    ++expected[0];
                else if (word == "corrupt")
                    ++expected[1];
                else if (word == "removed")
                    ++expected[2];
            }
            bool violated = false;
            EXPECT_EQ(Findings(file, checkRemoved, &violated), expected);
            // The check must be violated exactly when at least one of the three counts is not
            // zero.
            EXPECT_EQ(violated, expected != std::vector<int>(3, 0));
        }
    // The files give every answer.
    EXPECT_EQ(seen, (std::set<std::string>{"missing", "corrupt", "removed", "none", "-"}));
}

// These counts are written by hand, so they still hold the check to account if the probe made the
// same mistake as the check.
TEST_F(GOVMissingCharactersTest, TheEdgeCasesAsTheyAreKnown) {
    struct Case {
        const char* file;
        bool checkRemoved;
        std::vector<int> findings;
    };
    // Findings are listed as missing, corrupt, removed. The two mc-emptied.pdf rows differ only in
    // the switch, which alone turns no finding into one removed.
    const Case kCases[] = {
        // The third code has no glyph, the fifth an emptied one: one finding, missing.
        {"mc-missing-third.pdf", true, {1, 0, 0}},
        {"mc-emptied.pdf", false, {0, 0, 0}},
        {"mc-emptied.pdf", true, {0, 0, 1}},
        {"mc-space.pdf", true, {0, 0, 0}},
        // One corrupt instance per text.
        {"mc-corrupt.pdf", false, {0, 2, 0}},
        {"mc-type3.pdf", true, {0, 0, 0}},
        // Tested against the installed program of its name.
        {"mc-installed.pdf", false, {1, 0, 0}},
        {"mc-uninstalled.pdf", false, {0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Findings(c.file, c.checkRemoved), c.findings);
    }
    std::vector<std::string> names;
    Findings("mc-corrupt.pdf", false, nullptr, &names);
    // The same file gives two corrupt instances above, yet one name is expected here: the font's
    // name comes once, not once per instance.
    EXPECT_EQ(names, std::vector<std::string>{"CorruptSans"});
    names.clear();
    Findings("mc-emptied.pdf", true, nullptr, &names);
    EXPECT_EQ(names, std::vector<std::string>{"DejaVuSans"});
}

TEST_F(GOVMissingCharactersTest, RecordsCarryTheirMessages) {
    GODocument document(pikepdffixtures::PathOf(Fixture("mc-complete.pdf")));
    GOVCheckMissingCharacters prototype(false);
    Entries entries;
    runlistfixture::Expand({&prototype}, entries);
    auto* check = EntryOf<GOVCheckMissingCharacters>(entries);
    ASSERT_NE(check, nullptr);
    check->SetSeverity(GrDefaultLogging::kWarning);
    Run(entries, document);
    // Indexed by finding. The third record is expected too, although the check was made with the
    // removed test switched off.
    const int32_t kMessages[] = {4309995, 4310650, 4310651};
    for (int32_t finding = 0; finding < GOVCheckMissingCharacters::kFindingCount; ++finding) {
        ASSERT_NE(check->GetConfiguration(finding), nullptr);
        EXPECT_EQ(check->GetConfiguration(finding)->GetContext()->GetMessageID(),
                  kMessages[finding]);
    }
    // A clone starts without records.
    const std::unique_ptr<GOVisitorBase> clone(check->Clone());
    // The cast to a reference throws if the clone is of another class, which fails the test
    // instead of reading through a null pointer.
    EXPECT_EQ(dynamic_cast<GOVCheckMissingCharacters&>(*clone).GetConfiguration(0), nullptr);
}

// Needs neither fonts nor tools, hence no fixture. It covers the round trip of the one setting,
// then the handling of versions, then loading by name.
TEST(GOVMissingCharactersRecordTest, StoredForms) {
    for (bool value : {false, true}) {
        SCOPED_TRACE(value);
        GOVCheckMissingCharacters check(value);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        // The version depends on the value: true is stored as version 2 with tag 1, false as
        // version 1 without the tag.
        EXPECT_EQ(versions[0], value ? 2 : 1);
        EXPECT_EQ(record.Has(1), value);
        // Starts from the opposite value, so the comparison holds only if ReadSettings really
        // changes the member.
        GOVCheckMissingCharacters read(!value);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetCheckRemovedBySubsetting(), value);
    }
    // A first version's record reads as cleared whatever tag 1 holds.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteBool(1, true);
    // Starts as true, and tag 1 holds true as well, so only the version 1 rule can make it false.
    GOVCheckMissingCharacters read(true);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetCheckRemovedBySubsetting());
    // A version newer than the class's leaves the member.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    GOVCheckMissingCharacters newer(true);
    // An unknown newer version is no error: the read still reports success.
    EXPECT_TRUE(newer.ReadSettings(record));
    EXPECT_TRUE(newer.GetCheckRemovedBySubsetting());
    // Loading takes a bool only.
    newer.SetSetting(GBuffer("CheckRemovedBySubsetting"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    // SetSetting alone is not what the test relies on: LoadSettings is called after each one to
    // apply it. An int 0 turned into a bool would clear the member, so the true expected next
    // shows that it was refused.
    newer.LoadSettings();
    EXPECT_TRUE(newer.GetCheckRemovedBySubsetting());
    newer.SetSetting(GBuffer("CheckRemovedBySubsetting"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // The same key with a real bool does take effect, so the refusal before was due to the value's
    // type and not to the name.
    newer.LoadSettings();
    EXPECT_FALSE(newer.GetCheckRemovedBySubsetting());
}

} // namespace govmissingcharacterstest
