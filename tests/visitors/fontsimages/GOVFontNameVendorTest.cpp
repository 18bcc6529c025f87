// The by-name, vendor and city-font checks and the by-name select run as action lists over
// files pikepdf wrote. The names they should take come from pdffonts' name column (subset tags
// of six capitals and "+" cut off, patterns matched whole by Python's re); the vendor facts of
// each program from fontTools (OS/2 achVendID, name records 0, 8 and 9).
#include "visitors/fontsimages/GOVCheckByFontName.h"
#include "visitors/fontsimages/GOVCheckCityFonts.h"
#include "visitors/fontsimages/GOVCheckFontVendor.h"
#include "visitors/fontsimages/GOVSelectByFontName.h"
#include "visitors/fontsimages/GOVSelectFontVendor.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontnamevendortest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Gives a std::string, so the expectations can compare a GString with plain literals and print
// both sides when they differ.
std::string Utf8Of(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Compares the visitors with what pdffonts, Python's re and fontTools say about the same fixture
// files. For the length of each test it also hooks its own font file manager into the shared
// GOObjectFactory instance, so that hook has to be undone before the next test.
class GOVFontNameVendorTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontNameVendorTest> {
protected:
    // An early return at the fixture step leaves mManager null and the factory untouched; TearDown
    // still runs after that, which is why it tests the pointer first.
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_font_name_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        // The iterator is handed over as a bare new; the fixture keeps no pointer to it and does
        // not delete it.
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        // The factory gets a raw pointer while the fixture keeps the ownership, so the manager
        // must live until TearDown has taken the pointer back.
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    // The order matters: the factory lets go of the manager before reset destroys it, otherwise
    // the shared instance would hold a dangling pointer. The base class cleans up last.
    void TearDown() override {
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // How many of the file's fonts, as pdffonts names them with subset tags cut off, the
    // pattern matches whole (Python's re; an invalid pattern none) or equal the name.
    static int PdffontsMatches(const std::string& file, const std::string& pattern, bool regex) {
        // The script skips pdffonts' two header lines and takes the first 36 characters of each
        // row as the name. Leading tags go, even several in a row, as long as some text remains:
        // "ABCDEF+Helvetica" becomes "Helvetica". Rows are counted, so two fonts of the same name
        // count twice. File and pattern stand in single quotes on the shell line, so neither may
        // contain a single quote.
        const std::string answer =
            Shell(std::string(pikepdffixtures::kPython) +
                  " -c 'import re,subprocess,sys\n"
                  "rows=subprocess.run([\"pdffonts\",sys.argv[1]],capture_output=True,text=True)"
                  ".stdout.splitlines()[2:]\n"
                  "names=[r[:36].rstrip() for r in rows]\n"
                  "names=[re.sub(r\"^(?:[A-Z]{6}\\+)+(?=.)\",\"\",n) for n in names]\n"
                  "p,x=sys.argv[2],sys.argv[3]==\"1\"\n"
                  "try:\n"
                  "  c=sum(1 for n in names if (re.fullmatch(p,n) if x else n==p))\n"
                  "except re.error:\n"
                  "  c=0\n"
                  "print(c,end=\"\")' '" +
                  Fixture(file) + "' '" + pattern + "' " + (regex ? "1" : "0"));
        // The script prints the bare count. If it printed nothing, stoi would throw and the test
        // would fail instead of going on with a made-up count.
        return std::stoi(answer);
    }

    // fontTools' achVendID|manufacturer|designer|copyright of F1's embedded TrueType program.
    static std::string VendorFacts(const std::string& file) {
        // The lambda n reads a name record for platform 3, encoding 1, language 0x409, and gives
        // an empty string where there is none. The separators stay, so a program with an id but no
        // texts reads "QZV!|||". The file must have a font F1 with a FontFile2 on its first page,
        // or the script stops without printing.
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c 'import io,pikepdf,sys\n"
                     "from fontTools.ttLib import TTFont\n"
                     "p=pikepdf.open(sys.argv[1])\n"
                     "f=p.pages[0].Resources.Font.F1\n"
                     "t=TTFont(io.BytesIO(f.FontDescriptor.FontFile2.read_bytes()))\n"
                     "n=lambda i: str(t[\"name\"].getName(i,3,1,0x409) or \"\")\n"
                     "print(\"|\".join([t[\"OS/2\"].achVendID,n(8),n(9),n(0)]),end=\"\")' '" +
                     Fixture(file) + "'");
    }

    // Runs a copy of the check over a freshly opened file and returns the number of its findings.
    // The texts kept under "FontName" are appended to names, which is not cleared first. When the
    // expanded list holds no such check the result is -1 and configuration is left as it was, so
    // callers start it at nullptr and assert on it.
    template <class Check>
    int Findings(const std::string& file, const Check& prototype,
                 std::vector<std::string>* names = nullptr,
                 GrRecordConfiguration** configuration = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        // The severity is set on a clone because the prototype is const and may be a temporary of
        // the caller.
        std::unique_ptr<GOVisitorBase> action(prototype.Clone());
        action->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({action.get()}, entries);
        // Expanding can turn one action into several entries, so the check to ask for its record
        // configuration is looked up by type in the list that really runs.
        auto* check = EntryOf<Check>(entries);
        EXPECT_NE(check, nullptr);
        // EXPECT_NE records the failure but does not leave the function, so this return keeps the
        // null pointer from being used below. No expected count is -1.
        if (!check)
            return -1;
        Run(entries, document);
        const int found = Instances(document, check->GetRecordConfiguration());
        if (names)
            for (const GrValueRef& value :
                 Values(document, check->GetRecordConfiguration(), "FontName"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    names->push_back(Utf8Of(text->GetText()));
        if (configuration)
            *configuration = check->GetRecordConfiguration();
        return found;
    }

    // Counts the objects of kinds 25 and 26 that are still selected after the whole list has run.
    // Run has to come before Collect, since Collect reads the selection from the pages that Run
    // hands back.
    int Selected(const std::string& file, const GOVisitorBase& select) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        int selected = 0;
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if ((seen.Is(25) || seen.Is(26)) && seen.selected)
                ++selected;
        return selected;
    }

    static std::string ConstantText(GrRecordConfiguration* configuration, const char* key) {
        const GrValue* value =
            configuration ? configuration->GetConstants()->GetValue(GName(key)) : nullptr;
        const auto* text = dynamic_cast<const GrValueString*>(value);
        return text ? Utf8Of(text->GetText()) : "<none>";
    }

    // Owned here, while the factory holds a plain pointer to it between SetUp and TearDown.
    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
};

// The select and the check have to agree with the same outside count for every pattern, so a
// difference between the two visitors shows up as well.
TEST_F(GOVFontNameVendorTest, ByNameAgreesWithPdffontsNames) {
    struct Case {
        const char* pattern;
        bool regex;
        int32_t message;
    };
    // The plain cases expect one message number and the regular expressions another. "helvetica"
    // shows that case counts in the plain comparison. "Helv" shows that a pattern must cover the
    // whole name: re.fullmatch does not accept it for "Helvetica".
    const Case kCases[] = {
        {"Helvetica", false, 4308423},
        {"helvetica", false, 4308423},
        {"Helvetica-Bold", false, 4308423},
        {"Courier", false, 4308423},
        {"Helvetica.*", true, 4309595},
        {"Helv", true, 4309595},
        {"(Helvetica|Courier)", true, 4309595},
        // An unbalanced bracket matches nothing.
        {"Helvetica[", true, 4309595},
    };
    // Sums the expected counts over all cases. If the fixture had none of these names, every
    // comparison would be 0 against 0 and pass; the sum must reach at least 6 to rule that out.
    int matched = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        const int expected = PdffontsMatches("names.pdf", c.pattern, c.regex);
        matched += expected;
        const GString pattern(c.pattern);
        EXPECT_EQ(Selected("names.pdf", GOVSelectByFontName(pattern, c.regex)), expected);
        GrRecordConfiguration* configuration = nullptr;
        EXPECT_EQ(
            Findings("names.pdf", GOVCheckByFontName(pattern, c.regex), nullptr, &configuration),
            expected);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        // The constant holds the pattern as it was given, also for "Helvetica[", which matches no
        // font.
        EXPECT_EQ(ConstantText(configuration, "UsedFontName"), c.pattern);
    }
    EXPECT_GT(matched, 5);
}

// The check takes no name from the caller; it compares with a list of its own, exactly and with
// case.
TEST_F(GOVFontNameVendorTest, CityFontsByExactName) {
    std::vector<std::string> names;
    EXPECT_EQ(Findings("cities.pdf", GOVCheckCityFonts(), &names), 3);
    // pdffonts' names that are in the list, tags cut off.
    int expected = 0;
    // The factor is 1 for the three listed names and 0 for "geneva" and "Geneva-Bold", so those
    // two add nothing to the sum however many fonts in the file carry them.
    for (const char* city : {"Geneva", "Monaco", "New York", "geneva", "Geneva-Bold"})
        expected += PdffontsMatches("cities.pdf", city, false) * (std::string(city) == "Geneva" ||
                                                                  std::string(city) == "Monaco" ||
                                                                  std::string(city) == "New York");
    EXPECT_EQ(expected, 3);
    // Sorting keeps the comparison independent of the order in which the findings were recorded.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Geneva", "Monaco", "New York"}));
    GrRecordConfiguration* configuration = nullptr;
    // This run is needed for its configuration alone; the number of findings in names.pdf plays no
    // part.
    Findings("names.pdf", GOVCheckCityFonts(), nullptr, &configuration);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4308425);
}

TEST_F(GOVFontNameVendorTest, VendorsFromTheProgramsTexts) {
    // fontTools' facts: vendor id|manufacturer|designer|copyright. The registered vendor of
    // MONO is "Monotype Imaging".
    const std::pair<const char*, const char*> kFacts[] = {
        {"v-mono.pdf", "MONO|Acme Type||Copyright Acme"},
        {"v-manufacturer.pdf", "QZV!|Acme Type||Copyright Other"},
        {"v-notice.pdf", "QZV!|||Copyright Acme Foundry"},
        {"v-designer.pdf", "QZV!||Jane Acme|Other"},
        {"v-bare.pdf", "QZV!|||"},
    };
    // Confirms first that the embedded programs carry the texts the cases below build on, so a
    // changed fixture is reported as such and not as a wrong vendor decision.
    for (const auto& fact : kFacts)
        EXPECT_EQ(VendorFacts(fact.first), fact.second) << fact.first;
    struct Case {
        const char* file;
        const char* vendor;
        bool fromVendor;
    };
    // A vendor matches when its name occurs in the deciding text, with case. For v-mono.pdf the id
    // MONO leads to "Monotype Imaging", which contains "Monotype", and "Acme Type" is not looked
    // at. For v-manufacturer.pdf the id settles nothing, so "Acme Type" is searched: "Acme" is
    // found, "acme" is not. In v-designer.pdf "Jane Acme" gives the match.
    const Case kCases[] = {
        {"v-mono.pdf", "Monotype", true},
        // The vendor id decides, whatever the manufacturer says.
        {"v-mono.pdf", "Acme", false},
        {"v-manufacturer.pdf", "Acme", true},
        {"v-manufacturer.pdf", "Monotype", false},
        {"v-manufacturer.pdf", "acme", false},
        {"v-designer.pdf", "Acme", true},
        // Without vendor, manufacturer and designer the notice decides.
        {"v-notice.pdf", "Acme", true},
        {"v-notice.pdf", "Other", false},
        {"v-bare.pdf", "Acme", false},
        // An empty name occurs in every text.
        {"v-mono.pdf", "", true},
        {"v-notice.pdf", "", true},
        {"v-bare.pdf", "", false},
        // A standard 14 name counts for Adobe.
        {"v-times.pdf", "Adobe", true},
        {"v-mono.pdf", "Adobe", false},
        // No program: from no vendor.
        {"v-none.pdf", "Adobe", false},
        {"v-none.pdf", "", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " '" + c.vendor + "'");
        const GString vendor(c.vendor);
        GrRecordConfiguration* configuration = nullptr;
        std::vector<std::string> names;
        // With the flag false a font from the vendor is the finding; with true, further down, a
        // font that is not from it. Each case therefore gives exactly one finding over the two
        // runs: v-none.pdf with "Adobe" gives 0 here and 1 there.
        EXPECT_EQ(Findings(c.file, GOVCheckFontVendor(vendor, false), &names, &configuration),
                  c.fromVendor ? 1 : 0);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4308497);
        EXPECT_EQ(ConstantText(configuration, "FontVendor"), c.vendor);
        EXPECT_EQ(Findings(c.file, GOVCheckFontVendor(vendor, true), nullptr, &configuration),
                  c.fromVendor ? 0 : 1);
        // The reversed question has a message number of its own.
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4308498);
        // The message names the vendor only: no font name is kept.
        EXPECT_TRUE(names.empty());
    }
}

// Checks which tags and which version each visitor writes, and that reading them back also reaches
// the select inside a check.
TEST(GOVFontNameVendorRecordTest, StoredForms) {
    // By name: the flag clear writes the first version, tag 1 only.
    for (bool regex : {false, true}) {
        SCOPED_TRACE(regex);
        // Built by a lambda because a braced list would have to copy its elements, and unique_ptr
        // cannot be copied.
        const std::vector<std::unique_ptr<GOVisitorBase>> visitors = [&] {
            std::vector<std::unique_ptr<GOVisitorBase>> v;
            v.emplace_back(new GOVCheckByFontName(GString("Helvetica.*"), regex));
            v.emplace_back(new GOVSelectByFontName(GString("Helvetica.*"), regex));
            return v;
        }();
        for (const auto& visitor : visitors) {
            // A new record for each visitor, so a tag 2 written by one cannot be taken for the
            // next one's.
            recordfile::RecordDocument document;
            const GOTaggedRecord record(document.Record(), false, false);
            // WriteHeader alone is enough here: the versions and the settings in tags 1 and 2 are
            // all read back below without a call to WriteSettings.
            visitor->WriteHeader(record);
            GTable<int32_t> versions;
            // An assertion, together with the count, because versions[0] is read right after.
            ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
            ASSERT_EQ(versions.GetCount(), 1);
            EXPECT_EQ(versions[0], regex ? 2 : 1);
            EXPECT_EQ(record.Has(2), regex);
            GString name;
            EXPECT_TRUE(record.ReadText(1, name));
            EXPECT_EQ(Utf8Of(name), "Helvetica.*");
            // Starts with another name and the opposite flag, so matching values can only come
            // from the record. With regex false, the flag has to go from true to false although
            // tag 2 is absent. The record may come from the select, which shows that check and
            // select share one stored form.
            GOVCheckByFontName check(GString("x"), !regex);
            EXPECT_TRUE(check.ReadSettings(record));
            EXPECT_EQ(Utf8Of(check.GetFontName()), "Helvetica.*");
            EXPECT_EQ(check.GetRegularExpression(), regex);
            // The inner select must follow the new settings; if it kept its old ones, the check
            // would report one name and search for another.
            const auto* select = dynamic_cast<const GOVSelectByFontName*>(check.GetSelectVisitor());
            ASSERT_NE(select, nullptr);
            EXPECT_EQ(Utf8Of(select->GetFontName()), "Helvetica.*");
            EXPECT_EQ(select->GetRegularExpression(), regex);
        }
    }
    // A first version's record reads the flag as clear whatever tag 2 holds.
    {
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        record.WriteText(1, GString("Courier"));
        record.WriteBool(2, true);
        // The flag starts true and tag 2 holds true as well, so a false afterwards can only come
        // from the version number 1.
        GOVSelectByFontName select(GString("x"), true);
        EXPECT_TRUE(select.ReadSettings(record));
        EXPECT_FALSE(select.GetRegularExpression());
        EXPECT_EQ(Utf8Of(select.GetFontName()), "Courier");
    }
    // The vendor check: both tags, first version.
    {
        // Unlike the by-name visitors, this check writes its flag even when it is false, and stays
        // at version 1.
        GOVCheckFontVendor vendor(GString("Acme"), false);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        vendor.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 1);
        // Starts true, so the false below is known to come from the stored tag.
        bool flag = true;
        EXPECT_TRUE(record.ReadBool(2, flag));
        EXPECT_FALSE(flag);
        GOVCheckFontVendor read(GString(""), true);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(Utf8Of(read.GetVendorName()), "Acme");
        EXPECT_FALSE(read.GetMustBeFromVendor());
        const auto* select = dynamic_cast<const GOVSelectFontVendor*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(Utf8Of(select->GetVendorName()), "Acme");
        EXPECT_FALSE(select->GetMustBeFromVendor());
    }
    // The city check stores nothing of its own.
    {
        // With no tag 1 in the record, ReadSettings must still succeed and the check must still
        // have a select.
        GOVCheckCityFonts city;
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        city.WriteHeader(record);
        EXPECT_FALSE(record.Has(1));
        EXPECT_TRUE(city.ReadSettings(record));
        EXPECT_NE(city.GetSelectVisitor(), nullptr);
    }
}

// Values handed to SetSetting are looked at after LoadSettings, which has to update both the
// check's own members and its inner select.
TEST(GOVFontNameVendorRecordTest, LoadingSettingsRebuildsTheSelects) {
    GOVCheckFontVendor vendor(GString(""), true);
    // Name and flag travel as one pair under a single key; the by-name check further down uses a
    // key for each.
    vendor.SetSetting(GBuffer("CheckFontData"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<std::pair<GString, bool>>(
                          std::pair<GString, bool>(GString("Acme"), false))));
    vendor.LoadSettings();
    EXPECT_EQ(Utf8Of(vendor.GetVendorName()), "Acme");
    EXPECT_FALSE(vendor.GetMustBeFromVendor());
    // The cast to a reference throws when the select is of another type, so the test fails there
    // without a separate null check.
    EXPECT_EQ(
        Utf8Of(
            dynamic_cast<const GOVSelectFontVendor&>(*vendor.GetSelectVisitor()).GetVendorName()),
        "Acme");
    // Another value kind leaves the members.
    vendor.SetSetting(GBuffer("CheckFontData"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString("X"))));
    // A lone GString is not the pair expected under this key, so "Acme" from the first load must
    // survive and "X" must not appear.
    vendor.LoadSettings();
    EXPECT_EQ(Utf8Of(vendor.GetVendorName()), "Acme");
    GOVCheckByFontName byName(GString(""), false);
    byName.SetSetting(GBuffer("FontName"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString("Times.*"))));
    byName.SetSetting(GBuffer("RegularExpression"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    byName.LoadSettings();
    const auto& select = dynamic_cast<const GOVSelectByFontName&>(*byName.GetSelectVisitor());
    EXPECT_EQ(Utf8Of(select.GetFontName()), "Times.*");
    EXPECT_TRUE(select.GetRegularExpression());
    // One string serves all three calls, so each GetDescription has to replace the former text,
    // not append to it. An empty name gives a general wording in place of a sentence with a gap at
    // its end.
    GString description;
    byName.GetDescription(description);
    EXPECT_EQ(Utf8Of(description), "Check for font Times.*");
    GOVCheckByFontName(GString(""), false).GetDescription(description);
    EXPECT_EQ(Utf8Of(description), "Check font by name");
    GOVSelectByFontName(GString("Courier"), false).GetDescription(description);
    EXPECT_EQ(Utf8Of(description), "Select font Courier");
}

} // namespace govfontnamevendortest
