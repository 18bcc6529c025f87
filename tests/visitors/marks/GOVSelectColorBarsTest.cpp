// The colour-bar select through an action list's run list over the pages pikepdf wrote
// (make_colour_bar_fixtures.py), and its settings and record.
#include "visitors/marks/GOVSelectColorBars.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace govselectcolorbarstest {

using Picks = std::set<int32_t>;

GSharedObject<GValueImp> Real(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Collects the indices of the selected objects at the top level only; what lies inside a form
// needs a call with the form's own content. Null content gives an empty set.
Picks PicksOf(GOContent* content) {
    Picks picks;
    if (content != nullptr)
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (content->GetAt(i)->IsSelected())
                picks.insert(i);
    return picks;
}

class GOVSelectColorBarsTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVSelectColorBarsTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // A fatal failure inside the helper only leaves the helper, so this wrapper is needed to
        // end the set-up as well.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/marks/make_colour_bar_fixtures.py"));
    }

    // Each page's selected objects after one run, then those of the form on the last page.
    std::vector<Picks> Selected(const GOVisitorBase& select) {
        // The file is opened anew for each call, so that no selection from an earlier run is still
        // set.
        GODocument document(pikepdffixtures::PathOf(Fixture("bars.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<Picks> out;
        for (const GSharedObject<GOPage>& page : pages)
            out.push_back(PicksOf(page->GetContent()));
        GOContent* last = pages.back()->GetContent();
        // The fixture's last page must have a form as its first object. If it does not, the test
        // fails, but an empty set is still added and the result keeps one entry more than there
        // are pages.
        auto* form = last ? dynamic_cast<GOForm*>(last->GetAt(0)) : nullptr;
        EXPECT_NE(form, nullptr);
        out.push_back(form ? PicksOf(form->GetContent()) : Picks());
        return out;
    }
};

TEST_F(GOVSelectColorBarsTest, ObjectsOnABarOfItsPageAndItsMatrix) {
    struct Case {
        const char* name;
        double minPatchSize;
        std::vector<Picks> picks;
    };
    // The rows differ in the third page only: its squares of side 10 are below 11.3386 but not
    // below 9. On the first page index 6 is left out, as the square lying 3 outside is beyond the
    // border of 2.2. The last set belongs to the form.
    const Case cases[] = {
        // The row, the text over it and the bar within the border; not the square 3 outside.
        // Two squares make no bar, nor do squares of side 10 below the smallest patch; the
        // page's square over the form's row is drawn under another matrix.
        {"defaults", 11.3386, {{0, 1, 2, 3, 4, 5, 7}, {}, {}, {}, {0, 1, 2, 3, 4, 5}}},
        {"patches from 9",
         9,
         {{0, 1, 2, 3, 4, 5, 7}, {}, {0, 1, 2, 3, 4, 5}, {}, {0, 1, 2, 3, 4, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectColorBars select(11.3386, 16.5, 2.2);
        // Replaces the smallest size given to the constructor; LoadSettings then makes the select
        // use it.
        select.SetSetting(GBuffer("MinPatchSize"), Real(c.minPatchSize));
        select.LoadSettings();
        EXPECT_EQ(Selected(select), c.picks);
    }
}

TEST_F(GOVSelectColorBarsTest, SettingsAndRecord) {
    GOVSelectColorBars select(11.3386, 16.5, 2.2);
    EXPECT_EQ(select.GetID(), 4705);
    EXPECT_EQ(select.GetFlags(), 20480u);
    EXPECT_EQ(select.GetVersion(), 1);
    GString name, description;
    select.GetName(name);
    select.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Select color bars");
    EXPECT_TRUE(name == description);
    // A value of another type leaves the setting.
    select.SetSetting(GBuffer("MaxPatchSize"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    select.SetSetting(GBuffer("ColorPatchesMaxBorder"), Real(1.5));
    select.LoadSettings();
    // Still the constructor's value: the integer 3 was ignored, while the border, given as a
    // double, was taken.
    EXPECT_DOUBLE_EQ(select.GetMaxPatchSize(), 16.5);
    EXPECT_DOUBLE_EQ(select.GetBorder(), 1.5);

    recordfile::RecordDocument holder;
    const GOTaggedRecord record(holder.Record(), false, false);
    select.WriteSettings(record);
    double value = 0;
    // Entries 1, 2 and 3 hold the smallest size, the largest size and the border, in the
    // constructor's order.
    ASSERT_TRUE(record.ReadDouble(1, value));
    EXPECT_DOUBLE_EQ(value, 11.3386);
    ASSERT_TRUE(record.ReadDouble(2, value));
    EXPECT_DOUBLE_EQ(value, 16.5);
    ASSERT_TRUE(record.ReadDouble(3, value));
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    // Starts with values unlike those in the record, so a value that was not read would show.
    GOVSelectColorBars read(1, 2, 3);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_DOUBLE_EQ(read.GetMinPatchSize(), 11.3386);
    EXPECT_DOUBLE_EQ(read.GetBorder(), 1.5);
    // Reading a record has to update the named setting too, not only what the getters return.
    const double* border =
        GetValueAs<double>(read.GetSetting(GBuffer("ColorPatchesMaxBorder")).Get());
    ASSERT_NE(border, nullptr);
    EXPECT_DOUBLE_EQ(*border, 1.5);
    // The clone belongs to the caller. It is made from the select that was read, so 16.5 also
    // shows that the largest size came back from the record.
    std::unique_ptr<GOVisitorBase> clone(read.Clone());
    EXPECT_DOUBLE_EQ(static_cast<GOVSelectColorBars*>(clone.get())->GetMaxPatchSize(), 16.5);
}

} // namespace govselectcolorbarstest
