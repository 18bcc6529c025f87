// The selection by number of colour plates run as an action of a list over pages pikepdf wrote:
// the objects it picks against the separations Ghostscript's tiffsep device inks on each page;
// its record, settings, validation and descriptions.
#include "visitors/output/GOVSelectNumOfColorPlates.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govcolorplatestest {

using Picks = std::vector<bool>;

// Goes through UTF-8 so that the texts can be compared with plain literals.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Compares two independent readings of the same plates.pdf: GhostscriptPlates counts the
// separations with an outside renderer, and Picked runs the selection under test. Both return one
// element per page in page order, so the same index means the same page in either result.
class ColorPlatesTest : public pikepdfrunlisttest::PikepdfRunListTest<ColorPlatesTest> {
protected:
    // The tool requirement stands before the fixtures are built, and a fatal failure while
    // building them ends the setup there.
    void SetUp() override {
        QZV_NEED_TOOLS("gs");
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_color_plate_fixtures.py"));
    }

    // The plates Ghostscript inks on each page.
    static std::vector<int> GhostscriptPlates() {
        // The script path is joined to the source directory at compile time by adjacent literals.
        // The PDF and the output folder are in single quotes so that spaces in them survive the
        // shell.
        std::istringstream lines(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/output/count_plates.py '" +
                                       Fixture("plates.pdf") + "' '" + Folder()->Path() + "'"));
        std::vector<int> plates;
        int count = 0;
        // Reading stops at the end of the output or at the first word that is not a number. A
        // script that prints an error therefore gives a short or empty list, which the caller's
        // comparison with the eight known counts turns into a failure.
        while (lines >> count)
            plates.push_back(count);
        return plates;
    }

    // Runs the selection as a list's only action; per page, whether its painted object (each
    // page holds one path, image or shading) is selected.
    Picks Picked(const GOVisitorBase& select) {
        // The document is opened anew on each call, so no selection from an earlier comparison
        // carries over. The locals are destroyed in reverse order: the pages go first, then the
        // entries, and the document last.
        GODocument document(pikepdffixtures::PathOf(Fixture("plates.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Picks picks(pages.size(), false);
        std::vector<int> painted(pages.size(), 0);
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            // Page numbers count from 1 here, and the result is indexed from 0: an object on page
            // 1 lands in picks[0]. The test for a page below 1 must come first, since such a
            // number would wrap to a huge index.
            if (s.page < 1 ||
                !(s.Is(GOPath::kKind) || s.Is(GOShading::kKind) || s.Is(GOImage::kKind)))
                continue;
            ++painted[size_t(s.page - 1)];
            // A later object on the page would overwrite this value. The painted counter exists
            // for that reason.
            picks[size_t(s.page - 1)] = s.selected;
        }
        // Exactly one painted object per page makes each pick unambiguous. A page with none would
        // otherwise pass as "not selected", and one with two would show only the last.
        EXPECT_EQ(painted, std::vector<int>(pages.size(), 1));
        return picks;
    }
};

TEST_F(ColorPlatesTest, ObjectsAreSelectedByThePlatesGhostscriptInks) {
    const std::vector<int> plates = GhostscriptPlates();
    // Page 1 is painted in the registration colour All, which inks every separation.
    ASSERT_EQ(plates, (std::vector<int>{2, 4, 0, 3, 2, 2, 1, 2}));
    // The counts run from 0 to 4 and the references cover the same range, so each of the six
    // comparisons is tried below, at and above a page's count where such values exist.
    for (int32_t op = 1; op <= 6; ++op) {
        for (int32_t reference = 0; reference <= 4; ++reference) {
            SCOPED_TRACE(std::to_string(op) + " " + std::to_string(reference));
            Picks expected;
            for (size_t page = 0; page < plates.size(); ++page) {
                const int count = plates[page];
                // Spells out the comparison codes: 1 less than, 2 at most, 3 equal, 4 not equal, 5
                // at least, 6 more than. With code 4 and reference 2 the counts 2, 4, 0, 3, 2, 2,
                // 1, 2 hold at indexes 1, 2, 3 and 6, and index 1 is then taken out because it is
                // painted in All.
                const bool holds = op == 1   ? count < reference
                                   : op == 2 ? count <= reference
                                   : op == 3 ? count == reference
                                   : op == 4 ? count != reference
                                   : op == 5 ? count >= reference
                                             : count > reference;
                // All gives no count: never selected, whatever the comparison.
                expected.push_back(page != 1 && holds);
            }
            // Both paints are considered, as Ghostscript sees the whole page. A plate used by fill
            // and stroke counts once: page index 0 has Cyan and Spot1 in the fill and Cyan again
            // in the stroke, which makes 2 and not 3.
            EXPECT_EQ(Picked(GOVSelectNumOfColorPlates(op, reference, true, true)), expected);
        }
    }
}

TEST_F(ColorPlatesTest, OnlyTheCountedPaintsCount) {
    // Pages: 0 DeviceN [Cyan Spot1] fill, Cyan stroke; 1 All fill; 2 None fill; 3 CM fill, K
    // stroke; 4 image CY; 5 shading MK; 6 stroke only, Spot1 alone inked; 7 DeviceN fill, white
    // stroke.
    const struct {
        bool fill;
        bool stroke;
        // Uses the codes of the test above. 0 and 7 lie just outside the valid range of 1 to 6.
        int32_t op;
        int32_t reference;
        // One entry per page, indexed from 0 like the page list above.
        Picks picks;
    } cases[] = {
        // The fill alone: 2, -1, 0, 2, 2, 2, 0 (not filled), 2.
        {true, false, 3, 2, {true, false, false, true, true, true, false, true}},
        {true, false, 1, 1, {false, false, true, false, false, false, true, false}},
        // The stroke alone: 1, 0 (not stroked, All not met), 0, 1, -, -, 1, 0 (white inks none);
        // shadings and images are never selected, not even by "at least 0".
        {false, true, 3, 1, {true, false, false, true, false, false, true, false}},
        {false, true, 5, 0, {true, true, true, true, false, false, true, true}},
        {false, true, 1, 1, {false, true, true, false, false, false, false, true}},
        // An unknown comparison selects nothing.
        {true, true, 0, 2, {false, false, false, false, false, false, false, false}},
        {true, true, 7, 2, {false, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke) + " " +
                     std::to_string(c.op) + " " + std::to_string(c.reference));
        // The second row shows that the missing count of All is kept apart from the comparison: -1
        // is less than 1, yet page 1 must stay unselected. Page 6 has no fill, which is a real
        // count of 0, so the same row selects it.
        EXPECT_EQ(Picked(GOVSelectNumOfColorPlates(c.op, c.reference, c.fill, c.stroke)), c.picks);
    }
}

// A result of -1 means that no count can be given, which differs from 0, where nothing is inked.
// Beside a named plate All adds nothing and no longer blocks the count: All with Cyan gives 1.
TEST(ColorPlatesCountTest, NoneCountsNothingAndAllAloneGivesNoCount) {
    const struct {
        std::vector<const char*> names;
        int32_t count;
    } cases[] = {
        {{}, 0},
        {{"None"}, 0},
        {{"All"}, -1},
        {{"All", "None"}, -1},
        {{"All", "Cyan"}, 1},
        {{"Cyan", "None", "Spot1", "Black"}, 3},
    };
    for (const auto& c : cases) {
        GTable<GBuffer> names;
        for (const char* name : c.names)
            names.Append(GBuffer(name));
        EXPECT_EQ(GOVSelectNumOfColorPlates::CountPlates(names), c.count) << c.names.size();
    }
}

TEST(ColorPlatesRecordTest, BothPaintsAreWrittenAsTheFirstVersionWithoutTheirFlags) {
    GADoc doc(GAMakeInMemoryDocument());
    const struct {
        bool fill;
        bool stroke;
        int32_t version;
    } cases[] = {{true, true, 1}, {true, false, 2}, {false, true, 2}, {false, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke));
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // The values 4 and 7 differ from those both readers below are built with, so a read that
        // changes nothing cannot pass.
        GOVSelectNumOfColorPlates(4, 7, c.fill, c.stroke).WriteSettings(record);
        GTable<int32_t> versions;
        GOVSelectNumOfColorPlates read(6, 2, true, true);
        ASSERT_TRUE(read.ReadVersionList(record, versions));
        EXPECT_EQ(versions.GetCount(), 1);
        // The count check above does not end the test, so the index is guarded against an empty
        // table.
        EXPECT_EQ(versions.GetCount() > 0 ? versions[0] : -1, c.version);
        bool flag = false;
        // The result of ReadBool is checked here, not the flag it fills in. It tells whether the
        // tag is present, so a stored false still gives true in the version 2 cases.
        EXPECT_EQ(record.ReadBool(GOVSelectNumOfColorPlates::kFillTag, flag), c.version == 2);
        EXPECT_EQ(record.ReadBool(GOVSelectNumOfColorPlates::kStrokeTag, flag), c.version == 2);
        // Starts with both flags inverted. For the first case the record holds no flags, so the
        // read itself has to switch both paints on.
        GOVSelectNumOfColorPlates other(1, 0, !c.fill, !c.stroke);
        other.ReadSettings(record);
        EXPECT_EQ(other.GetOperator(), 4);
        EXPECT_EQ(other.GetReference(), 7);
        EXPECT_EQ(other.GetFill(), c.fill);
        EXPECT_EQ(other.GetStroke(), c.stroke);
        // The published setting must follow the read as well, since this object was built with the
        // opposite fill.
        EXPECT_EQ(*GetValueAs<bool>(other.GetSetting(GBuffer("Fill")).Get()), c.fill);
    }
    // A first-version record never holds the flags: stray ones are not read, both paints count.
    const GOTaggedRecord old(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    old.WriteLong(1, 2);
    old.WriteLong(2, 3);
    old.WriteBool(3, false);
    old.WriteBool(4, false);
    // The version list alone makes this a first-version record. It holds version 1 although tags 3
    // and 4 are present with false.
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    // Fill starts as false and must become true, while stroke starts as true and must not take the
    // stray false. Together they show that the paints are set and neither kept nor read.
    GOVSelectNumOfColorPlates read(6, 2, false, true);
    read.ReadSettings(old);
    EXPECT_EQ(read.GetOperator(), 2);
    EXPECT_EQ(read.GetReference(), 3);
    EXPECT_TRUE(read.GetFill());
    EXPECT_TRUE(read.GetStroke());
    // Missing tags keep the comparison and the reference.
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Stroke is built as false and is expected as true afterwards: a record with no version list
    // gets both paints, like a first-version one. Only the comparison and the reference survive
    // from the constructor.
    GOVSelectNumOfColorPlates kept(5, 3, true, false);
    kept.ReadSettings(empty);
    EXPECT_EQ(kept.GetOperator(), 5);
    EXPECT_EQ(kept.GetReference(), 3);
    EXPECT_TRUE(kept.GetFill());
    EXPECT_TRUE(kept.GetStroke());
}

TEST(ColorPlatesRecordTest, SettingsLoadOnlyTheirOwnValueTypes) {
    GOVSelectNumOfColorPlates select(6, 2, true, true);
    // Wraps each new value in a shared object at once, so the test has nothing to delete.
    auto set = [&select](const char* key, GValueImp* value) {
        select.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    set("Operator", new GConcreteValueImp<int32_t>(3));
    set("RefNum", new GConcreteValueImp<int32_t>(5));
    set("Fill", new GConcreteValueImp<bool>(false));
    set("Stroke", new GConcreteValueImp<int32_t>(0));
    // Stroke was given an integer 0 instead of a bool, so it is ignored and the constructor's true
    // remains.
    select.LoadSettings();
    EXPECT_EQ(select.GetOperator(), 3);
    EXPECT_EQ(select.GetReference(), 5);
    EXPECT_FALSE(select.GetFill());
    EXPECT_TRUE(select.GetStroke());
    // An operator of another type is taken as 0, which selects nothing; the rest stay.
    set("Operator", new GConcreteValueImp<double>(1));
    set("RefNum", new GConcreteValueImp<double>(9));
    set("Fill", new GConcreteValueImp<int32_t>(1));
    // What stays is the state after the first load, not the constructor's: the reference remains 5
    // rather than 2, and fill remains false although an integer 1 was offered.
    select.LoadSettings();
    EXPECT_EQ(select.GetOperator(), 0);
    EXPECT_EQ(select.GetReference(), 5);
    EXPECT_FALSE(select.GetFill());
}

TEST(ColorPlatesRecordTest, ValidationNamesAndDescriptions) {
    const struct {
        int32_t op;
        int32_t reference;
        bool fill;
        bool stroke;
        const char* description;
    } cases[] = {
        {6, 2, true, true, "Select if number of color plates is more than 2"},
        {1, 1, true, false,
         "Select if number of color plates is less than 1, only considering Fill"},
        {3, 4, false, true,
         "Select if number of color plates is equal to 4, only considering Stroke"},
    };
    for (const auto& c : cases) {
        GOVSelectNumOfColorPlates select(c.op, c.reference, c.fill, c.stroke);
        EXPECT_EQ(select.GetID(), 1226);
        EXPECT_EQ(select.GetFlags(), 0x1000u);
        // This is the newest format the class knows and does not depend on the flags. The first
        // case reports 2 here even though its record would be written as version 1.
        EXPECT_EQ(select.GetVersion(), 2);
        GString text;
        select.GetName(text);
        EXPECT_EQ(Text(text), "Select by number of color plates");
        // Reuses the string that still holds the name, so the call has to replace the text and not
        // append to it.
        select.GetDescription(text);
        EXPECT_EQ(Text(text), c.description);
        EXPECT_TRUE(select.Validate(text));
    }
    GString why;
    EXPECT_FALSE(GOVSelectNumOfColorPlates(6, 2, false, false).Validate(why));
    // The placeholder %1 is still in the text when Validate returns; filling in the line number is
    // left to the caller.
    EXPECT_EQ(Text(why), "Line %1: Fill or stroke should be selected");
}

} // namespace govcolorplatestest
