// The embedding and OpenType checks and selects run as action lists over the font type
// fixtures: whether each file's font is embedded comes from pdffonts' emb column, whether it is
// embedded as OpenType from its descriptor as pikepdf reads it (a /FontFile3 of /Subtype
// /OpenType, a Type 0 font's on its descendant).
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/PendingSubsetMarker.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontembeddingtest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

using pendingsubsetmarker::PendingSubsetMarker;

// PdffontsEmbedded and PikepdfOpenType state the facts about a fixture's font independently of the
// visitors. Findings counts what a check reports and Selected what a select leaves selected, and
// the tests compare these counts with the facts.
class GOVFontEmbeddingTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontEmbeddingTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", pikepdffixtures::kPython);
        // Without the wrapper, a fatal failure while the fixtures are built would end only the
        // helper, and SetUp would carry on.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_font_type_fixtures.py"));
    }

    // pdffonts' emb column of the file's one font.
    static bool PdffontsEmbedded(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + Fixture(file) + "' 2>/dev/null"));
        std::string line;
        // Reads past the headings to the rule of dashes; the line after it is the font's row.
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::getline(fonts, line);
        // The emb column starts at offset 72 and is three characters wide. It is not trimmed here,
        // so a negative answer reads "no " with its blank. A row shorter than 72 characters makes
        // substr throw.
        const std::string column = line.substr(72, 3);
        // Anything but "yes" would count as not embedded below, so a shifted table must fail here
        // first, with the row shown.
        EXPECT_TRUE(column == "yes" || column == "no ") << line;
        return column == "yes";
    }

    // Whether pikepdf finds a /FontFile3 of /Subtype /OpenType in F1's descriptor.
    static bool PikepdfOpenType(const std::string& file) {
        // The program is passed in single quotes and therefore uses only double quotes inside. It
        // takes font F1 of the first page and steps to the descendant of a Type 0 font before
        // looking for the descriptor. A missing descriptor or /FontFile3 answers "no", and end=""
        // drops the newline so the answer compares exactly.
        const std::string answer = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c 'import pikepdf,sys\n"
            "p=pikepdf.open(sys.argv[1])\n"
            "f=p.pages[0].Resources.Font.F1\n"
            "if f.Subtype==\"/Type0\": f=f.DescendantFonts[0]\n"
            "d=f.get(\"/FontDescriptor\")\n"
            "s=d.get(\"/FontFile3\") if d is not None else None\n"
            "print(\"yes\" if s is not None and s.get(\"/Subtype\")==\"/OpenType\" else \"no\","
            "end=\"\")' '" +
            Fixture(file) + "'");
        // A script that fails prints no answer. The empty text is reported here instead of passing
        // for "no".
        EXPECT_TRUE(answer == "yes" || answer == "no") << answer;
        return answer == "yes";
    }

    // The instances of the check (first of its class in the run list) over the file, run
    // behind the actions in front of it.
    template <class Check>
    int Findings(const std::string& file, const std::vector<const GOVisitorBase*>& actions,
                 bool* violated = nullptr, int32_t* message = nullptr,
                 std::vector<std::string>* names = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        auto* check = EntryOf<Check>(entries);
        EXPECT_NE(check, nullptr);
        // EXPECT_NE does not stop the function, so this return keeps the null pointer from being
        // used. No test expects -1.
        if (!check)
            return -1;
        check->SetSeverity(GrDefaultLogging::kWarning);
        // The shared state is set up before the run, so that IsViolated can be asked afterwards
        // what the run found.
        check->CreateSharedState();
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        const int found = Instances(document, check->GetRecordConfiguration());
        if (violated)
            *violated = check->IsViolated();
        // The message is written only if the check has a record configuration; otherwise the
        // caller keeps its earlier value.
        if (message && check->GetRecordConfiguration())
            *message = check->GetRecordConfiguration()->GetContext()->GetMessageID();
        // One name is added per text value. Values of another kind are passed over, and names
        // already in the vector stay.
        if (names)
            for (const GrValueRef& value :
                 Values(document, check->GetRecordConfiguration(), "FontName"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    names->push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        return found;
    }

    // Runs a select with no check behind it and counts the matching elements that are selected
    // after the run.
    int Selected(const std::string& file, const GOVisitorBase& select) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        int selected = 0;
        // The pages filled by Run are read again here, so they have to outlive it. An element
        // counts if it is of type 25 or 26 and still selected; those of other types are left out
        // whatever their state.
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if ((seen.Is(25) || seen.Is(26)) && seen.selected)
                ++selected;
        return selected;
    }
};

// For tt.pdf, embedded but not as OpenType, the selects must give 1 and 0 for embedding and 0 and
// 1 for OpenType. An unembedded font is taken by neither OpenType select and reported by neither
// OpenType check, so "not OpenType" always means embedded in another form.
TEST_F(GOVFontEmbeddingTest, ChecksAndSelectsFollowTheEmbeddingOfEachFont) {
    const char* const kFiles[] = {
        "type1-std.pdf", "type1-otf.pdf",     "mm.pdf",   "type3.pdf", "tt.pdf",
        "tt-otf.pdf",    "tt-unembedded.pdf", "cid0.pdf", "cid2.pdf",  "cid2-unembedded.pdf"};
    int embeddedSeen = 0;
    int openTypeSeen = 0;
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        const bool embedded = PdffontsEmbedded(file);
        const bool openType = PikepdfOpenType(file);
        embeddedSeen += embedded;
        openTypeSeen += openType;
        EXPECT_EQ(Selected(file, GOVSelectFontEmbedded(true)), embedded ? 1 : 0);
        EXPECT_EQ(Selected(file, GOVSelectFontEmbedded(false)), embedded ? 0 : 1);
        EXPECT_EQ(Selected(file, GOVSelectOpenTypeEmbedded(true)), embedded && openType ? 1 : 0);
        EXPECT_EQ(Selected(file, GOVSelectOpenTypeEmbedded(false)), embedded && !openType ? 1 : 0);
        // All four pairs of flags are run, because the variant must not alter the verdict: the
        // expected count below depends on mustBeEmbedded alone.
        const struct {
            bool mustBeEmbedded;
            bool variant;
        } kEmbeddingIds[] = {{true, false}, {true, true}, {false, true}, {false, false}};
        for (const auto& id : kEmbeddingIds) {
            const GOVCheckFontEmbedded check(id.mustBeEmbedded, id.variant);
            SCOPED_TRACE(check.GetID());
            bool violated = false;
            const int found = Findings<GOVCheckFontEmbedded>(file, {&check}, &violated);
            // A finding means the fact and the demand differ: an embedded font gives 0 when
            // embedding is demanded and 1 when it is forbidden.
            EXPECT_EQ(found, embedded == id.mustBeEmbedded ? 0 : 1);
            // The violated state is kept apart from the recorded instances, so the two are
            // compared for each run.
            EXPECT_EQ(violated, found > 0);
        }
        for (bool mustBeOpenType : {true, false}) {
            SCOPED_TRACE(mustBeOpenType);
            const GOVCheckOpenTypeEmbedded check(mustBeOpenType);
            bool violated = false;
            const int found = Findings<GOVCheckOpenTypeEmbedded>(file, {&check}, &violated);
            // The comparison binds tighter than &&, so this reads as embedded and of the wrong
            // kind. An OpenType font with mustBeOpenType false gives 1, and an unembedded font
            // gives 0 either way.
            EXPECT_EQ(found, embedded && openType != mustBeOpenType ? 1 : 0);
            EXPECT_EQ(violated, found > 0);
        }
    }
    // The files cover both sides of both facts.
    EXPECT_GT(embeddedSeen, 2);
    EXPECT_GT(openTypeSeen, 1);
}

// The direction and the variant together choose the message, so each pair is run on a file that
// breaks its rule. The font in tt.pdf is a subset, yet its name is expected without the tag.
TEST_F(GOVFontEmbeddingTest, MessagesByIdAndNamesWithoutTags) {
    struct Case {
        bool mustBeEmbedded;
        bool variant;
        const char* file;
        int32_t message;
    };
    const Case kCases[] = {
        {true, false, "tt-unembedded.pdf", 4301054},
        {true, true, "tt-unembedded.pdf", 4301055},
        {false, true, "tt.pdf", 4301058},
        {false, false, "tt.pdf", 4301059},
    };
    for (const Case& c : kCases) {
        const GOVCheckFontEmbedded check(c.mustBeEmbedded, c.variant);
        SCOPED_TRACE(check.GetID());
        int32_t message = 0;
        std::vector<std::string> names;
        EXPECT_EQ(Findings<GOVCheckFontEmbedded>(c.file, {&check}, nullptr, &message, &names), 1);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(names, std::vector<std::string>{"DejaVuSans"});
    }
    // One variable serves both runs below. If the second run wrote nothing, the first id would
    // remain and fail the comparison.
    int32_t message = 0;
    const GOVCheckOpenTypeEmbedded mustBe(true);
    EXPECT_EQ(Findings<GOVCheckOpenTypeEmbedded>("tt.pdf", {&mustBe}, nullptr, &message), 1);
    EXPECT_EQ(message, 4309201);
    const GOVCheckOpenTypeEmbedded mustNotBe(false);
    EXPECT_EQ(Findings<GOVCheckOpenTypeEmbedded>("cid0.pdf", {&mustNotBe}, nullptr, &message), 1);
    EXPECT_EQ(message, 4309200);
}

// The marker silences the check in both directions, whether embedding is forbidden or demanded.
// Each case is also run without the marker, which shows that the file does break the rule.
TEST_F(GOVFontEmbeddingTest, EveryTextIsReportedAndAPendingSubsetIsNot) {
    const GOVCheckFontEmbedded embedded(false, true);
    // Two texts and a clipping text.
    EXPECT_EQ(Findings<GOVCheckFontEmbedded>("twice.pdf", {&embedded}), 3);
    const PendingSubsetMarker marker;
    // Starts as true so that the false expected below has to come from the run.
    bool violated = true;
    EXPECT_EQ(Findings<GOVCheckFontEmbedded>("twice.pdf", {&marker, &embedded}, &violated), 0);
    EXPECT_FALSE(violated);
    const GOVCheckFontEmbedded unembedded(true, false);
    // The font is unembedded and the check demands embedding, yet a pending font is left out. The
    // next line is the same run without the marker and gives 1.
    EXPECT_EQ(Findings<GOVCheckFontEmbedded>("tt-unembedded.pdf", {&marker, &unembedded}), 0);
    EXPECT_EQ(Findings<GOVCheckFontEmbedded>("tt-unembedded.pdf", {&unembedded}), 1);
}

// Loading settings changes this check's id along with its test, so the message follows too. The
// check for complete subsets differs: its id stays through the same call.
TEST_F(GOVFontEmbeddingTest, LoadedSettingsTurnTheCheckAtOnce) {
    GOVCheckFontEmbedded check(true, true);
    ASSERT_EQ(check.GetID(), 1182);
    // No setting has been stored yet, so the direction stays at true, but the variant is dropped:
    // 1182 becomes 1180, with the message of a check built with (true, false).
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), 1180);
    int32_t message = 0;
    EXPECT_EQ(Findings<GOVCheckFontEmbedded>("tt-unembedded.pdf", {&check}, nullptr, &message), 1);
    EXPECT_EQ(message, 4301054);
    check.SetSetting(GBuffer("MustBeEmbedded"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), 1181);
    // The demand is now reversed: the unembedded font passes, and the embedded one in the next
    // line is the finding.
    EXPECT_EQ(Findings<GOVCheckFontEmbedded>("tt-unembedded.pdf", {&check}), 0);
    EXPECT_EQ(Findings<GOVCheckFontEmbedded>("tt.pdf", {&check}), 1);
    // A setting of another kind leaves the member.
    check.SetSetting(GBuffer("MustBeEmbedded"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // The stored integer is 1, which would become true if it were converted. The member staying
    // false shows that a value of the wrong type is ignored.
    check.LoadSettings();
    EXPECT_FALSE(check.GetMustBeEmbedded());
    GOVCheckOpenTypeEmbedded openType(true);
    openType.SetSetting(GBuffer("MustBeOpenTypeEmbedded"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    openType.LoadSettings();
    // The check was built to demand OpenType and is now turned round, so the OpenType font of
    // cid0.pdf is the finding and tt.pdf passes.
    EXPECT_EQ(Findings<GOVCheckOpenTypeEmbedded>("cid0.pdf", {&openType}), 1);
    EXPECT_EQ(Findings<GOVCheckOpenTypeEmbedded>("tt.pdf", {&openType}), 0);
}

// A finding in a clone marks the state the original shares.
TEST(GOVFontEmbeddingRecordTest, ClonesShareThePDFXState) {
    GOVCheckFontEmbedded check(true, false);
    // The state must exist before Clone, so that the clone has something to share with the
    // original.
    check.CreateSharedState();
    std::unique_ptr<GOVisitorBase> clone(check.Clone());
    // A cast to a reference throws std::bad_cast if the clone is of another class, so no null
    // check is needed here.
    dynamic_cast<GOVCheckFontEmbedded&>(*clone).SetViolated();
    EXPECT_TRUE(check.IsViolated());
    const auto* select = dynamic_cast<const GOVSelectFontEmbedded*>(
        dynamic_cast<GOVCheckFontEmbedded&>(*clone).GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    // The select is the opposite of the demand: a check that demands embedding selects the
    // unembedded fonts, which are the ones to report.
    EXPECT_FALSE(select->GetMustBeEmbedded());
}

// Each visitor is written to a record, its version list and tag 1 are checked, and the record is
// read into a second visitor built with the opposite value. The later parts cover records that are
// written by hand.
TEST(GOVFontEmbeddingRecordTest, StoredForms) {
    struct Case {
        const char* what;
        // The factory and the getter are function objects, so that four unrelated classes fit one
        // table. The caller owns what the factory returns.
        std::function<GOVisitorBase*(bool)> make;
        std::function<bool(const GOVisitorBase&)> value;
        bool member;
        // In this table only the embedding select for unembedded fonts expects version 2. An older
        // version makes its reader ignore tag 1, so a stored false would be lost.
        int32_t version;
    };
    const auto select = [](bool v) -> GOVisitorBase* { return new GOVSelectFontEmbedded(v); };
    const auto selectValue = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVSelectFontEmbedded&>(v).GetMustBeEmbedded();
    };
    const auto check = [](bool v) -> GOVisitorBase* { return new GOVCheckFontEmbedded(v, false); };
    const auto checkValue = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVCheckFontEmbedded&>(v).GetMustBeEmbedded();
    };
    const auto otSelect = [](bool v) -> GOVisitorBase* { return new GOVSelectOpenTypeEmbedded(v); };
    const auto otSelectValue = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVSelectOpenTypeEmbedded&>(v).GetMustBeOpenTypeEmbedded();
    };
    const auto otCheck = [](bool v) -> GOVisitorBase* { return new GOVCheckOpenTypeEmbedded(v); };
    const auto otCheckValue = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVCheckOpenTypeEmbedded&>(v).GetMustBeOpenTypeEmbedded();
    };
    const Case kCases[] = {
        {"select", select, selectValue, true, 1},
        {"select", select, selectValue, false, 2},
        {"check", check, checkValue, true, 1},
        {"check", check, checkValue, false, 1},
        {"ot select", otSelect, otSelectValue, true, 1},
        {"ot select", otSelect, otSelectValue, false, 1},
        {"ot check", otCheck, otCheckValue, true, 1},
        {"ot check", otCheck, otCheckValue, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.member));
        const std::unique_ptr<GOVisitorBase> visitor(c.make(c.member));
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        visitor->WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // Starts as the opposite of the expected value, so a read that leaves it untouched fails.
        bool stored = !c.member;
        EXPECT_TRUE(record.ReadBool(1, stored));
        EXPECT_EQ(stored, c.member);
        // Built with the opposite value for the same reason: the match below can only come from
        // the record.
        const std::unique_ptr<GOVisitorBase> read(c.make(!c.member));
        EXPECT_TRUE(read->ReadSettings(record));
        EXPECT_EQ(c.value(*read), c.member);
    }
    // A select of the embedding without a version list, or of the first version, selects
    // embedded fonts whatever tag 1 holds.
    for (int32_t version : {0, 1, -1}) {
        SCOPED_TRACE(version);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        if (version >= 0)
            record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
        // Tag 1 and the select's own start value are both false, so the true expected below can
        // only come from the rule for old versions.
        record.WriteBool(1, false);
        GOVSelectFontEmbedded read(false);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.GetMustBeEmbedded());
    }
    // The check's select follows what was read.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    // This record has no version list either, but the check, unlike the select, does follow tag 1.
    // A stored false means embedding is forbidden, so its select turns to embedded fonts.
    record.WriteBool(1, false);
    GOVCheckFontEmbedded read(true, false);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(
        dynamic_cast<const GOVSelectFontEmbedded&>(*read.GetSelectVisitor()).GetMustBeEmbedded());
}

// The embedding select changes its name with its flag. The two checks keep one name for both
// directions, and their description tells them apart.
TEST(GOVFontEmbeddingRecordTest, NamesAndDescriptions) {
    struct Case {
        std::function<GOVisitorBase*()> make;
        const char* name;
        const char* description;
    };
    const Case kCases[] = {
        {[] { return new GOVSelectFontEmbedded(true); }, "Select embedded fonts",
         "Select embedded fonts"},
        {[] { return new GOVSelectFontEmbedded(false); }, "Select unembedded fonts",
         "Select unembedded fonts"},
        {[] { return new GOVCheckFontEmbedded(true, true); }, "Check font embedding",
         "Check font is embedded"},
        {[] { return new GOVCheckFontEmbedded(false, false); }, "Check font embedding",
         "Check font is not embedded"},
        {[] { return new GOVSelectOpenTypeEmbedded(false); }, "Select OpenType embedded fonts",
         "Select embedded fonts that are not OpenType"},
        {[] { return new GOVCheckOpenTypeEmbedded(true); }, "Check embedded font is OpenType",
         "Check embedded font is OpenType"},
        {[] { return new GOVCheckOpenTypeEmbedded(false); }, "Check embedded font is OpenType",
         "Check embedded font is not OpenType"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.description);
        const std::unique_ptr<GOVisitorBase> visitor(c.make());
        // The same string takes the name and then the description, so GetDescription has to
        // replace the old text and not add to it.
        GString text;
        visitor->GetName(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.name);
        visitor->GetDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.description);
    }
}

} // namespace govfontembeddingtest
