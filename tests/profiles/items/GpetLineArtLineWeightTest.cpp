// The line-weight item: defaults, the stored record with its version rule (read by qpdf), the
// visitors of its check and fix, its comparison table and its summary.

#include "profiles/items/GpetLineArtLineWeight.h"
#include "profiles/items/GpetOutputColorPlatesSelectMaker.h"

#include "core/text/GName.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Differs from the ids 1232, 3140 and 1010 that the line-width visitors are expected to have, so a
// select with this id can only come from the recording maker below.
constexpr int32_t kPlatesSelectID = 777001;

// Gives -1.0 when the setting is missing or does not hold a double. No test expects a negative
// width, so the marker can't pass for a stored value, and a width stored as 0.0 stays distinct
// from an absent one.
double DoubleOf(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const double* value = stored ? GetValueAs<double>(stored->Get()) : nullptr;
    return value ? *value : -1.0;
}

// The values a test varies, in the order of the keys 23000, 23001, 23002, 23006 and 23011. Rows
// fill it by position, so {0.25, true, 3, true, 0.3} means limit 0.25, restricted to 3 plates,
// with a fix to width 0.3. Reordering the fields would change the meaning of every row.
struct Settings {
    double limit;
    bool restricted;
    int32_t plates;
    bool fix;
    double fixWidth;
};

// Sets the defaults first and then overwrites five settings. Setting 23009 is not among them and
// keeps its default of true, which the record test relies on.
std::unique_ptr<GpetLineArtLineWeight> GpetLineArtLineWeightMakeItem(const Settings& s) {
    auto item = std::make_unique<GpetLineArtLineWeight>();
    item->SetDefaults();
    item->SetSetting(23000, MakeSettingValue<double>(s.limit));
    item->SetSetting(23001, MakeSettingValue<bool>(s.restricted));
    item->SetSetting(23002, MakeSettingValue<int32_t>(s.plates));
    item->SetSetting(23006, MakeSettingValue<bool>(s.fix));
    item->SetSetting(23011, MakeSettingValue<double>(s.fixWidth));
    return item;
}

// Stands in for the plate-count select of the colour visitors: a select operator whose id is
// changed so that it can be told apart, remembering what it was made with.
struct PlatesCall {
    int32_t comparison;
    int32_t plates;
    int32_t fill;
    int32_t stroke;
};

class RecordingPlatesMaker : public GpetColorPlatesSelectMaker {
public:
    // The vector is borrowed, not owned, and must stay alive for as long as the installed maker
    // can be asked for a select.
    explicit RecordingPlatesMaker(std::vector<PlatesCall>* calls) : mCalls(calls) {}
    std::unique_ptr<GOVisitorBase> CreateSelectNumOfColorPlates(int32_t comparison, int32_t plates,
                                                                int32_t fill,
                                                                int32_t stroke) const override {
        // The method is const but may still add to the log, since only the pointer is const here
        // and not the vector it points to.
        mCalls->push_back({comparison, plates, fill, stroke});
        auto select = std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll);
        select->SetID(kPlatesSelectID);
        return select;
    }

private:
    std::vector<PlatesCall>* mCalls;
};

class GpetLineArtLineWeightTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProfileItemClasses(); }
    // As the items' start leaves it.
    void TearDown() override {
        // The maker belongs to the class and not to one item, so it outlasts the test that
        // installs it. Without this step later tests would run with no maker, or with a recording
        // one whose vector is gone.
        GpetLineArtLineWeight::SetColorPlatesSelectMaker(
            std::make_unique<GpetOutputColorPlatesSelectMaker>());
    }

    // Must be declared before mProfile, whose initializer uses it, because members are built in
    // the order of their declaration.
    recordfile::RecordDocument mDoc;
    const GmProfile mProfile{mDoc.Record().GetDoc()};
};

TEST_F(GpetLineArtLineWeightTest, FactoryMakesTheItemWithItsDefaults) {
    const std::unique_ptr<GpetProfileItem> made =
        GpetProfileItemManager::Instance().CreateItem(GpetLineArtLineWeight::kTypeID);
    // The cast also gives null when the factory made nothing, so this one assertion covers both a
    // missing item and one of the wrong type, before made is dereferenced.
    ASSERT_NE(dynamic_cast<GpetLineArtLineWeight*>(made.get()), nullptr);
    EXPECT_EQ(made->GetNameID(), 204712);
    EXPECT_EQ(made->GetDescriptionID(), 203681);
    EXPECT_TRUE(made->HasFix());
    EXPECT_FALSE(made->IsSingleInstance());
    // This is the version of the item class. A record can still be written with version 1 when its
    // values allow it, as the next test shows.
    EXPECT_EQ(made->GetVersion(), 2);
    EXPECT_EQ(made->GetClassCode(), -1);
    EXPECT_EQ(made->GetClassFlag(), -1);
    // Check limit and fix width start out equal, and both the restriction to plates and the fix
    // start switched off.
    EXPECT_DOUBLE_EQ(DoubleOf(*made, 23000), 0.14);
    EXPECT_DOUBLE_EQ(DoubleOf(*made, 23011), 0.14);
    EXPECT_FALSE(ReadBoolSetting(*made, 23001));
    EXPECT_EQ(ReadLongSetting(*made, 23002), 0);
    EXPECT_TRUE(ReadBoolSetting(*made, 23009));
    EXPECT_FALSE(ReadBoolSetting(*made, 23006));
}

// The version written is the oldest that holds the values: one width for check and fix, and
// neither width bound to a variable, fits version 1.
TEST_F(GpetLineArtLineWeightTest, RecordCarriesTheOldestVersionThatHoldsItAndReadsBack) {
    QZV_NEED_TOOLS("qpdf", "python3");
    struct Case {
        const char* name;
        Settings settings;
        int32_t boundKey; // 0: none
        const char* version;
        const char* limitJson;
        const char* fixWidthJson;
    };
    // The first three rows have the same two widths, so only the binding can raise the version
    // from 1 to 2 in the second and third. The last row binds nothing and reaches version 2
    // through its different widths, 0.25 and 0.3.
    const Case cases[] = {
        {"one width", {0.25, false, 0, true, 0.25}, 0, "1", "0.25", "0.25"},
        {"limit bound", {0.25, false, 0, true, 0.25}, 23000, "2", "0.25", "0.25"},
        {"fix width bound", {0.25, false, 0, true, 0.25}, 23011, "2", "0.25", "0.25"},
        {"two widths", {0.25, true, 3, true, 0.3}, 0, "2", "0.25", "0.3"},
    };
    scratch::ScratchFolder folder;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        auto item = GpetLineArtLineWeightMakeItem(c.settings);
        if (c.boundKey != 0) {
            const GString variable("width");
            // A binding is filed under the setting's key written as a decimal name, such as
            // "23000". The number itself stays in the item, which is why the bound rows still
            // expect 0.25 in the record.
            item->GetVariableBindings().Rebind(GName(std::to_string(c.boundKey).c_str()),
                                               &variable);
        }
        item->Write(GOTaggedRecord(doc.Record(), false, false));
        // Each case gets a file of its own, item0.pdf, item1.pdf and so on, so that no case reads
        // what an earlier one saved.
        const std::string path = folder.Path("item" + std::to_string(index++) + ".pdf");
        // The saved file is looked at in two ways: its raw entries through qpdf, and the reopened
        // record through the item's own Read. An error made alike in writing and reading would
        // still show in the raw entries.
        const GADict reopened = doc.SaveAndReopen(path);
        const auto entries = recordfile::QpdfRecordEntries(path);
        ASSERT_FALSE(entries.empty());
        // Tag 100000 holds the item's type number and 100005 the version. The fix width is
        // expected in version 1 records as well, where it equals the limit.
        const std::pair<const char*, std::string> expected[] = {
            {"/100000", "100"},
            {"/100005", c.version},
            {"/23000", c.limitJson},
            {"/23001", c.settings.restricted ? "true" : "false"},
            {"/23002", std::to_string(c.settings.plates)},
            {"/23009", "true"},
            {"/23006", "true"},
            {"/23011", c.fixWidthJson},
        };
        for (const auto& e : expected) {
            SCOPED_TRACE(e.first);
            // Checked first because at() throws when the key is absent.
            ASSERT_EQ(entries.count(e.first), 1u);
            EXPECT_EQ(entries.at(e.first), e.second);
        }
        // The new item starts from defaults of 0.14 for both widths. No case uses that number, so
        // the widths compared below must have come from the record.
        GpetLineArtLineWeight read;
        read.SetDefaults();
        read.Read(GOTaggedRecord(reopened, false, false));
        EXPECT_DOUBLE_EQ(DoubleOf(read, 23000), c.settings.limit);
        EXPECT_DOUBLE_EQ(DoubleOf(read, 23011), c.settings.fixWidth);
        EXPECT_EQ(ReadBoolSetting(read, 23001), c.settings.restricted);
        EXPECT_EQ(ReadLongSetting(read, 23002), c.settings.plates);
        EXPECT_TRUE(ReadBoolSetting(read, 23006));
    }
}

TEST_F(GpetLineArtLineWeightTest, FixWidthOfOlderRecordsIsTheLimit) {
    // One record written by hand, with a limit of 0.2 and, where hasFixWidth is set, a fix width
    // of 0.5.
    struct Case {
        const char* name;
        int32_t version; // 0: no tag 100005
        bool hasFixWidth;
        double expectedFixWidth;
    };
    // Below version 2 the fix width is taken from the limit, even if the record has a tag for it:
    // the stray 0.5 is ignored and 0.2 results. From version 2 on the tag counts, and a missing
    // one reads as 0.0, with no fallback to the limit or to the default of 0.14.
    const Case cases[] = {
        {"no version tag", 0, false, 0.2},
        {"version 1 with a stray fix width", 1, true, 0.2},
        {"version 2", 2, true, 0.5},
        {"version 2 without the tag", 2, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(GOTaggedRecord::kTagID, 100);
        if (c.version != 0)
            record.WriteLong(GOTaggedRecord::kTagVersions, c.version);
        record.WriteDouble(23000, 0.2);
        if (c.hasFixWidth)
            record.WriteDouble(23011, 0.5);
        GpetLineArtLineWeight item;
        item.SetDefaults();
        item.Read(record);
        EXPECT_DOUBLE_EQ(DoubleOf(item, 23000), 0.2);
        EXPECT_DOUBLE_EQ(DoubleOf(item, 23011), c.expectedFixWidth);
        // Absent tags read as false and 0, not as the defaults.
        EXPECT_FALSE(ReadBoolSetting(item, 23009));
        EXPECT_EQ(ReadLongSetting(item, 23002), 0);
    }
}

TEST_F(GpetLineArtLineWeightTest, CheckVisitorsSelectThinLinesAndCarryTheSeverity) {
    // severity is the item's setting; level and signOff are what the check visitor has to report
    // for it.
    struct Case {
        int32_t severity;
        int32_t level;
        bool signOff;
    };
    // Severities 1 and 2 share level 3 and differ only in whether sign-off is allowed. The unknown
    // value 7 ends at level 1 without sign-off.
    const Case cases[] = {{0, 2, false}, {1, 3, false}, {2, 3, true}, {7, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        // Limit and fix width differ on purpose, so a check that used the fix width by mistake
        // would show 0.5 instead of 0.3.
        auto item = GpetLineArtLineWeightMakeItem({0.3, false, 0, false, 0.5});
        item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(c.severity));
        GOVisitorList list(true);
        item->CreateCheckVisitors(mProfile, list);
        // The select comes first and the check second, and both carry the limit and the
        // comparison.
        ASSERT_EQ(list.GetCount(), 2);
        const auto* select = dynamic_cast<const GOVSelectLineWidth*>(list.At(0));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetID(), 1232);
        EXPECT_EQ(select->GetOperator(), 1);
        EXPECT_DOUBLE_EQ(select->GetReference(), 0.3);
        // The item's severity goes to the check visitor alone. The select keeps the one it is
        // constructed with, so it is compared with a freshly made select and not with c.level.
        EXPECT_EQ(select->GetSeverity(), GOVSelectLineWidth(1, 0.3).GetSeverity());
        const auto* check = dynamic_cast<const GOVCheckLineWidth*>(list.At(1));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->GetID(), 3140);
        EXPECT_DOUBLE_EQ(check->GetLimit(), 0.3);
        EXPECT_EQ(check->GetOperator(), 1);
        EXPECT_EQ(check->GetSeverity(), c.level);
        EXPECT_EQ(check->IsSignOffAllowed(), c.signOff);
    }
}

TEST_F(GpetLineArtLineWeightTest, FixVisitorsSelectByTheLimitAndSetTheNewWidth) {
    struct Case {
        bool report;
        int32_t level;
    };
    // The level of a fix depends on the report flag: 2 when it is set and 1 when it is not.
    for (const Case& c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.report);
        auto item = GpetLineArtLineWeightMakeItem({0.3, false, 0, true, 0.5});
        // As a check, this severity would give level 3 with sign-off. Setting it here shows that
        // the fix visitor follows neither.
        item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(2));
        GOVisitorList list(true);
        item->CreateFixVisitors(mProfile, c.report, list);
        ASSERT_EQ(list.GetCount(), 2);
        const auto* select = dynamic_cast<const GOVSelectLineWidth*>(list.At(0));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetOperator(), 1);
        EXPECT_DOUBLE_EQ(select->GetReference(), 0.3);
        // The two widths have separate roles: 0.3 picks the lines to change and 0.5 is the width
        // they receive.
        const auto* change = dynamic_cast<const GOVChangeLineWidth*>(list.At(1));
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->GetID(), 1010);
        EXPECT_DOUBLE_EQ(change->GetRequiredWidth(), 0.5);
        EXPECT_EQ(change->GetSeverity(), c.level);
        EXPECT_FALSE(change->IsSignOffAllowed());
    }
    // With the fix switched off nothing is added, even though a report is asked for and a fix
    // width is set.
    auto off = GpetLineArtLineWeightMakeItem({0.3, false, 0, false, 0.5});
    GOVisitorList list(true);
    off->CreateFixVisitors(mProfile, true, list);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(GpetLineArtLineWeightTest, RestrictedItemSelectsByPlatesThroughTheInstalledMaker) {
    auto item = GpetLineArtLineWeightMakeItem({0.3, true, 4, true, 0.5});
    // A restricted item can't build its plate select without a maker. Both calls have to throw
    // before they add a visitor, so that the caller's list isn't left half filled.
    GpetLineArtLineWeight::SetColorPlatesSelectMaker(nullptr);
    {
        GOVisitorList list(true);
        EXPECT_ANY_THROW(item->CreateCheckVisitors(mProfile, list));
        EXPECT_ANY_THROW(item->CreateFixVisitors(mProfile, true, list));
        EXPECT_EQ(list.GetCount(), 0);
    }
    // Declared before the maker that writes to it is installed. The failed attempts above are not
    // recorded, as no maker was in place then.
    std::vector<PlatesCall> calls;
    GpetLineArtLineWeight::SetColorPlatesSelectMaker(
        std::make_unique<RecordingPlatesMaker>(&calls));

    GOVisitorList check(true);
    item->CreateCheckVisitors(mProfile, check);
    // In the check list the plate select takes the place of the line-width select, leaving two
    // visitors; an unrestricted item has the width select in first position.
    ASSERT_EQ(check.GetCount(), 2);
    EXPECT_EQ(check.At(0)->GetID(), kPlatesSelectID);
    EXPECT_EQ(check.At(1)->GetID(), 3140);

    GOVisitorList fix(true);
    item->CreateFixVisitors(mProfile, true, fix);
    // The fix needs both conditions, so its list has four visitors: the plate select, the width
    // select, the kAnd operator that joins them, and the change. The operator stands behind its
    // two operands and ahead of the visitor that uses the result, so this order matters.
    ASSERT_EQ(fix.GetCount(), 4);
    EXPECT_EQ(fix.At(0)->GetID(), kPlatesSelectID);
    const auto* select = dynamic_cast<const GOVSelectLineWidth*>(fix.At(1));
    ASSERT_NE(select, nullptr);
    EXPECT_DOUBLE_EQ(select->GetReference(), 0.3);
    const auto* andOperator = dynamic_cast<const GOVSelectOperator*>(fix.At(2));
    ASSERT_NE(andOperator, nullptr);
    EXPECT_EQ(andOperator->GetCode(), GOVSelectOperator::kAnd);
    const auto* change = dynamic_cast<const GOVChangeLineWidth*>(fix.At(3));
    ASSERT_NE(change, nullptr);
    EXPECT_DOUBLE_EQ(change->GetRequiredWidth(), 0.5);

    // One call came from the check and one from the fix, with the same arguments. Only the 4 comes
    // from the item's settings; the comparison 5 and the two 1s are fixed by the item.
    ASSERT_EQ(calls.size(), 2u);
    for (const PlatesCall& call : calls) {
        EXPECT_EQ(call.comparison, 5);
        EXPECT_EQ(call.plates, 4);
        EXPECT_EQ(call.fill, 1);
        EXPECT_EQ(call.stroke, 1);
    }
}

// A higher limit reports more paths; a restriction to objects of several plates reports fewer,
// and fewer still the more plates it asks for.
TEST_F(GpetLineArtLineWeightTest, ComparisonTable) {
    // Both results are asked of self about other, so covers has a direction: it is true when self
    // reports all that other does and more. Items that are equal are equivalent and don't cover
    // each other.
    struct Case {
        const char* name;
        Settings self;
        Settings other;
        bool equivalent;
        bool covers;
    };
    // Both conditions must hold for a restricted pair: limit 0.6 with 2 plates covers 0.5 with 3,
    // but 0.6 with 4 plates does not, because it leaves out objects with 3. One strict difference
    // is enough, as 0.5 with 2 plates covers 0.5 with 3. Against an unrestricted item a restricted
    // one fails even with the higher limit. Fix settings play no part, and the plate count matters
    // only under the restriction.
    const Case cases[] = {
        {"unrestricted, higher limit",
         {0.5, false, 0, false, 0},
         {0.2, false, 0, false, 0},
         false,
         true},
        {"unrestricted, same limit",
         {0.5, false, 0, false, 0},
         {0.5, false, 0, true, 0.9},
         true,
         false},
        {"unrestricted, lower limit",
         {0.2, false, 0, false, 0},
         {0.5, false, 0, false, 0},
         false,
         false},
        {"unrestricted against restricted, higher limit",
         {0.5, false, 0, false, 0},
         {0.2, true, 2, false, 0},
         false,
         true},
        {"unrestricted against restricted, same limit",
         {0.5, false, 0, false, 0},
         {0.5, true, 2, false, 0},
         false,
         true},
        {"unrestricted against restricted, lower limit",
         {0.2, false, 0, false, 0},
         {0.5, true, 2, false, 0},
         false,
         false},
        {"restricted against unrestricted, higher limit",
         {0.6, true, 2, false, 0},
         {0.5, false, 0, false, 0},
         false,
         false},
        {"restricted, higher limit, fewer plates",
         {0.6, true, 2, false, 0},
         {0.5, true, 3, false, 0},
         false,
         true},
        {"restricted, same limit, fewer plates",
         {0.5, true, 2, false, 0},
         {0.5, true, 3, false, 0},
         false,
         true},
        {"restricted, higher limit, more plates",
         {0.6, true, 4, false, 0},
         {0.5, true, 3, false, 0},
         false,
         false},
        {"restricted, equal", {0.5, true, 3, false, 0}, {0.5, true, 3, true, 0.1}, true, false},
        {"unrestricted ignores the plate count",
         {0.5, false, 2, false, 0},
         {0.5, false, 7, false, 0},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto self = GpetLineArtLineWeightMakeItem(c.self);
        const auto other = GpetLineArtLineWeightMakeItem(c.other);
        EXPECT_EQ(self->IsEquivalentTo(*other, mProfile, mProfile), c.equivalent);
        EXPECT_EQ(self->Covers(*other, mProfile, mProfile), c.covers);
    }
}

TEST_F(GpetLineArtLineWeightTest, SummaryNamesLimitRestrictionAndFix) {
    GpetItemSummary plain;
    // The plate count is 3 here but the restriction is off, so the count must not appear and the
    // check text ends after two pieces.
    GpetLineArtLineWeightMakeItem({0.25, false, 3, false, 0.5})->AppendSummary(plain);
    ASSERT_EQ(plain.mCheckPieces.GetCount(), 2);
    EXPECT_EQ(plain.mCheckPieces.At(0).GetID(), 202510);
    EXPECT_EQ(plain.mFixPieces.GetCount(), 0);

    GpetItemSummary full;
    GpetLineArtLineWeightMakeItem({0.25, true, 3, true, 0.5})->AppendSummary(full);
    // The id 0 stands for a piece that holds literal text in place of a table id. The restriction
    // adds the last four pieces, with the plate count between 202460 and 202461.
    const int32_t ids[] = {202510, 0, 202565, 202460, 0, 202461};
    ASSERT_EQ(full.mCheckPieces.GetCount(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(full.mCheckPieces.At(i).GetID(), ids[i]);
    }
    // The count is inserted as plain text, so it is compared by its text where the other pieces
    // are compared by id.
    EXPECT_EQ(full.mCheckPieces.At(4).GetText(), GString("3"));
    ASSERT_EQ(full.mFixPieces.GetCount(), 1);
    EXPECT_EQ(full.mFixPieces.At(0).GetID(), 202564);
}

} // namespace
