// The complete-subset check runs as an action list over the font type fixtures; which fonts are
// embedded and which are subsets comes from pdffonts' emb and sub columns (a Type 3 font, which
// pdffonts shows as embedded, is never judged).
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVSelectFontComplSubset.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/PendingSubsetMarker.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontcomplsubsettest {

using pendingsubsetmarker::PendingSubsetMarker;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

std::string ComplSubsetUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The tests hand Findings a fixture name and an action list. It runs the list over a newly opened
// document and returns how many instances the check recorded, optionally with the font names and
// the message id. PdffontsColumns supplies the independent answer that those counts are compared
// with.
class GOVFontComplSubsetTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontComplSubsetTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", pikepdffixtures::kPython);
        // A fatal assertion inside a helper returns from that helper alone. The wrapper makes
        // SetUp stop as well when building the fixtures fails.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_font_type_fixtures.py"));
    }

    // pdffonts' type, emb and sub columns of the file's one font.
    static std::vector<std::string> PdffontsColumns(const std::string& file) {
        // The single quotes keep a path with spaces as one argument, and dropping the error stream
        // keeps warnings out of the table being parsed.
        std::istringstream fonts(Shell("pdffonts '" + Fixture(file) + "' 2>/dev/null"));
        std::string line;
        // Skips the headings up to the rule of dashes, so the next line read is the first font
        // row. The loop also ends when the output runs out. An empty row then makes substr throw
        // std::out_of_range instead of yielding blank columns.
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::getline(fonts, line);
        const auto column = [&](size_t from, size_t width) {
            std::string text = line.substr(from, width);
            // Padding is cut so that "no " compares equal to "no". For a blank column
            // find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        };
        // The offsets follow pdffonts' fixed layout: type fills 37 to 53, emb 72 to 74 and sub 76
        // to 78. A wider column in front would shift them.
        return {column(37, 17), column(72, 3), column(76, 3)};
    }

    // Instances over the file; the names, each a text value or the texts of a table value.
    int Findings(const std::string& file, const std::vector<const GOVisitorBase*>& actions,
                 std::vector<std::string>* names = nullptr, int32_t* message = nullptr) {
        // Opening the file anew for each call keeps the instances of an earlier run out of this
        // count.
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        // The severity is set on, and the results are read from, the entry found in the expanded
        // list, since the caller's actions are const.
        auto* check = EntryOf<GOVCheckFontComplSubset>(entries);
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and -1 is returned, a count no test expects.
        EXPECT_NE(check, nullptr);
        if (!check)
            return -1;
        check->SetSeverity(GrDefaultLogging::kWarning);
        Run(entries, document);
        const int found = Instances(document, check->GetConfiguration());
        // Names are appended and the caller's vector is not cleared, so a vector used for two runs
        // must be emptied in between.
        if (names)
            for (const GrValueRef& value :
                 Values(document, check->GetConfiguration(), "FontName")) {
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    names->push_back(ComplSubsetUtf8(text->GetText()));
                if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get()))
                    for (int32_t i = 0; i < table->GetCount(); ++i)
                        if (const auto* entry = dynamic_cast<const GrValueString*>(table->GetAt(i)))
                            names->push_back(ComplSubsetUtf8(entry->GetText()));
            }
        // Without a configuration the caller's value stays as it was. The tests start from 0,
        // which then fails their comparison.
        if (message && check->GetConfiguration())
            *message = check->GetConfiguration()->GetContext()->GetMessageID();
        return found;
    }
};

// Two opposite checks run over each file. A judged font must fail exactly one of them: with emb
// "yes" and sub "yes" the complete check reports 1 and the subset check 0. A font that is not
// judged must give 0 for both.
TEST_F(GOVFontComplSubsetTest, SubsetsAndCompleteFontsAsPdffontsShowsThem) {
    const char* const kFiles[] = {
        "type1-std.pdf", "type1-otf.pdf",     "type3.pdf", "tt.pdf",  "tt-two-tags.pdf",
        "tt-otf.pdf",    "tt-unembedded.pdf", "cid0.pdf",  "cid2.pdf"};
    int subsets = 0;
    int complete = 0;
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        const std::vector<std::string> columns = PdffontsColumns(file);
        const bool judged = columns[0] != "Type 3" && columns[1] == "yes";
        const bool subset = columns[2] == "yes";
        subsets += judged && subset;
        complete += judged && !subset;
        const GOVCheckFontComplSubset mustBeSubset(true, false);
        const GOVCheckFontComplSubset mustBeComplete(false, false);
        EXPECT_EQ(Findings(file, {&mustBeSubset}), judged && !subset ? 1 : 0);
        EXPECT_EQ(Findings(file, {&mustBeComplete}), judged && subset ? 1 : 0);
    }
    // Guards against a loop that proves little: at least two fonts of each kind must have been
    // judged, or the zero expectations could pass without a finding.
    EXPECT_GT(subsets, 1);
    EXPECT_GT(complete, 1);
}

// Each pair of flags has its own message id. The file is picked to break the rule under test: a
// complete font where a subset is demanded, a subset font where a complete one is. The expected
// name carries no subset tag.
TEST_F(GOVFontComplSubsetTest, MessagesAndNames) {
    struct Case {
        bool mustBeSubsetted;
        bool composite;
        const char* file;
        int32_t message;
        const char* name;
    };
    const Case kCases[] = {
        {true, false, "tt-otf.pdf", 4301062, "DejaVuSans"},
        {false, false, "tt-two-tags.pdf", 4301063, "DejaVuSans"},
        {true, true, "cid2.pdf", 4301165, "DejaVuSans"},
        {false, true, "tt.pdf", 4309543, "DejaVuSans"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        const GOVCheckFontComplSubset check(c.mustBeSubsetted, c.composite);
        std::vector<std::string> names;
        int32_t message = 0;
        EXPECT_EQ(Findings(c.file, {&check}, &names, &message), 1);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(names, std::vector<std::string>{c.name});
    }
}

// With the marker in front of the check, findings are held back and gathered per font. Without it,
// each text is reported on its own.
TEST_F(GOVFontComplSubsetTest, PendingSubsetsAreJudgedWhenTheDocumentIsLeft) {
    const PendingSubsetMarker marker;
    const GOVCheckFontComplSubset mustBeComplete(false, false);
    std::vector<std::string> names;
    // Two texts and a clipping text in one subset font: one instance, a name per text.
    EXPECT_EQ(Findings("twice.pdf", {&marker, &mustBeComplete}, &names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"DejaVuSans", "DejaVuSans", "DejaVuSans"}));
    // The same file without the marker: the three texts give three instances instead of one
    // instance with three names.
    EXPECT_EQ(Findings("twice.pdf", {&mustBeComplete}), 3);
    // A complete pending font is fine for the complete check and reported by the subset check.
    EXPECT_EQ(Findings("tt-otf.pdf", {&marker, &mustBeComplete}), 0);
    const GOVCheckFontComplSubset mustBeSubset(true, false);
    // Findings appends, so without this the three names of the first run would still stand before
    // the new one.
    names.clear();
    EXPECT_EQ(Findings("tt-otf.pdf", {&marker, &mustBeSubset}, &names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"DejaVuSans"});
}

TEST_F(GOVFontComplSubsetTest, ACheckReadFromAnActionListCarriesItsSelect) {
    recordfile::RecordDocument records;
    const GOTaggedRecord record(records.Record(), false, false);
    // Tag 1 holds the must-be-subset flag and tag 2 the composite flag. Both are the opposite of
    // what the check below is built with, so reading has to replace both.
    record.WriteBool(1, false);
    record.WriteBool(2, true);
    GOVCheckFontComplSubset check(true, false);
    EXPECT_TRUE(check.ReadSettings(record));
    // The id stays the one given at construction, although both flags behind it have changed.
    EXPECT_EQ(check.GetID(), 1184);
    EXPECT_FALSE(check.GetMustBeSubsetted());
    EXPECT_TRUE(check.GetComposite());
    // Reading the record gives the check a select that matches the flag just read.
    const auto* select = dynamic_cast<const GOVSelectFontComplSubset*>(check.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->GetMustBeSubset());
    // The id chooses the report text; the member the test.
    int32_t message = 0;
    // The flag read from the record is false, so the subset font in tt.pdf is a finding. The
    // message is nevertheless the one that a check built with (true, true) gives for cid2.pdf in
    // MessagesAndNames, because the id did not follow the flag.
    EXPECT_EQ(Findings("tt.pdf", {&check}, nullptr, &message), 1);
    EXPECT_EQ(message, 4301165);
    EXPECT_EQ(Findings("tt-otf.pdf", {&check}), 0);
    // The select takes pending subsets too.
    const PendingSubsetMarker marker;
    EXPECT_EQ(Findings("twice.pdf", {&marker, &check}), 1);
}

TEST(GOVFontComplSubsetRecordTest, SettingsAndTexts) {
    GOVCheckFontComplSubset check(true, false);
    recordfile::RecordDocument records;
    const GOTaggedRecord record(records.Record(), false, false);
    check.WriteHeader(record);
    // Starts as false so that tag 1 must really deliver true. That true is then still in place
    // when tag 2 is read, so the false must come from the record too.
    bool stored = false;
    EXPECT_TRUE(record.ReadBool(1, stored));
    EXPECT_TRUE(stored);
    EXPECT_TRUE(record.ReadBool(2, stored));
    EXPECT_FALSE(stored);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    EXPECT_EQ(versions[0], 1);
    // A record without tag 2 clears the composite flag.
    recordfile::RecordDocument other;
    const GOTaggedRecord plain(other.Record(), false, false);
    plain.WriteBool(1, true);
    GOVCheckFontComplSubset composite(false, true);
    EXPECT_TRUE(composite.ReadSettings(plain));
    EXPECT_FALSE(composite.GetComposite());
    EXPECT_EQ(composite.GetID(), 1185);
    // Loading changes the test and the description, not the id nor the select.
    GString text;
    check.GetDescription(text);
    EXPECT_EQ(ComplSubsetUtf8(text), "Check font is subset");
    // The new value is put in first and reaches the member through LoadSettings.
    check.SetSetting(GBuffer("MustBeSubsetted"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    check.LoadSettings();
    EXPECT_FALSE(check.GetMustBeSubsetted());
    EXPECT_EQ(check.GetID(), 1184);
    // Unlike ReadSettings, loading settings leaves the check without a select.
    EXPECT_EQ(check.GetSelectVisitor(), nullptr);
    check.GetDescription(text);
    EXPECT_EQ(ComplSubsetUtf8(text), "Check font is not subset");
    GOVCheckFontComplSubset(false, true).GetDescription(text);
    EXPECT_EQ(ComplSubsetUtf8(text), "Check composite font is not subset");
    GOVCheckFontComplSubset(true, true).GetName(text);
    EXPECT_EQ(ComplSubsetUtf8(text), "Check composite font subsetting");
}

} // namespace govfontcomplsubsettest
