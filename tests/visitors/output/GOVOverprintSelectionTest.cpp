// The selection by overprint run as an action of a list over pages pikepdf wrote, one painted
// object a page with its fill and stroke overprint flags set by a graphics state; its record,
// settings, validation and descriptions.
#include "visitors/output/GOVSelectByOverprint.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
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
#include <string>
#include <vector>

namespace govoverprintselectiontest {

using Picks = std::vector<bool>;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// What overprint.pdf paints on each page, as its script writes it.
struct Painted {
    bool pathOrText;
    bool filled;
    bool stroked;
    bool fillOverprint;
    bool strokeOverprint;
};
const Painted kPages[] = {
    {true, true, true, true, false},   {true, true, false, true, false},
    {true, false, true, false, true},  {true, true, true, true, true},
    {true, true, true, false, false},  {false, true, false, true, false},
    {false, true, false, false, true}, {true, true, true, false, true},
};

class OverprintSelectionTest
    : public pikepdfrunlisttest::PikepdfRunListTest<OverprintSelectionTest> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_transfer_overprint_fixtures.py"));
    }

    Picks Picked(const GOVisitorBase& select) {
        GODocument document(pikepdffixtures::PathOf(Fixture("overprint.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Picks picks(pages.size(), false);
        std::vector<int> painted(pages.size(), 0);
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            if (s.page < 1 || !(s.Is(GOPath::kKind) || s.Is(GOText::kKind) ||
                                s.Is(GOShading::kKind) || s.Is(GOImage::kKind)))
                continue;
            ++painted[size_t(s.page - 1)];
            picks[size_t(s.page - 1)] = s.selected;
        }
        EXPECT_EQ(painted, std::vector<int>(pages.size(), 1));
        return picks;
    }
};

// Whether the flag of a painted side agrees with a code: 999 takes no part.
bool Agrees(int32_t code, bool flag) {
    return code == 1 ? flag : !flag;
}

TEST_F(OverprintSelectionTest, ObjectsAreSelectedByTheFlagsOfThePaintsTheyUse) {
    const int32_t codes[] = {0, 1, 999};
    for (int32_t fill : codes)
        for (int32_t stroke : codes) {
            SCOPED_TRACE(std::to_string(fill) + " " + std::to_string(stroke));
            Picks expected;
            for (const Painted& p : kPages) {
                bool selected = false;
                if (!p.pathOrText) {
                    // Images and shadings answer by their fill flag alone.
                    selected = fill != 999 && Agrees(fill, p.fillOverprint);
                } else {
                    const bool fillTakesPart = fill != 999 && p.filled;
                    const bool strokeTakesPart = stroke != 999 && p.stroked;
                    selected = (fillTakesPart || strokeTakesPart) &&
                               (!fillTakesPart || Agrees(fill, p.fillOverprint)) &&
                               (!strokeTakesPart || Agrees(stroke, p.strokeOverprint));
                }
                expected.push_back(selected);
            }
            EXPECT_EQ(Picked(GOVSelectByOverprint(fill, stroke)), expected);
        }
    // Filled with overprint and stroked without it: not both, but the fill alone.
    EXPECT_FALSE(Picked(GOVSelectByOverprint(1, 1))[0]);
    EXPECT_TRUE(Picked(GOVSelectByOverprint(1, 999))[0]);
}

TEST(OverprintSelectionRecordTest, TheFourFlagsArePackedIntoOneLong) {
    GADoc doc(GAMakeInMemoryDocument());
    const struct {
        int32_t fill;
        int32_t stroke;
        int32_t packed;
    } cases[] = {{1, 1, 15}, {1, 999, 7}, {999, 1, 13}, {0, 0, 10}, {0, 1, 14}, {999, 999, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + " " + std::to_string(c.stroke));
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        const GOVSelectByOverprint written(c.fill, c.stroke);
        written.WriteSettings(record);
        int32_t packed = -1;
        ASSERT_TRUE(record.ReadLong(GOVSelectByOverprint::kFlagsTag, packed));
        EXPECT_EQ(packed, c.packed);
        GTable<int32_t> versions;
        EXPECT_FALSE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        GOVSelectByOverprint read(999, 0);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetFillCheck(), written.GetFillCheck());
        EXPECT_EQ(read.GetFillState(), written.GetFillState());
        EXPECT_EQ(read.GetStrokeCheck(), written.GetStrokeCheck());
        EXPECT_EQ(read.GetStrokeState(), written.GetStrokeState());
        EXPECT_EQ(*GetValueAs<bool>(read.GetSetting(GBuffer("StrokeState")).Get()),
                  written.GetStrokeState());
    }
    // A record without the tag keeps the flags.
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVSelectByOverprint kept(0, 999);
    kept.ReadSettings(empty);
    EXPECT_TRUE(kept.GetFillCheck());
    EXPECT_FALSE(kept.GetFillState());
    EXPECT_FALSE(kept.GetStrokeCheck());
}

TEST(OverprintSelectionRecordTest, SettingsValidationNamesAndDescriptions) {
    const struct {
        int32_t fill;
        int32_t stroke;
        const char* description;
    } cases[] = {
        {1, 1, "Select if fill and stroke overprint are on"},
        {0, 0, "Select if fill and stroke overprint are off"},
        {1, 0, "Select if fill overprint is on, stroke overprint off"},
        {0, 1, "Select if fill overprint is off, stroke overprint on"},
        {1, 999, "Select if fill overprint is on "},
        {999, 0, "Select if stroke overprint is off "},
        {999, 999, "Select by overprint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        GOVSelectByOverprint select(c.fill, c.stroke);
        EXPECT_EQ(select.GetID(), 2103);
        EXPECT_EQ(select.GetFlags(), 0x1F000u);
        GString text;
        select.GetName(text);
        EXPECT_EQ(Text(text), "Select by overprint");
        select.GetDescription(text);
        EXPECT_EQ(Text(text), c.description);
        GString why;
        EXPECT_EQ(select.Validate(why), c.fill != 999 || c.stroke != 999);
        if (c.fill == 999 && c.stroke == 999) {
            EXPECT_EQ(Text(why), "Nothing selected");
        }
    }
    // Keyed settings are taken only as booleans.
    GOVSelectByOverprint select(1, 1);
    auto set = [&select](const char* key, GValueImp* value) {
        select.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    set("FillCheck", new GConcreteValueImp<bool>(false));
    set("StrokeState", new GConcreteValueImp<bool>(false));
    set("FillState", new GConcreteValueImp<int32_t>(0));
    select.LoadSettings();
    EXPECT_FALSE(select.GetFillCheck());
    EXPECT_FALSE(select.GetStrokeState());
    EXPECT_TRUE(select.GetFillState());
    EXPECT_TRUE(select.GetStrokeCheck());
}

} // namespace govoverprintselectiontest
