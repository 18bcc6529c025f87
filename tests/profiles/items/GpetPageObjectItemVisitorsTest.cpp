// The visitors the annotation, binding, page geometry, layer, invisible-object, line-art,
// outside-box, other-object, scaled-page and text-size items build. Per family one table of
// settings and profile contents against the visitors each slot appends, in order: id, published
// settings, what a visitor keeps without publishing it, level and sign-off. The branches whose
// visitors are not available yet raise the missing-visitors error and append nothing.

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOBindingValue.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveMetaInfo.h"
#include "visitors/structure/GOVCheckActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 'd' double.
struct PageObjectSet {
    // The key goes unchanged into SetSetting(), so a row can set whichever setting the item type
    // knows.
    int32_t key;
    char kind;
    // One number type carries the three kinds of value: a bool counts as true when it is not 0,
    // and an int32_t survives the trip through a double exactly.
    double number;
};

// An item stored in the profile the slots are asked with.
struct PageObjectStored {
    // Category and type are given separately because the item is created by its type but stored in
    // the array of its category. The general item, for instance, is category 115 and type 141.
    int32_t category;
    int32_t type;
    std::vector<PageObjectSet> sets;
};

// A published setting a visitor must hold, as a number (a bool as 0 or 1).
struct PageObjectPublished {
    const char* key;
    double number;
};

// A check takes the row's level and sign-off, a select keeps no logging, a change or remove
// follows the fix logging switch.
enum class PageObjectRole { kCheck, kSelect, kFix };

struct PageObjectVisitor {
    // Several visitors share an ID while differing in settings or detail, so the ID alone does not
    // identify an expectation. ID 2065, for example, stands for both the plain annotation removal
    // and the one with a hyperlink text.
    int32_t id;
    PageObjectRole role;
    std::vector<PageObjectPublished> published;
    // What the visitor keeps without publishing it (see PageObjectDetailOf); empty for none.
    std::string detail;
};

struct PageObjectRow {
    // Rows are filled by position, so the fields must keep this order: name, type, settings,
    // stored profile items, level, sign-off, then the check list with its raise flag and the fix
    // list with its own. An empty list with a false flag means that the slot succeeds and appends
    // nothing.
    const char* name;
    int32_t type;
    std::vector<PageObjectSet> sets;
    std::vector<PageObjectStored> profile;
    // The level and sign-off apply to the check visitors. They are 2 and false unless the row sets
    // key 100004: kError gives 3 and false, kSignOff gives 3 and true.
    int32_t level;
    bool signOff;
    // The check list, or raising the missing-visitors error.
    std::vector<PageObjectVisitor> check;
    bool checkRaises;
    std::vector<PageObjectVisitor> fix;
    bool fixRaises;
};

// The settings are laid over those the item already has. A key that a row leaves out keeps the
// value of a new item, which is how the rows with an empty list show the defaults.
void PageObjectApply(GpetProfileItem& item, const std::vector<PageObjectSet>& sets) {
    for (const PageObjectSet& s : sets) {
        if (s.kind == 'b')
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else if (s.kind == 'l')
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
        else
            item.SetSetting(s.key, MakeSettingValue<double>(s.number));
    }
}

// An unknown type gives null and no settings are applied. Run() asserts on the item under test,
// while for stored profile items the result is used directly, so their types must be registered
// ones.
std::unique_ptr<GpetProfileItem> PageObjectMake(int32_t type,
                                                const std::vector<PageObjectSet>& sets) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    if (item)
        PageObjectApply(*item, sets);
    return item;
}

// The comparison is for equality, not for overlap: "paths" needs both the path and the sub-path
// kind and nothing else. A selection of one of the two, or one with text added, comes out as
// "other kinds" and fails the row.
std::string PageObjectKinds(const GOObjectKindSet& kinds) {
    if (kinds == GOObjectKindSet(GOText::kKind))
        return "text";
    if (kinds == (GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind)))
        return "paths";
    return "other kinds";
}

// What the visitors keep that they do not publish: the operator code, the selected kinds, the
// removed document parts and action types, the allowed actions, the custom removal text, the
// page-box change's orientation matching, the box layout's wanted order.
std::string PageObjectDetailOf(const GOVisitorBase* visitor) {
    // The first matching class decides and the remaining ones are not asked. The custom text comes
    // last, so a visitor of one of the classes above it is described by its own detail even if it
    // also carries a message table.
    if (const auto* op = dynamic_cast<const GOVSelectOperator*>(visitor))
        return "operator " + std::to_string(op->GetCode());
    // A page-box change that does not match orientations gives an empty detail, the same as a
    // visitor with nothing to tell. Rows for such a change therefore state "" where others state
    // "aligned".
    if (const auto* box = dynamic_cast<const GOVChangePageBox*>(visitor))
        return box->GetAlign() ? "aligned" : "";
    if (const auto* layout = dynamic_cast<const GOVChangePageBoxLayout*>(visitor)) {
        std::string order = "order";
        // The boxes are written as numbers in list order, so a layout yields text such as "order 4
        // 2 1 5 3" and a changed sequence fails the comparison.
        for (int32_t i = 0; i < layout->GetOrder().GetCount(); ++i)
            order += " " + std::to_string(int32_t(layout->GetOrder()[i]));
        return order;
    }
    if (const auto* type = dynamic_cast<const GOVSelectType*>(visitor))
        return "kinds " + PageObjectKinds(type->GetKinds());
    if (const auto* meta = dynamic_cast<const GOVChangeRemoveMetaInfo*>(visitor))
        return "parts " + std::to_string(meta->GetCategories());
    if (const auto* remove = dynamic_cast<const GOVChangeRemoveActions*>(visitor))
        return "types " + std::to_string(remove->GetTypes().Count());
    if (const auto* actions = dynamic_cast<const GOVCheckActions*>(visitor))
        return "allowed " + std::to_string(actions->GetAllowed().GetCount());
    if (const GRDBCustomMessageTable* custom = visitor->GetCustomMessages()) {
        // The search stops at the first entry with a non-empty English text; entries without one
        // are passed over. If none has it, the visitor ends with an empty detail.
        for (int32_t i = 0; i < custom->Count(); ++i) {
            const GString* text = custom->At(i).mTexts.Find(GString("enUS"));
            if (text && !text->IsEmpty())
                return "text " + GString::ToStdString(*text, GUtf8EncodingGet());
        }
    }
    return "";
}

// The value's own type chooses the comparison, so the tables can give bools, integers, doubles and
// enums alike as numbers. A type that no branch knows is reported as a failure with its name, so
// an unhandled setting cannot pass unnoticed.
void PageObjectExpectPublished(const GOVisitorBase& visitor, const PageObjectPublished& p) {
    SCOPED_TRACE(p.key);
    const GSharedObject<GValueImp> value = visitor.GetSetting(GBuffer(p.key));
    // A missing setting ends this function but not the caller's loop, so the visitor's other
    // settings are still compared.
    ASSERT_NE(value.Get(), nullptr);
    if (const bool* b = GetValueAs<bool>(value.Get()))
        EXPECT_EQ(*b, p.number != 0);
    else if (const int32_t* l = GetValueAs<int32_t>(value.Get()))
        EXPECT_EQ(*l, int32_t(p.number));
    else if (const double* d = GetValueAs<double>(value.Get()); d && std::isnan(p.number))
        EXPECT_TRUE(std::isnan(*d)) << *d;
    else if (d)
        EXPECT_DOUBLE_EQ(*d, p.number);
    else if (const auto* binding = GetValueAs<GODocument::Binding>(value.Get()))
        EXPECT_EQ(int32_t(*binding), int32_t(p.number));
    else if (const auto* box = GetValueAs<GOPage::PageBoxType>(value.Get()))
        EXPECT_EQ(int32_t(*box), int32_t(p.number));
    else if (const auto* usage = GetValueAs<GOOCGroup::Usage>(value.Get()))
        EXPECT_EQ(int32_t(*usage), int32_t(p.number));
    else if (const auto* purpose = GetValueAs<GOVCheckPageOrientation::CheckAction>(value.Get()))
        EXPECT_EQ(int32_t(*purpose), int32_t(p.number));
    else
        ADD_FAILURE() << "no number but type " << value.Get()->GetType();
}

// Visitors that several families use.
PageObjectVisitor SelectAll() {
    // Rows expect this at the head of a list that has no narrower selection of its own. The detail
    // "operator 1" matters, since operator 4 is used elsewhere to join two selections.
    return {1215, PageObjectRole::kSelect, {}, "operator 1"};
}

PageObjectVisitor RemoveAnnotation() {
    // The empty detail is part of the expectation: a removal that carries its own English text, as
    // the hyperlink one does, would not match.
    return {2065, PageObjectRole::kFix, {}, ""};
}

PageObjectVisitor Invisible() {
    // Shared by the invisible-text and the line-art rows. What tells these families apart is the
    // selection in front of it, which the line-art rows have in their check list and the text rows
    // do not.
    return {3138, PageObjectRole::kCheck, {}, ""};
}

PageObjectVisitor RemoveInvisible() {
    // The counterpart of Invisible() in the fix lists. It has no settings to compare, so what it
    // acts on is decided by the text or path selection that the rows put before it.
    return {3139, PageObjectRole::kFix, {}, ""};
}

// Both constants write key 100004 and differ in the value. A row using kSignOff must expect level
// 3 with sign-off, and one using kError level 3 without it; the two fields of the row have to be
// changed together with the constant.
const PageObjectSet kSignOff = {100004, 'l', 2};
const PageObjectSet kError = {100004, 'l', 1};

class GpetPageObjectItemVisitorsTest : public ::testing::Test {
protected:
    // PageObjectMake() finds an item's creator through the manager, so the classes have to be
    // registered before the first row runs. This happens again for each test of the fixture.
    void SetUp() override { RegisterProfileItemClasses(); }

    // Compares a list position by position, so a visitor in the wrong place fails even if the
    // right ones are present. The report flag affects the fix role alone; Run() passes true for
    // check lists, where it makes no difference.
    void ExpectList(const GOVisitorList& list, const std::vector<PageObjectVisitor>& want,
                    const PageObjectRow& row, bool report) {
        // The counts must agree before the loop, because it takes its indexes from the expected
        // list and would otherwise ask for visitors beyond the end of the actual one.
        ASSERT_EQ(list.GetCount(), int32_t(want.size()));
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            const GOVisitorBase* visitor = list.At(int32_t(i));
            ASSERT_NE(visitor, nullptr);
            const PageObjectVisitor& w = want[i];
            EXPECT_EQ(visitor->GetID(), w.id);
            for (const PageObjectPublished& p : w.published)
                PageObjectExpectPublished(*visitor, p);
            EXPECT_EQ(PageObjectDetailOf(visitor), w.detail);
            switch (w.role) {
            case PageObjectRole::kCheck:
                // A check takes over what the user set for the item, so it is compared with the
                // row instead of a fixed number.
                EXPECT_EQ(visitor->GetSeverity(), row.level);
                EXPECT_EQ(visitor->IsSignOffAllowed(), row.signOff);
                break;
            case PageObjectRole::kSelect:
                // Selections stay at level 1 without sign-off whatever the row says. A row with
                // kSignOff thus also proves that the item's level does not spill over to the
                // selections in its lists.
                EXPECT_EQ(visitor->GetSeverity(), 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            case PageObjectRole::kFix:
                // The level reflects the logging switch and not the row: 2 when the fix is to be
                // reported, 1 when not. Even a row with sign-off expects it to be refused here.
                EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            }
        }
    }

    // Asks the slot; a raise must be the missing-visitors error and leave the list empty.
    template <typename Call>
    static bool Raises(GOVisitorList& list, const Call& call) {
        // An exception of another class is not caught and ends the test. For the expected one, the
        // list must still be empty, which rules out an item that appends part of its visitors
        // before it notices that one is missing.
        try {
            call();
        } catch (const GpetException& error) {
            EXPECT_EQ(error.GetErrorId(), 15104);
            EXPECT_EQ(list.GetCount(), 0);
            return true;
        }
        return false;
    }

    // Takes each row through the four slots: check once, then fix and both secondary ones with
    // logging on and off. Because the helper functions use fatal assertions that return from
    // themselves alone, a failed list comparison does not stop the later rows.
    void Run(const std::vector<PageObjectRow>& rows) {
        for (const PageObjectRow& row : rows) {
            SCOPED_TRACE(row.name);
            // Each row gets a new document and profile. Otherwise general items stored by one row
            // would still be there for the next, and the rows that depend on having none, one or
            // two of them would lose their meaning.
            recordfile::RecordDocument doc;
            GmProfile profile(doc.Record().GetDoc());
            // Stored items are written by their own Write() and appended to the category's array,
            // in the order of the row. The item under test reads them back from the profile, so
            // the order can matter, as with the two page-size items of the geometry test.
            for (const PageObjectStored& s : row.profile) {
                const GADict dict(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
                PageObjectMake(s.type, s.sets)->Write(GOTaggedRecord(dict, false, false));
                GAArray(profile.GetCategoryItems(s.category, true)).Append(dict);
                profile.SetCategoryOn(s.category, true);
            }
            const auto item = PageObjectMake(row.type, row.sets);
            ASSERT_NE(item, nullptr);
            GOVisitorList check(true);
            // The lambda delays the call until Raises() has its try block in place. The result is
            // compared with the row in both directions: an unexpected raise fails, and so does a
            // missing one.
            ASSERT_EQ(Raises(check, [&] { item->CreateCheckVisitors(profile, check); }),
                      row.checkRaises);
            if (!row.checkRaises)
                ExpectList(check, row.check, row, true);
            // The switch may change the level of the fixes but not which visitors are built, so
            // both passes are compared with the same list.
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                GOVisitorList fix(true);
                ASSERT_EQ(Raises(fix, [&] { item->CreateFixVisitors(profile, report, fix); }),
                          row.fixRaises);
                if (!row.fixRaises)
                    ExpectList(fix, row.fix, row, report);
                // Items of these families contribute nothing to the secondary slots. Both slots
                // share one list here, so a single count covers them, including for rows whose
                // main lists are filled.
                GOVisitorList secondary(true);
                item->CreateSecondaryCheckVisitors(profile, secondary);
                item->CreateSecondaryFixVisitors(profile, report, secondary);
                EXPECT_EQ(secondary.GetCount(), 0);
            }
        }
    }
};

TEST_F(GpetPageObjectItemVisitorsTest, AnnotationItems) {
    const auto kindCheck = [](int32_t mask) {
        // The mask is carried as a double, which holds an int32_t exactly, and is cast back for
        // the comparison. Large masks such as 0x40000000 therefore lose no bits.
        return PageObjectVisitor{2022, PageObjectRole::kCheck, {{"Type", double(mask)}}, ""};
    };
    const auto kindSelect = [](int32_t mask) {
        // The fix selects with the same mask that the check uses, but publishes it under another
        // key. Keeping the two together in a row shows that the fix reaches the kinds the check
        // reports.
        return PageObjectVisitor{
            2062, PageObjectRole::kSelect, {{"AnnotationTypes", double(mask)}}, ""};
    };
    // The hyperlink check and its selection name the same setting differently, Types and
    // AnnotationTypes being replaced here by Types and LinkAnnotationTypes, and both hold 7. The
    // rows expect no leading select-all for them.
    const PageObjectVisitor linkCheck = {3182, PageObjectRole::kCheck, {{"Types", 7}}, ""};
    const PageObjectVisitor linkSelect = {
        2081, PageObjectRole::kSelect, {{"LinkAnnotationTypes", 7}}, ""};
    const PageObjectVisitor removeLink = {
        2065, PageObjectRole::kFix, {}, "text Removed external hyperlink"};
    // Setting 0 chooses which state is looked for: left at its default it gives PrintSet 1, while
    // 1 and also 5 give 0, so values other than the default one in the rows mean non-printing.
    const auto printCheck = [](bool printSet) {
        return PageObjectVisitor{
            3180, PageObjectRole::kCheck, {{"PrintSet", double(printSet)}}, ""};
    };
    const auto printSelect = [](bool printSet) {
        return PageObjectVisitor{
            3179, PageObjectRole::kSelect, {{"PrintSet", double(printSet)}}, ""};
    };
    // The change turns the found state around. Looking for printing annotations leads to SetPrint
    // 0, looking for non-printing ones to SetPrint 1; setting 2 must be 1 for it, while 2 yields
    // no fix at all.
    const auto printChange = [](bool setPrint) {
        return PageObjectVisitor{3181, PageObjectRole::kFix, {{"SetPrint", double(setPrint)}}, ""};
    };
    // The annotations inside (hit type 1) or outside (3) a page box, clipping paths left out.
    const auto region = [](int32_t box, int32_t hit) {
        // The box numbers are those of the visitor, not of the setting. Setting 28005 is
        // translated: 1 to 2, 2 to 4 (trim), 3 to 5 (bleed), 4 to 3 (art), and both an unset value
        // and 7 to 1 (media). Setting 28004 gives hit type 1 when unset and 3 for the values 1 and
        // 2.
        return PageObjectVisitor{2004,
                                 PageObjectRole::kSelect,
                                 {{"PageBox", double(box)},
                                  {"HitType", double(hit)},
                                  {"HandleAnnots", 1},
                                  {"HandleClips", 0}},
                                 ""};
    };
    // The ID carries the direction: 3176 brings annotations into the box and 3177 takes them out.
    // It has to oppose the region's hit type, so annotations found outside (3) are moved in and
    // those found inside (1) are moved out.
    const auto move = [](int32_t id, int32_t box) {
        return PageObjectVisitor{
            id, PageObjectRole::kFix, {{"PageBox", double(box)}, {"HandleAnnots", 1}}, ""};
    };
    // Stands after the two selections it joins, region first and kind second, and before the fix.
    // Without it the fix list would not narrow the region to the chosen kinds. The check lists
    // need no such step, since the check has the mask itself.
    const PageObjectVisitor andOperator = {1217, PageObjectRole::kSelect, {}, "operator 4"};
    // The union of the masks that settings 28000, 28001 and 28002 contribute one by one in other
    // rows, which comes to 0x2395ff3.
    const int32_t all = 0x1 | 0x2395ff0 | 0x2;
    // Without a chosen kind, neither list gets a visitor, even if a fix is switched on. Removal
    // (28014) wins over moving (28015) when both are set, and moving needs the box restriction
    // (28003), since there is no box to move to without it. The items of type 122 do without the
    // leading select-all that type 121 has when no box is given.
    const std::vector<PageObjectRow> rows = {
        {"text type without a kind", 121, {{28014, 'b', 1}}, {}, 2, false, {}, false, {}, false},
        {"text type, notes",
         121,
         {{28000, 'b', 1}},
         {},
         2,
         false,
         {SelectAll(), kindCheck(0x1)},
         false,
         {},
         false},
        {"text type, every kind, removing",
         121,
         {kSignOff, {28000, 'b', 1}, {28001, 'b', 1}, {28002, 'b', 1}, {28014, 'b', 1}},
         {},
         3,
         true,
         {SelectAll(), kindCheck(all)},
         false,
         {kindSelect(all), RemoveAnnotation()},
         false},
        {"text type, markup, moving without the box",
         121,
         {{28001, 'b', 1}, {28015, 'b', 1}},
         {},
         2,
         false,
         {SelectAll(), kindCheck(0x2395ff0)},
         false,
         {},
         false},
        {"text type inside the trim box, removing",
         121,
         {{28002, 'b', 1}, {28003, 'b', 1}, {28005, 'l', 2}, {28014, 'b', 1}},
         {},
         2,
         false,
         {region(4, 1), kindCheck(0x2)},
         false,
         {region(4, 1), kindSelect(0x2), andOperator, RemoveAnnotation()},
         false},
        {"text type inside the box, no fix",
         121,
         {{28002, 'b', 1}, {28003, 'b', 1}},
         {},
         2,
         false,
         {region(1, 1), kindCheck(0x2)},
         false,
         {},
         false},
        {"text type outside the bleed box, moved in",
         121,
         {kSignOff,
          {28000, 'b', 1},
          {28003, 'b', 1},
          {28004, 'l', 1},
          {28005, 'l', 3},
          {28015, 'b', 1}},
         {},
         3,
         true,
         {region(5, 3), kindCheck(0x1)},
         false,
         {region(5, 3), kindSelect(0x1), andOperator, move(3176, 5)},
         false},
        {"text type inside the art box, moved out",
         121,
         {{28001, 'b', 1}, {28003, 'b', 1}, {28005, 'l', 4}, {28015, 'b', 1}},
         {},
         2,
         false,
         {region(3, 1), kindCheck(0x2395ff0)},
         false,
         {region(3, 1), kindSelect(0x2395ff0), andOperator, move(3177, 3)},
         false},
        {"text type, removing wins over moving",
         121,
         {{28000, 'b', 1}, {28003, 'b', 1}, {28005, 'l', 1}, {28014, 'b', 1}, {28015, 'b', 1}},
         {},
         2,
         false,
         {region(2, 1), kindCheck(0x1)},
         false,
         {region(2, 1), kindSelect(0x1), andOperator, RemoveAnnotation()},
         false},
        {"text type, box choice 7 is the media box",
         121,
         {{28000, 'b', 1}, {28003, 'b', 1}, {28004, 'l', 2}, {28005, 'l', 7}, {28015, 'b', 1}},
         {},
         2,
         false,
         {region(1, 3), kindCheck(0x1)},
         false,
         {region(1, 3), kindSelect(0x1), andOperator, move(3176, 1)},
         false},
        {"other type without a kind", 122, {{28016, 'b', 1}}, {}, 2, false, {}, false, {}, false},
        {"other type, custom only",
         122,
         {kError, {28010, 'b', 1}, {28016, 'b', 1}},
         {},
         3,
         false,
         {kindCheck(0x40000000)},
         false,
         {kindSelect(0x40000000), RemoveAnnotation()},
         false},
        {"other type, every kind",
         122,
         {{28006, 'b', 1},
          {28018, 'b', 1},
          {28007, 'b', 1},
          {28008, 'b', 1},
          {28009, 'b', 1},
          {28013, 'b', 1},
          {28012, 'b', 1},
          {28010, 'b', 1}},
         {},
         2,
         false,
         {kindCheck(0x800000c | 0x5000000 | 0x8000 | 0x20000 | 0x2000 | 0x400000 | 0x800000 |
                    0x40000000)},
         false,
         {},
         false},
        {"hyperlink", 139, {}, {}, 2, false, {linkCheck}, false, {}, false},
        {"hyperlink, removing",
         139,
         {{3, 'b', 1}},
         {},
         2,
         false,
         {linkCheck},
         false,
         {linkSelect, removeLink},
         false},
        {"print setting, printing", 123, {}, {}, 2, false, {printCheck(true)}, false, {}, false},
        {"print setting, removing the printing",
         123,
         {{1, 'b', 1}},
         {},
         2,
         false,
         {printCheck(true)},
         false,
         {printSelect(true), RemoveAnnotation()},
         false},
        {"print setting, flipping the printing",
         123,
         {{1, 'b', 1}, {2, 'l', 1}},
         {},
         2,
         false,
         {printCheck(true)},
         false,
         {printSelect(true), printChange(false)},
         false},
        {"print setting, flipping the non-printing",
         123,
         {{0, 'l', 1}, {1, 'b', 1}, {2, 'l', 1}},
         {},
         2,
         false,
         {printCheck(false)},
         false,
         {printSelect(false), printChange(true)},
         false},
        {"print setting, method 2",
         123,
         {{0, 'l', 5}, {1, 'b', 1}, {2, 'l', 2}},
         {},
         2,
         false,
         {printCheck(false)},
         false,
         {},
         false},
    };
    Run(rows);
}

TEST_F(GpetPageObjectItemVisitorsTest, BindingAndPageGeometryItems) {
    // The two differ in setting 2000 of the general item alone. With it on, the binding item drops
    // its check but keeps its fix; with it off, or without a general item, both remain.
    const PageObjectStored allowing = {115, 141, {{2000, 'b', 1}}};
    const PageObjectStored refusing = {115, 141, {{2000, 'b', 0}}};
    const auto general = [](int32_t box) {
        // Setting 6011 names the box that other items refer to. It is translated before it reaches
        // a visitor: 2 gives 4, 3 gives 5, 4 gives 3, and 7 falls back to 1. With no general item
        // or with two of them, the result is 1 as well.
        return PageObjectStored{115, 141, {{6011, 'l', double(box)}}};
    };
    const auto bindingCheck = [](int32_t binding) {
        // Setting 3007 is shifted by one: unset gives binding 1 and the value 1 gives 2. A value
        // outside the choices, such as 5, is treated like the first one.
        return PageObjectVisitor{3113, PageObjectRole::kCheck, {{"Binding", double(binding)}}, ""};
    };
    const auto bindingChange = [](int32_t binding) {
        // The fix sets the binding opposite to the one the check looks for. An item that reports
        // binding 2 changes it to 1, and one that reports 1 changes it to 2.
        return PageObjectVisitor{2086, PageObjectRole::kFix, {{"Binding", double(binding)}}, ""};
    };
    const auto sameSize = [](int32_t box) {
        // The box comes from the general item of the profile and not from the item itself, so the
        // rows vary the profile while the settings stay empty.
        return PageObjectVisitor{1164, PageObjectRole::kCheck, {{"BoxType", double(box)}}, ""};
    };
    // The page-box check in size mode: one id per box, from 1192 for the media box.
    const auto pageBox = [](int32_t box, double width, double height, double precision,
                            bool ignore) {
        // The step of two makes the media box 1192 and the bleed box, number 5, 1200. The geometry
        // test uses these two IDs directly. CheckSize is expected as 1, so the width and height
        // take part in the check.
        return PageObjectVisitor{1192 + 2 * (box - 1),
                                 PageObjectRole::kCheck,
                                 {{"PageBoxType", double(box)},
                                  {"CheckSize", 1},
                                  {"PageBoxSizeWidth", width},
                                  {"PageBoxSizeHeight", height},
                                  {"Precision", precision},
                                  {"IgnorePageOrientation", double(ignore)}},
                                 ""};
    };
    // The result of the fix with no size choice made: the variant 3115 for the largest page, on
    // the media box. The geometry test covers the other choices with a helper that takes ID, box
    // and transform.
    const PageObjectVisitor largest = {3115,
                                       PageObjectRole::kFix,
                                       {{"PageBoxType", 1},
                                        {"TransformType", 1},
                                        {"Precision", 0.25},
                                        {"AddMissingBox", 0},
                                        {"IgnoreUserUnit", 0}},
                                       ""};
    // Selects the pages for the new size in place of a plain select-all. Its width and height are
    // 0 because the row sets none. Precision is 0.25 here, although the check of the same row
    // publishes 5.
    const PageObjectVisitor toPageSize = {4220,
                                          PageObjectRole::kSelect,
                                          {{"SelectTypeWidth", 0},
                                           {"SelectTypeHeight", 0},
                                           {"PageBoxType", 1},
                                           {"PageBoxSizeWidth", 0},
                                           {"PageBoxSizeHeight", 0},
                                           {"Precision", 0.25},
                                           {"CombineWithOr", 1},
                                           {"IgnorePageOrientation", 1}},
                                          ""};
    // Works on what toPageSize selects and so has to follow it, with the same box, size and
    // precision. Right and top are 0 because the row gives no size. The detail tells that page
    // orientation is matched, which the visitor does not publish.
    const PageObjectVisitor newPageSize = {1044,
                                           PageObjectRole::kFix,
                                           {{"Type", 1},
                                            {"PageBoxType", 1},
                                            {"PageBoxToType", 1},
                                            {"RightNewPageBoxRect", 0},
                                            {"TopNewPageBoxRect", 0},
                                            {"TransformType", 4},
                                            {"MirrorMargins", 0},
                                            {"Precision", 0.25},
                                            {"AddMissingBox", 0},
                                            {"IgnoreUserUnit", 0}},
                                           "aligned"};
    // The rows for choice 7 and for two general items expect the media box, so an unusable
    // reference falls back instead of failing. For the scaled page, setting 6034 changes the
    // visitor itself: unset gives 3309 with Scale 1, while 5 gives 3307 with Scale 0.
    const std::vector<PageObjectRow> rows = {
        {"binding left", 15, {}, {}, 2, false, {bindingCheck(1)}, false, {}, false},
        {"binding right, fix where fixes are refused",
         15,
         {{3007, 'l', 1}, {3015, 'b', 1}},
         {refusing},
         2,
         false,
         {bindingCheck(2)},
         false,
         {bindingChange(1)},
         false},
        {"binding 5, fix without a general item",
         15,
         {kSignOff, {3007, 'l', 5}, {3015, 'b', 1}},
         {},
         3,
         true,
         {bindingCheck(1)},
         false,
         {bindingChange(2)},
         false},
        {"binding, fix where fixes are allowed",
         15,
         {{3015, 'b', 1}},
         {allowing},
         2,
         false,
         {},
         false,
         {bindingChange(2)},
         false},
        {"different sizes, no general item", 36, {}, {}, 2, false, {sameSize(1)}, false, {}, false},
        {"different sizes, trim box",
         36,
         {},
         {general(2)},
         2,
         false,
         {sameSize(4)},
         false,
         {},
         false},
        {"different sizes, art box",
         36,
         {},
         {general(4)},
         2,
         false,
         {sameSize(3)},
         false,
         {},
         false},
        {"different sizes, two general items",
         36,
         {},
         {general(2), general(2)},
         2,
         false,
         {sameSize(1)},
         false,
         {},
         false},
        {"different sizes, choice 7",
         36,
         {},
         {general(7)},
         2,
         false,
         {sameSize(1)},
         false,
         {},
         false},
        {"different sizes, fix",
         36,
         {{6018, 'b', 1}},
         {},
         2,
         false,
         {sameSize(1)},
         false,
         {SelectAll(), largest},
         false},
        {"page size, new", 38, {}, {}, 2, false, {pageBox(1, 0, 0, 5, true)}, false, {}, false},
        {"page size, A4 on the bleed box",
         38,
         {kError, {6012, 'd', 595}, {6013, 'd', 842}, {6072, 'd', 0.5}, {6073, 'b', 0}},
         {general(3)},
         3,
         false,
         {pageBox(5, 595, 842, 0.5, false)},
         false,
         {},
         false},
        {"page size, fix",
         38,
         {{6018, 'b', 1}},
         {},
         2,
         false,
         {pageBox(1, 0, 0, 5, true)},
         false,
         {toPageSize, newPageSize},
         false},
        {"scaled page",
         41,
         {},
         {},
         2,
         false,
         {{3306,
           PageObjectRole::kCheck,
           {{"Factor", 1}, {"CheckEqual", 0}, {"CheckIsUsed", 1}, {"CheckFactor", 0}},
           ""}},
         false,
         {},
         false},
        {"scaled page, fix",
         41,
         {{6033, 'b', 1}},
         {},
         2,
         false,
         {{3306, PageObjectRole::kCheck, {}, ""}},
         false,
         {{3309, PageObjectRole::kFix, {{"Scale", 1}}, ""}},
         false},
        {"scaled page, fix removing the factor",
         41,
         {{6033, 'b', 1}, {6034, 'l', 5}},
         {},
         2,
         false,
         {{3306, PageObjectRole::kCheck, {}, ""}},
         false,
         {{3307, PageObjectRole::kFix, {{"Scale", 0}}, ""}},
         false},
    };
    Run(rows);
}

TEST_F(GpetPageObjectItemVisitorsTest, LayerInvisibleAndLineArtItems) {
    // Needed by the fix for invisible text, whose removal takes no kind of its own. The matching
    // check is expected without this selection.
    const PageObjectVisitor selectText = {1220, PageObjectRole::kSelect, {}, "kinds text"};
    // Precedes both the check and the removal of invisible line art, so the two work on the same
    // kinds of object.
    const PageObjectVisitor selectPaths = {1221, PageObjectRole::kSelect, {}, "kinds paths"};
    const auto usageCheck = [](int32_t usage) {
        // The setting runs against the visitor's numbers: unset gives 2 (when visible), 1 gives 1
        // (never prints) and 2 gives 0 (always prints). The out-of-range 7 is handled like the
        // unset value.
        return PageObjectVisitor{4873, PageObjectRole::kCheck, {{"UsagePrint", double(usage)}}, ""};
    };
    const auto usageChange = [](int32_t usage) {
        // Check and fix carry the same number, so the fix acts on the state that the check
        // reports. It is left out when 32001 is not set.
        return PageObjectVisitor{4868, PageObjectRole::kFix, {{"UsagePrint", double(usage)}}, ""};
    };
    const auto flatnessSelect = [](double value, int32_t op) {
        // The operator is translated too: setting 23004 left alone gives 2 for values above the
        // limit, and 3 gives 1 for values below it.
        return PageObjectVisitor{
            3142, PageObjectRole::kSelect, {{"Flatness", value}, {"Operator", double(op)}}, ""};
    };
    const auto flatnessCheck = [](double value, int32_t op) {
        // Takes the same limit and operator as the selection before it. A difference between the
        // two would make the check judge objects by another rule than the one that selected them.
        return PageObjectVisitor{
            3141, PageObjectRole::kCheck, {{"Flatness", value}, {"Operator", double(op)}}, ""};
    };
    const auto flatnessChange = [](double value) {
        // The new flatness is the limit itself. In the row with limit 1, objects below 1 are
        // selected and then set to 1; the operator plays no part in the change.
        return PageObjectVisitor{1057, PageObjectRole::kFix, {{"Flatness", value}}, ""};
    };
    // The path-node rows have a check without any selection before it, with 1000 as the limit of a
    // new item and 999 passed on unchanged. The line-art rows with their fix off show that the
    // check list does not depend on that switch.
    const std::vector<PageObjectRow> rows = {
        {"invisible text", 110, {}, {}, 2, false, {Invisible()}, false, {}, false},
        {"invisible text, fix",
         110,
         {kSignOff, {22007, 'b', 1}},
         {},
         3,
         true,
         {Invisible()},
         false,
         {selectText, RemoveInvisible()},
         false},
        {"layers",
         119,
         {kError},
         {},
         3,
         false,
         {{3244, PageObjectRole::kCheck, {{"ChecksToPerform", 1}}, ""}},
         false,
         {},
         false},
        {"print state when visible",
         145,
         {{32001, 'b', 1}},
         {},
         2,
         false,
         {usageCheck(2)},
         false,
         {usageChange(2)},
         false},
        {"print state never prints",
         145,
         {{32000, 'l', 1}, {32001, 'b', 1}},
         {},
         2,
         false,
         {usageCheck(1)},
         false,
         {usageChange(1)},
         false},
        {"print state always prints",
         145,
         {{32000, 'l', 2}},
         {},
         2,
         false,
         {usageCheck(0)},
         false,
         {},
         false},
        {"print state 7",
         145,
         {{32000, 'l', 7}, {32001, 'b', 1}},
         {},
         2,
         false,
         {usageCheck(2)},
         false,
         {usageChange(2)},
         false},
        {"invisible line art", 101, {}, {}, 2, false, {selectPaths, Invisible()}, false, {}, false},
        {"invisible line art, fix",
         101,
         {{23008, 'b', 1}},
         {},
         2,
         false,
         {selectPaths, Invisible()},
         false,
         {selectPaths, RemoveInvisible()},
         false},
        {"flatness above",
         103,
         {{23005, 'd', 2.5}},
         {},
         2,
         false,
         {flatnessSelect(2.5, 2), flatnessCheck(2.5, 2)},
         false,
         {},
         false},
        {"flatness below, fix",
         103,
         {kError, {23004, 'l', 3}, {23005, 'd', 1}, {23007, 'b', 1}},
         {},
         3,
         false,
         {flatnessSelect(1, 1), flatnessCheck(1, 1)},
         false,
         {flatnessSelect(1, 1), flatnessChange(1)},
         false},
        {"path nodes",
         102,
         {},
         {},
         2,
         false,
         {{1123, PageObjectRole::kCheck, {{"NumNodes", 1000}}, ""}},
         false,
         {},
         false},
        {"path nodes above 999",
         102,
         {kError, {23003, 'l', 999}},
         {},
         3,
         false,
         {{1123, PageObjectRole::kCheck, {{"NumNodes", 999}}, ""}},
         false,
         {},
         false},
    };
    Run(rows);
}

TEST_F(GpetPageObjectItemVisitorsTest, OutsideBoxOtherObjectAndTextSizeItems) {
    const auto outsideCheck = [](int32_t box) {
        // Setting 6043 is translated like the other box choices: 2 becomes 4 (trim), 4 becomes 3
        // (art), and both the unset value and 7 become 1 (media).
        return PageObjectVisitor{3108, PageObjectRole::kCheck, {{"PageBox", double(box)}}, ""};
    };
    // Identified by its ID, role and empty detail; the region's settings are compared in the
    // annotation and printable-area tests. It has to come before the removal, which has no box of
    // its own in this table.
    const PageObjectVisitor outsideSelect = {2004, PageObjectRole::kSelect, {}, ""};
    const PageObjectVisitor remove = {1021, PageObjectRole::kFix, {}, ""};
    const auto metaCheck = [](int32_t id) {
        // The checks for form fields, thumbnails, bookmarks, article threads and marked content
        // differ in nothing but their ID, from 3150 to 3155 with 3154 belonging to the unused
        // destinations.
        return PageObjectVisitor{id, PageObjectRole::kCheck, {}, ""};
    };
    const auto metaRemove = [](int32_t parts) {
        // One visitor class serves several items, and the parts number keeps them apart: 2 for
        // thumbnails, 4 for article threads and 32 for bookmarks. As it is not published, it is
        // compared through the detail text.
        return PageObjectVisitor{2050, PageObjectRole::kFix, {}, "parts " + std::to_string(parts)};
    };
    const auto plain = [](int32_t id, PageObjectRole role) {
        return PageObjectVisitor{id, role, {}, ""};
    };
    const auto sizeCheck = [](double size) {
        // The form for text on any number of plates, marked by NumOfPlates -1. With a plate
        // restriction the item changes to ID 1147 with CheckFlavor 3 and the number of plates, as
        // the last row shows.
        return PageObjectVisitor{1121,
                                 PageObjectRole::kCheck,
                                 {{"PointSize", size}, {"CheckFlavor", 1}, {"NumOfPlates", -1}},
                                 ""};
    };
    const PageObjectRole check = PageObjectRole::kCheck;
    const PageObjectRole fix = PageObjectRole::kFix;
    // For form fields, 29000 switches the fix on and 29008 picks it: 2 removes the fields (3163),
    // 1 flattens them (4806). With 29000 missing, the choice alone gives no fix. In the last row
    // the plate selection takes the place of the select-all instead of being added to it.
    const std::vector<PageObjectRow> rows = {
        {"outside the media box", 44, {}, {}, 2, false, {outsideCheck(1)}, false, {}, false},
        {"outside the art box, fix",
         44,
         {{6043, 'l', 4}, {6056, 'b', 1}},
         {},
         2,
         false,
         {outsideCheck(3)},
         false,
         {outsideSelect, remove},
         false},
        {"outside the trim box",
         44,
         {{6043, 'l', 2}},
         {},
         2,
         false,
         {outsideCheck(4)},
         false,
         {},
         false},
        {"outside box choice 7",
         44,
         {{6043, 'l', 7}},
         {},
         2,
         false,
         {outsideCheck(1)},
         false,
         {},
         false},
        {"JavaScript",
         124,
         {{29006, 'b', 1}},
         {},
         2,
         false,
         {plain(3203, check)},
         false,
         {plain(3204, fix)},
         false},
        {"actions",
         125,
         {{29007, 'b', 1}},
         {},
         2,
         false,
         {{3211, check, {}, "allowed 0"}},
         false,
         {{3212, fix, {}, "types 27"}},
         false},
        {"form fields removed",
         126,
         {{29000, 'b', 1}, {29008, 'l', 2}},
         {},
         2,
         false,
         {metaCheck(3150)},
         false,
         {plain(3163, fix)},
         false},
        {"form fields flattened",
         126,
         {{29000, 'b', 1}, {29008, 'l', 1}},
         {},
         2,
         false,
         {metaCheck(3150)},
         false,
         {plain(4806, fix)},
         false},
        {"form fields, flattening off",
         126,
         {{29008, 'l', 1}},
         {},
         2,
         false,
         {metaCheck(3150)},
         false,
         {},
         false},
        {"thumbnails",
         127,
         {kSignOff, {29001, 'b', 1}},
         {},
         3,
         true,
         {metaCheck(3151)},
         false,
         {metaRemove(2)},
         false},
        {"bookmarks",
         128,
         {{29002, 'b', 1}},
         {},
         2,
         false,
         {metaCheck(3152)},
         false,
         {metaRemove(32)},
         false},
        {"article threads",
         129,
         {{29003, 'b', 1}},
         {},
         2,
         false,
         {metaCheck(3153)},
         false,
         {metaRemove(4)},
         false},
        {"article threads, no fix", 129, {}, {}, 2, false, {metaCheck(3153)}, false, {}, false},
        {"unused destinations",
         130,
         {{29004, 'b', 1}},
         {},
         2,
         false,
         {plain(3154, check)},
         false,
         {plain(3187, fix)},
         false},
        {"marked content",
         131,
         {{29005, 'b', 1}},
         {},
         2,
         false,
         {metaCheck(3155)},
         false,
         {plain(3160, fix)},
         false},
        {"text size", 104, {}, {}, 2, false, {SelectAll(), sizeCheck(5)}, false, {}, false},
        {"text size 7.5",
         104,
         {kError, {22000, 'd', 7.5}},
         {},
         3,
         false,
         {SelectAll(), sizeCheck(7.5)},
         false,
         {},
         false},
        // Only text painted with at least that many plates is looked at.
        {"text size on plates",
         104,
         {{22001, 'b', 1}, {22002, 'l', 3}},
         {},
         2,
         false,
         {{1226,
           PageObjectRole::kSelect,
           {{"Operator", 5}, {"RefNum", 3}, {"Fill", 1}, {"Stroke", 1}},
           ""},
          {1147,
           PageObjectRole::kCheck,
           {{"PointSize", 5}, {"CheckFlavor", 3}, {"NumOfPlates", 3}},
           ""}},
         false,
         {},
         false},
    };
    Run(rows);
}

// The page-geometry items: printable-area annotations, orientations, page sizes, grids, the
// safe type zone, bleed, box layout and the media-box origin.
TEST_F(GpetPageObjectItemVisitorsTest, PageGeometryItems) {
    // Two stored states of the page-size item, of which the first has its fix on. While that fix
    // is on, the items for different sizes, rows and columns hold back their own page change,
    // because both would alter the same boxes.
    const PageObjectStored sizeFixOn = {102, 38, {{6018, 'b', 1}}};
    // Carries no setting, so it also stands for a page-size item as newly created. The row that
    // stores it ahead of sizeFixOn still expects the fix for different sizes.
    const PageObjectStored sizeFixOff = {102, 38, {}};
    const auto general = [](int32_t box) {
        // The grid rows confirm the translation of the box choice once more: 1 becomes 2, 2
        // becomes 4 and 4 becomes 3.
        return PageObjectStored{115, 141, {{6011, 'l', double(box)}}};
    };
    const PageObjectRole check = PageObjectRole::kCheck;
    const PageObjectRole fix = PageObjectRole::kFix;
    const PageObjectRole select = PageObjectRole::kSelect;

    // Annotation in printable area.
    const PageObjectVisitor annotations = {
        2062, select, {{"AnnotationTypes", double(0x4fff7fff)}}, ""};
    // The check needs no settings, because the annotations to look at are chosen by the selection
    // in front of it. The fix starts from that same selection.
    const PageObjectVisitor inArea = {3210, check, {}, ""};
    // The box is fixed to 4, the trim box, since the item has no box choice. ReferenceBox 1 sets
    // this region apart from the one of the annotation items, whose expectation does not mention
    // it.
    const PageObjectVisitor inTrimBox = {2004,
                                         select,
                                         {{"PageBox", 4},
                                          {"HitType", 1},
                                          {"HandleAnnots", 1},
                                          {"HandleClips", 0},
                                          {"ReferenceBox", 1}},
                                         ""};
    // Joins the kinds and the region, which must both stand before it. The fix then reaches
    // annotations that meet both conditions.
    const PageObjectVisitor both = {1217, select, {}, "operator 4"};
    // Expected when setting 30040 is unset and also when it is 2; the value 0 leads to the removal
    // instead. UsePrintingArea is compared because the annotation items use the same ID 3177
    // without it.
    const PageObjectVisitor moveOut = {
        3177, fix, {{"PageBox", 4}, {"HandleAnnots", 1}, {"UsePrintingArea", 1}}, ""};
    // The removal has ID 1021, the one also used for objects outside a box, and not the 2065 of
    // the annotation items.
    const PageObjectVisitor remove = {1021, fix, {}, ""};

    // Orientations.
    const PageObjectVisitor sameOrientation = {
        3164, check, {{"Purpose", 971}, {"ReferenceBox", 4}}, ""};
    // The second half of the check for orientations. Both halves are expected whether or not the
    // fix is on, and their order is fixed.
    const PageObjectVisitor noRotation = {4501, check, {{"Rotation", 0}}, ""};
    const auto turn = [&](int32_t wanted) {
        // The wanted orientation comes from setting 6027: unset gives 569 (as most pages), 0 gives
        // 568 (landscape) and 1 gives 567 (portrait). The value 5 ends up at 567 too.
        return PageObjectVisitor{
            3165,
            fix,
            {{"WantedOrientation", double(wanted)}, {"OnlyIfPagesDiffer", 1}, {"ReferenceBox", 4}},
            ""};
    };
    // Follows the turn in each row with a fix. As the check also looks at the rotation entry,
    // turning the pages is not enough by itself.
    const PageObjectVisitor applyRotation = {4341, fix, {}, ""};

    // Different sizes: the resize form by mode, the new-box form by box.
    const auto sameSize = [](int32_t box) {
        // Gives the box that the check compares, taken from the general item. The fix in the same
        // row has to name the same box, as in the trim-box row, where both hold 4.
        return PageObjectVisitor{1164, PageObjectRole::kCheck, {{"BoxType", double(box)}}, ""};
    };
    const auto resize = [&](int32_t id, int32_t box, int32_t transform) {
        // The ID follows the size choice 6020: unset gives 3115 (largest) and 1 gives 3116. The
        // transform depends on two settings: 6023 at 2 gives 2, while 6023 at 3 together with 6024
        // at 0 gives 6.
        return PageObjectVisitor{id,
                                 fix,
                                 {{"PageBoxType", double(box)},
                                  {"TransformType", double(transform)},
                                  {"Precision", 0.25},
                                  {"AddMissingBox", 0},
                                  {"IgnoreUserUnit", 0},
                                  {"OnlyIfPagesDiffer", 0}},
                                 ""};
    };
    const auto newBox = [&](int32_t box, double width, double height, int32_t transform,
                            double precision, bool differ, const char* detail) {
        // The ID depends on the box: 1044 for media, 1047 for trim and 1048 for bleed. Left and
        // bottom are 0, so right and top equal the width and height, for example 595 and 842.
        // OnlyIfPagesDiffer is true for the item on different sizes and false for the page-size
        // item.
        return PageObjectVisitor{1043 + box,
                                 fix,
                                 {{"Type", 1},
                                  {"PageBoxType", double(box)},
                                  {"LeftNewPageBoxRect", 0},
                                  {"BottomNewPageBoxRect", 0},
                                  {"RightNewPageBoxRect", width},
                                  {"TopNewPageBoxRect", height},
                                  {"TransformType", double(transform)},
                                  {"MirrorMargins", 0},
                                  {"Precision", precision},
                                  {"AddMissingBox", 0},
                                  {"IgnoreUserUnit", 0},
                                  {"OnlyIfPagesDiffer", double(differ)}},
                                 detail};
    };
    const auto bySize = [&](int32_t box, double width, double height, double precision,
                            bool ignore) {
        // Stands before newBox in the page-size rows and shares its box, size and precision. The
        // different-sizes rows start from a select-all instead, because there the change itself is
        // told to act only if pages differ.
        return PageObjectVisitor{4220,
                                 select,
                                 {{"SelectTypeWidth", 0},
                                  {"SelectTypeHeight", 0},
                                  {"PageBoxType", double(box)},
                                  {"PageBoxSizeWidth", width},
                                  {"PageBoxSizeHeight", height},
                                  {"Precision", precision},
                                  {"CombineWithOr", 1},
                                  {"IgnorePageOrientation", double(ignore)}},
                                 ""};
    };

    // Rows and columns.
    const auto format = [&](double cw, double cs, double rh, double rs, bool width, int32_t box) {
        // One visitor class serves both grid items. The columns item fills the first two measures
        // and checks the width, the rows item fills the last two and checks the height; the unused
        // pair is 0.
        return PageObjectVisitor{3123,
                                 check,
                                 {{"ColumnWidth", cw},
                                  {"ColumnSpacing", cs},
                                  {"RowHeight", rh},
                                  {"RowSpacing", rs},
                                  {"CheckWidth", double(width)},
                                  {"CheckHeight", double(!width)},
                                  {"PageBox", double(box)}},
                                 ""};
    };
    const auto fit = [&](double cw, double cs, double rh, double rs, bool columns, int32_t box) {
        // Repeats the measures and the box of format() so that the pages are fitted to the grid
        // they were checked against. Exactly one of FitToColumns and FitToRows is set.
        return PageObjectVisitor{3169,
                                 fix,
                                 {{"FitToColumns", double(columns)},
                                  {"FitToRows", double(!columns)},
                                  {"ColumnWidth", cw},
                                  {"ColumnSpacing", cs},
                                  {"RowHeight", rh},
                                  {"RowSpacing", rs},
                                  {"PageBoxType", double(box)}},
                                 ""};
    };

    // Safe type zone.
    const auto zone = [&](int32_t box, std::vector<double> m, bool mirror, bool text) {
        // The margins are given as left, right, top, bottom, matching settings 6046 to 6049. They
        // count only with 6045 on: the values 10 to 13 arrive as they are in one row and as four
        // zeros in the row where the switch is missing.
        return PageObjectVisitor{3117,
                                 check,
                                 {{"PageBox", double(box)},
                                  {"LeftMargin", m[0]},
                                  {"RightMargin", m[1]},
                                  {"TopMargin", m[2]},
                                  {"BottomMargin", m[3]},
                                  {"MirrorHorizontalMargins", double(mirror)},
                                  {"RestrictToText", double(text)}},
                                 ""};
    };

    // Bleed: the twelve values.
    const auto edge = [&](int32_t id, PageObjectRole role, std::vector<double> v) {
        // The positions in this array belong to those in the value vectors below, so a key may not
        // be moved without its number. Index 5 holds the box choice and index 11 the last switch.
        const char* keys[] = {"CloseToTrim_ValueLeft",         "CloseToTrim_ValueRight",
                              "CloseToTrim_ValueTop",          "CloseToTrim_ValueBottom",
                              "CloseToTrim_MirrorMargin",      "ExtendBeyondTrimChoice",
                              "ExtendBeyondTrim_ValueLeft",    "ExtendBeyondTrim_ValueRight",
                              "ExtendBeyondTrim_ValueTop",     "ExtendBeyondTrim_ValueBottom",
                              "ExtendBeyondTrim_MirrorMargin", "DubiousCheck"};
        PageObjectVisitor visitor{id, role, {}, ""};
        // Pairs values with keys by index, so a vector may hold at most twelve values. A shorter
        // one would leave the remaining settings uncompared.
        for (size_t i = 0; i < v.size(); ++i)
            visitor.published.push_back({keys[i], v[i]});
        return visitor;
    };
    // The distances are different numbers from 1 to 8, so a swapped edge shows up. The box choice
    // 6063 and the fix switch 6069 are missing on purpose, as the rows add them.
    const std::vector<PageObjectSet> bleedSettings = {
        {6058, 'd', 1}, {6059, 'd', 2}, {6060, 'd', 3}, {6061, 'd', 4},
        {6062, 'b', 1}, {6064, 'd', 5}, {6065, 'd', 6}, {6066, 'd', 7},
        {6067, 'd', 8}, {6068, 'b', 0}, {6070, 'b', 1}};
    const auto withBleed = [&](std::vector<PageObjectSet> extra) {
        // Works on a copy, so additions made for one row do not reach the shared list or the rows
        // after it.
        std::vector<PageObjectSet> sets = bleedSettings;
        sets.insert(sets.end(), extra.begin(), extra.end());
        return sets;
    };
    // The settings above in key order, with the translated box choice 4 put in at index 5. The
    // choice is 4 when 6063 is unset and also when it is 2.
    const std::vector<double> bleedTrim = {1, 2, 3, 4, 1, 4, 5, 6, 7, 8, 0, 1};
    std::vector<double> bleedBleed = bleedTrim;
    // Setting 6063 at 1 selects the bleed box, whose number is 5. This is the one difference
    // between the two vectors, so the distances must stay as they are.
    bleedBleed[5] = 5;

    // Box layout.
    const auto layout = [&](int32_t purpose, double media, double bleed, int32_t crop) {
        // The offsets swap places on the way: with 6001 at 3 and 6002 at 9, the press layout
        // expects 9 for media and 3 for bleed. For the screen layout (777) both become 0 and the
        // crop value stays 7778, although the row sets 6001, 6002 and 6003.
        return PageObjectVisitor{3172,
                                 check,
                                 {{"Purpose", double(purpose)},
                                  {"MinMediaOffset", media},
                                  {"MinBleedOffset", bleed},
                                  {"WhatWithCropBox", double(crop)},
                                  {"PDFXVersion", 0}},
                                 ""};
    };
    const auto relayout = [&](int32_t purpose, double media, double bleed, int32_t crop,
                              const char* order) {
        // Takes purpose, offsets and crop value over from the check. The order is built from
        // settings 6005 to 6009, translated like other box choices: 3, 4, 7, 2, 1 gives "order 5 3
        // 1 4 2", where 7 falls back to the media box.
        return PageObjectVisitor{3178,
                                 fix,
                                 {{"Purpose", double(purpose)},
                                  {"MinMediaOffset", media},
                                  {"MinBleedOffset", bleed},
                                  {"WhatWithCropBox", double(crop)},
                                  {"PDFXVersion", 0},
                                  {"SetMissingTrimBox", 0},
                                  {"TrimBoxOffsetLeft", 0},
                                  {"TrimBoxOffsetRight", 0},
                                  {"TrimBoxOffsetTop", 0},
                                  {"TrimBoxOffsetBottom", 0}},
                                 order};
    };
    // Used as a stored precision. The row expects it unchanged in both visitors of the fix, which
    // shows that it is neither replaced by the default 0.25 nor lost on the way.
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Size choice 3 gives no fix for different sizes, even with the fix on. For rows and columns,
    // an active page-size fix leaves the check in place and empties the fix list alone. With two
    // general items the custom size goes to the media box, as the reference is then not unique.
    const std::vector<PageObjectRow> rows = {
        {"printable area", 6, {}, {}, 2, false, {annotations, inArea}, false, {}, false},
        {"printable area, removing",
         6,
         {kSignOff, {30039, 'b', 1}, {30040, 'l', 0}},
         {},
         3,
         true,
         {annotations, inArea},
         false,
         {annotations, inTrimBox, both, remove},
         false},
        {"printable area, moving",
         6,
         {{30039, 'b', 1}},
         {},
         2,
         false,
         {annotations, inArea},
         false,
         {annotations, inTrimBox, both, moveOut},
         false},
        {"printable area, method 2 moves",
         6,
         {{30039, 'b', 1}, {30040, 'l', 2}},
         {},
         2,
         false,
         {annotations, inArea},
         false,
         {annotations, inTrimBox, both, moveOut},
         false},
        {"orientations", 37, {}, {}, 2, false, {sameOrientation, noRotation}, false, {}, false},
        {"orientations, most pages",
         37,
         {kError, {6025, 'b', 1}},
         {},
         3,
         false,
         {sameOrientation, noRotation},
         false,
         {turn(569), applyRotation},
         false},
        {"orientations, landscape",
         37,
         {{6025, 'b', 1}, {6027, 'l', 0}},
         {},
         2,
         false,
         {sameOrientation, noRotation},
         false,
         {turn(568), applyRotation},
         false},
        {"orientations, portrait",
         37,
         {{6025, 'b', 1}, {6027, 'l', 1}},
         {},
         2,
         false,
         {sameOrientation, noRotation},
         false,
         {turn(567), applyRotation},
         false},
        {"orientations, 5 is portrait",
         37,
         {{6025, 'b', 1}, {6027, 'l', 5}},
         {},
         2,
         false,
         {sameOrientation, noRotation},
         false,
         {turn(567), applyRotation},
         false},
        {"different sizes under the page-size fix",
         36,
         {{6018, 'b', 1}},
         {sizeFixOn},
         2,
         false,
         {sameSize(1)},
         false,
         {},
         false},
        {"different sizes, page-size fix off",
         36,
         {{6018, 'b', 1}, {6020, 'l', 1}, {6023, 'l', 2}},
         {sizeFixOff, sizeFixOn},
         2,
         false,
         {sameSize(1)},
         false,
         {SelectAll(), resize(3116, 1, 2)},
         false},
        {"different sizes, size 3",
         36,
         {{6018, 'b', 1}, {6020, 'l', 3}},
         {},
         2,
         false,
         {sameSize(1)},
         false,
         {},
         false},
        {"different sizes, custom on the trim box",
         36,
         {{6018, 'b', 1}, {6020, 'l', 2}, {6021, 'd', 595}, {6022, 'd', 842}, {6023, 'l', 0}},
         {general(2)},
         2,
         false,
         {sameSize(4)},
         false,
         {SelectAll(), newBox(4, 595, 842, 4, 0.25, true, "")},
         false},
        {"different sizes, custom, two general items: media box",
         36,
         {{6018, 'b', 1}, {6020, 'l', 2}, {6021, 'd', 595}, {6022, 'd', 842}, {6023, 'l', 9}},
         {general(2), general(2)},
         2,
         false,
         {sameSize(1)},
         false,
         {SelectAll(), newBox(1, 595, 842, 0, 0.25, true, "")},
         false},
        {"different sizes, largest, shrinking",
         36,
         {{6018, 'b', 1}, {6024, 'l', 0}, {6023, 'l', 3}},
         {general(3)},
         2,
         false,
         {sameSize(5)},
         false,
         {SelectAll(), resize(3115, 5, 6)},
         false},
        {"page size, fix on the bleed box, upper right",
         38,
         {{6018, 'b', 1},
          {6012, 'd', 595},
          {6013, 'd', 842},
          {6072, 'd', 0.1},
          {6073, 'b', 0},
          {6029, 'l', 3}},
         {general(3)},
         2,
         false,
         {{1200, check, {}, ""}},
         false,
         {bySize(5, 595, 842, 0.1, false), newBox(5, 595, 842, 3, 0.1, false, "")},
         false},
        {"page size, fix shrinking, precision NaN",
         38,
         {{6018, 'b', 1}, {6032, 'l', 0}, {6029, 'l', 2}, {6072, 'd', nan}},
         {},
         2,
         false,
         {{1192, check, {}, ""}},
         false,
         {bySize(1, 0, 0, nan, true), newBox(1, 0, 0, 6, nan, false, "aligned")},
         false},
        {"rows",
         40,
         {{6016, 'd', 12}, {6017, 'd', 3}},
         {general(4)},
         2,
         false,
         {format(0, 0, 12, 3, false, 3)},
         false,
         {},
         false},
        {"rows, fix",
         40,
         {kError, {6016, 'd', 12}, {6017, 'd', 3}, {6031, 'b', 1}},
         {sizeFixOff},
         3,
         false,
         {format(0, 0, 12, 3, false, 1)},
         false,
         {fit(0, 0, 12, 3, false, 1)},
         false},
        {"rows, fix under the page-size fix: check only",
         40,
         {{6016, 'd', 12}, {6017, 'd', 3}, {6031, 'b', 1}},
         {sizeFixOn, general(1)},
         2,
         false,
         {format(0, 0, 12, 3, false, 2)},
         false,
         {},
         false},
        {"columns, fix",
         39,
         {{6014, 'd', 40}, {6015, 'd', 5}, {6030, 'b', 1}},
         {general(2)},
         2,
         false,
         {format(40, 5, 0, 0, true, 4)},
         false,
         {fit(40, 5, 0, 0, true, 4)},
         false},
        {"safe zone, new",
         45,
         {},
         {},
         2,
         false,
         {zone(1, {0, 0, 0, 0}, false, false)},
         false,
         {},
         false},
        {"safe zone, margins off",
         45,
         {{6044, 'l', 2}, {6046, 'd', 10}, {6047, 'd', 11}, {6048, 'd', 12}, {6049, 'd', 13}},
         {},
         2,
         false,
         {zone(4, {0, 0, 0, 0}, false, false)},
         false,
         {},
         false},
        {"safe zone, margins on, mirrored text on the art box",
         45,
         {{6044, 'l', 4},
          {6045, 'b', 1},
          {6046, 'd', 10},
          {6047, 'd', 11},
          {6048, 'd', 12},
          {6049, 'd', 13},
          {6050, 'b', 1},
          {6051, 'b', 1}},
         {},
         2,
         false,
         {zone(3, {10, 11, 12, 13}, true, true)},
         false,
         {},
         false},
        {"safe zone, box 7",
         45,
         {{6044, 'l', 7}},
         {},
         2,
         false,
         {zone(1, {0, 0, 0, 0}, false, false)},
         false,
         {},
         false},
        {"bleed, trim box",
         46,
         withBleed({{6069, 'b', 1}}),
         {},
         2,
         false,
         {edge(4504, check, bleedTrim)},
         false,
         {edge(4505, fix, bleedTrim)},
         false},
        {"bleed, bleed box",
         46,
         withBleed({{6063, 'l', 1}}),
         {},
         2,
         false,
         {edge(4504, check, bleedBleed)},
         false,
         {},
         false},
        {"bleed, box 2 is the trim box",
         46,
         withBleed({{6063, 'l', 2}, {6069, 'b', 1}}),
         {},
         2,
         false,
         {edge(4504, check, bleedTrim)},
         false,
         {edge(4505, fix, bleedTrim)},
         false},
        {"box layout, new", 34, {}, {}, 2, false, {layout(778, 0, 0, 7778)}, false, {}, false},
        {"box layout, screen, fix",
         34,
         {{6000, 'l', 0}, {6001, 'd', 3}, {6002, 'd', 9}, {6003, 'l', 0}, {6004, 'b', 1}},
         {},
         2,
         false,
         {layout(777, 0, 0, 7778)},
         false,
         {relayout(777, 0, 0, 7778, "order 4 2 1 5 3")},
         false},
        {"box layout 5 is press, crop box the trim box, own order",
         34,
         {{6000, 'l', 5},
          {6001, 'd', 3},
          {6002, 'd', 9},
          {6003, 'l', 0},
          {6004, 'b', 1},
          {6005, 'l', 3},
          {6006, 'l', 4},
          {6007, 'l', 7},
          {6008, 'l', 2},
          {6009, 'l', 1}},
         {},
         2,
         false,
         {layout(778, 9, 3, 7777)},
         false,
         {relayout(778, 9, 3, 7777, "order 5 3 1 4 2")},
         false},
        {"media box origin", 35, {}, {}, 2, false, {{4502, check, {}, ""}}, false, {}, false},
        {"media box origin, fix",
         35,
         {kSignOff, {6071, 'b', 1}},
         {},
         3,
         true,
         {{4502, check, {}, ""}},
         false,
         {{2056, fix, {}, ""}},
         false},
    };
    Run(rows);
}

// The region the printable-area fix selects in is marked as a page-box region with annotations.
TEST_F(GpetPageObjectItemVisitorsTest, PrintableAreaRegionIsMarkedForTheChangeRecords) {
    auto item = PageObjectMake(6, {{30039, 'b', 1}});
    recordfile::RecordDocument doc;
    GmProfile profile(doc.Record().GetDoc());
    GOVisitorList fix(true);
    item->CreateFixVisitors(profile, true, fix);
    // The four are the annotation selection, the region, the joining operator and the move. The
    // count has to be right before the region can be taken from index 1.
    ASSERT_EQ(fix.GetCount(), 4);
    // Needs the concrete class, because the flags and the use are neither compared as published
    // settings nor part of PageObjectDetailOf(). The tables above would not notice a change in
    // them.
    const auto* region = dynamic_cast<const GOVSelectInRegion*>(fix.At(1));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetFlags(), 0x4420u);
    EXPECT_EQ(region->GetUse(), GOVSelectInRegion::kPageBox);
}

} // namespace
