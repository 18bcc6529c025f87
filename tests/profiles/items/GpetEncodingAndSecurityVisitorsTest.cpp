// The visitors the encoding, permission, PostScript, Fast Web View and high-resolution printing
// items build for their checks and fixes: ids, settings the visitors publish, level and
// sign-off, in a profile whose general items allow fixes or not.

#include "core/text/GBuffer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A setting change of the item: 'b' bool, 'l' long.
struct EncodingVisitorsSet {
    // The key is the item's own setting number, and an item type reads its own keys: 3006 and 3014
    // for type 12, 30000 for type 1, 3053 for type 24, 3049 for type 20. Key 100004 sets level and
    // sign-off on several of these types.
    int32_t key;
    char kind;
    // For kind 'b' a value other than 0 is stored as true; for 'l' the number is stored as it is.
    int32_t value;
};

// One visitor as the item must append it. The published settings are name and value (a bool
// as 0 or 1); a level of 0 means the visitor's own level, untouched by the item.
struct EncodingVisitorsExpected {
    int32_t id;
    std::vector<std::pair<const char*, int32_t>> published;
    int32_t level;
    bool signOff;
};

// How the general category is filled before the item builds its visitors. No item and two items
// count as different cases from exactly one, because an encoding item with its fix switched on
// drops its check with one allowing item, yet keeps it with none, with two, or with one that
// forbids fixes.
enum EncodingVisitorsGeneral { kNoGeneral, kAllowing, kNotAllowing, kTwoAllowing };

// Creates an item of the given type and stores the listed settings over what creation gave it, so
// an empty list tests the item as new. The item classes must be registered first, since the
// pointer is used without a null test. A kind other than 'b' is stored as a long.
std::unique_ptr<GpetProfileItem>
EncodingVisitorsMake(int32_t type, const std::vector<EncodingVisitorsSet>& sets) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    for (const EncodingVisitorsSet& s : sets) {
        if (s.kind == 'b')
            item->SetSetting(s.key, MakeSettingValue<bool>(s.value != 0));
        else
            item->SetSetting(s.key, MakeSettingValue<int32_t>(s.value));
    }
    return item;
}

// The general category of the profile: general items whose "Allow fixes" is on or off.
void EncodingVisitorsStoreGenerals(const recordfile::RecordDocument& doc, GmProfile& profile,
                                   EncodingVisitorsGeneral general) {
    // For kNoGeneral the list stays empty, the loop below does not run and the profile's general
    // category is left untouched.
    std::vector<bool> allows;
    if (general == kAllowing)
        allows = {true};
    else if (general == kNotAllowing)
        allows = {false};
    else if (general == kTwoAllowing)
        allows = {true, true};
    // The loop variable is a plain bool copy because a vector of bool hands out proxies, not
    // references to its elements.
    for (const bool allow : allows) {
        const auto item =
            EncodingVisitorsMake(GpetProfileItemManager::kGeneralType,
                                 {{GpetProfileItemManager::kAllowFixesKey, 'b', allow ? 1 : 0}});
        // A new dictionary per item, made in the document the profile was built on. The item is
        // written into it before it is appended, so the category receives a filled entry.
        const GADict dict(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
        item->Write(GOTaggedRecord(dict, false, false));
        GAArray(profile.GetCategoryItems(GpetProfileItemManager::kGeneralCategory, true))
            .Append(dict);
    }
}

// Reads one published setting as a number so that a single table column can hold longs and bools
// alike. A missing setting or one of a third type records a failure and returns -1, a value no row
// expects, so the comparison in the caller fails too and names the key.
int32_t EncodingVisitorsPublished(const GOVisitorBase& visitor, const char* key) {
    const GSharedObject<GValueImp> value = visitor.GetSetting(GBuffer(key));
    if (value.IsNull()) {
        ADD_FAILURE() << "no setting " << key;
        return -1;
    }
    if (const int32_t* number = GetValueAs<int32_t>(value.Get()))
        return *number;
    if (const bool* flag = GetValueAs<bool>(value.Get()))
        return *flag ? 1 : 0;
    ADD_FAILURE() << "setting " << key << " of another type";
    return -1;
}

// Compares position by position, so the order in which an item appends its visitors is part of the
// expectation. The function returns void because a failed count assertion has to return from it;
// that also keeps the loop from reading past the shorter of the two lists, while the calling test
// goes on with its next step.
void EncodingVisitorsExpect(const GOVisitorList& list,
                            const std::vector<EncodingVisitorsExpected>& expected) {
    ASSERT_EQ(list.GetCount(), int32_t(expected.size()));
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const GOVisitorBase& visitor = *list.At(i);
        const EncodingVisitorsExpected& e = expected[size_t(i)];
        EXPECT_EQ(visitor.GetID(), e.id);
        for (const auto& [key, value] : e.published)
            EXPECT_EQ(EncodingVisitorsPublished(visitor, key), value) << key;
        // Level 0 is a marker and not a severity to compare: the first visitor of each fix pair
        // uses it. Levels 1, 2 and 3 are compared literally, and sign-off is compared in either
        // case.
        if (e.level != 0) {
            EXPECT_EQ(visitor.GetSeverity(), e.level);
        } else {
            // Nothing is set on a select: it keeps the level and sign-off of a fresh copy.
            const std::unique_ptr<GOVisitorBase> fresh(visitor.Clone());
            EXPECT_EQ(visitor.GetSeverity(), fresh->GetSeverity());
        }
        EXPECT_EQ(visitor.IsSignOffAllowed(), e.signOff);
    }
}

class GpetEncodingAndSecurityVisitorsTest : public ::testing::Test {
protected:
    // Runs ahead of each test body, so that the item manager knows the item types by the time
    // EncodingVisitorsMake asks for one.
    void SetUp() override { RegisterProfileItemClasses(); }
};

// The levels follow setting 100004: without it an item reports at 2, with 1 at 3, with 2 at 3 and
// sign-off allowed, and with 5 at 1, which logs nothing.
constexpr int32_t kWarn = 2;
constexpr int32_t kErr = 3;
// Sends EncodingVisitorsExpect to the comparison with a cloned visitor instead of a fixed number.
constexpr int32_t kAsIs = 0;

// Each row turns settings into the exact check list. For the encoding item, 3006 missing or 5
// publishes DocDataFormat 1, while 3006 = 1 publishes 2. For editing annotations, 3053 = 1 gives
// State 1, and missing or 2 gives State 0. High resolution starts from the other side: a new item
// gives State 1, and 3049 = 0 or 2 gives State 0.
TEST_F(GpetEncodingAndSecurityVisitorsTest, CheckVisitorsFollowTheSettings) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<EncodingVisitorsSet> sets;
        EncodingVisitorsGeneral general;
        // An empty list is a real expectation: the item must append nothing.
        std::vector<EncodingVisitorsExpected> check;
    };
    // The PostScript row with its fix on and one allowing general item still expects visitor 1189.
    // Leaving the check out when a fix will run is thus particular to the encoding item and must
    // not be carried over to the others.
    const Case cases[] = {
        {"encoding ASCII reported: binary required",
         12,
         {},
         kNoGeneral,
         {{1167, {{"DocDataFormat", 1}}, kWarn, false}}},
        {"encoding binary reported: ASCII required",
         12,
         {{3006, 'l', 1}, {100004, 'l', 1}},
         kAllowing,
         {{1167, {{"DocDataFormat", 2}}, kErr, false}}},
        {"encoding 5: binary required",
         12,
         {{3006, 'l', 5}, {100004, 'l', 2}},
         kNoGeneral,
         {{1167, {{"DocDataFormat", 1}}, kErr, true}}},
        {"encoding, fix on, fixes allowed: no check", 12, {{3014, 'b', 1}}, kAllowing, {}},
        {"encoding 5, fix on, fixes allowed: no check",
         12,
         {{3006, 'l', 5}, {3014, 'b', 1}},
         kAllowing,
         {}},
        {"encoding, fix on, no general item",
         12,
         {{3014, 'b', 1}},
         kNoGeneral,
         {{1167, {{"DocDataFormat", 1}}, kWarn, false}}},
        {"encoding, fix on, fixes not allowed",
         12,
         {{3006, 'l', 1}, {3014, 'b', 1}},
         kNotAllowing,
         {{1167, {{"DocDataFormat", 2}}, kWarn, false}}},
        {"encoding, fix on, two general items",
         12,
         {{3014, 'b', 1}},
         kTwoAllowing,
         {{1167, {{"DocDataFormat", 1}}, kWarn, false}}},
        {"encoding, severity 5 logs nothing",
         12,
         {{100004, 'l', 5}},
         kNoGeneral,
         {{1167, {{"DocDataFormat", 1}}, 1, false}}},
        {"PostScript", 1, {}, kNoGeneral, {{1189, {}, kWarn, false}}},
        {"PostScript, fix on, fixes allowed: still checked",
         1,
         {{30000, 'b', 1}, {100004, 'l', 2}},
         kAllowing,
         {{1189, {}, kErr, true}}},
        {"Fast Web View",
         16,
         {{100004, 'l', 1}},
         kNoGeneral,
         {{1162, {{"State", 1}}, kErr, false}}},
        {"editing annotations 0: allowed reported",
         24,
         {},
         kNoGeneral,
         {{1158, {{"PermissionFlag", 6}, {"State", 0}}, kWarn, false}}},
        {"editing annotations 1: not allowed reported",
         24,
         {{3053, 'l', 1}, {100004, 'l', 2}},
         kNoGeneral,
         {{1158, {{"PermissionFlag", 6}, {"State", 1}}, kErr, true}}},
        {"editing annotations 2",
         24,
         {{3053, 'l', 2}},
         kNoGeneral,
         {{1158, {{"PermissionFlag", 6}, {"State", 0}}, kWarn, false}}},
        {"high resolution, new: not allowed reported",
         20,
         {},
         kNoGeneral,
         {{3104, {{"PermissionFlag", 2}, {"State", 1}}, kWarn, false}}},
        {"high resolution 0",
         20,
         {{3049, 'l', 0}, {100004, 'l', 1}},
         kNoGeneral,
         {{3104, {{"PermissionFlag", 2}, {"State", 0}}, kErr, false}}},
        {"high resolution 2",
         20,
         {{3049, 'l', 2}},
         kNoGeneral,
         {{3104, {{"PermissionFlag", 2}, {"State", 0}}, kWarn, false}}},
    };
    // Document, profile and item are rebuilt per row, so no setting or general item leaks into the
    // next one. The document is declared before the profile and therefore outlives it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        GmProfile profile(doc.Record().GetDoc());
        // The general items have to be in place before the visitors are created, because the item
        // consults the profile while it builds its list.
        EncodingVisitorsStoreGenerals(doc, profile, c.general);
        const auto item = EncodingVisitorsMake(c.type, c.sets);
        GOVisitorList list(true);
        item->CreateCheckVisitors(profile, list);
        EncodingVisitorsExpect(list, c.check);
        // A separate list, so that its count shows what the secondary call alone appended.
        GOVisitorList secondary(true);
        item->CreateSecondaryCheckVisitors(profile, secondary);
        EXPECT_EQ(secondary.GetCount(), 0);
    }
}

// A fix is a pair in fixed order: a select that gathers the objects, then the change that works on
// them. The encoding select publishes the opposite format of the check: with 3006 missing the
// check has DocDataFormat 1 and the select 2, followed by Purpose 112; with 3006 = 1 the select
// has 1 and the Purpose is 111.
TEST_F(GpetEncodingAndSecurityVisitorsTest, FixVisitorsFollowTheSettings) {
    constexpr int32_t kPostScriptSelect = GOVSelectType::kPostScriptID;
    struct Case {
        const char* name;
        int32_t type;
        std::vector<EncodingVisitorsSet> sets;
        // Decides the level of the change visitor: 2 when fixes are logged, 1 when not. Setting
        // 100004 has no part in it, as the rows that set it to 2 still expect level 2 without
        // sign-off.
        bool logFixes;
        std::vector<EncodingVisitorsExpected> fix;
    };
    // Two things leave the list empty for an item that has a fix: its switch (3014 or 30000) is
    // off, or, for encoding, 3006 is 5, which the check treats like a new item but for which there
    // is no fix.
    const Case cases[] = {
        {"encoding, fix off", 12, {}, true, {}},
        {"encoding ASCII: remove the ASCII encoding",
         12,
         {{3014, 'b', 1}, {100004, 'l', 2}},
         true,
         {{4224, {{"DocDataFormat", 2}}, kAsIs, false}, {3137, {{"Purpose", 112}}, kWarn, false}}},
        {"encoding binary: apply ASCII",
         12,
         {{3006, 'l', 1}, {3014, 'b', 1}},
         true,
         {{4224, {{"DocDataFormat", 1}}, kAsIs, false}, {3137, {{"Purpose", 111}}, kWarn, false}}},
        {"encoding binary, not logged",
         12,
         {{3006, 'l', 1}, {3014, 'b', 1}},
         false,
         {{4224, {{"DocDataFormat", 1}}, kAsIs, false}, {3137, {{"Purpose", 111}}, 1, false}}},
        {"encoding 5, fix on: no fix", 12, {{3006, 'l', 5}, {3014, 'b', 1}}, true, {}},
        {"PostScript, fix off", 1, {}, true, {}},
        {"PostScript: select the fragments and remove them",
         1,
         {{30000, 'b', 1}, {100004, 'l', 2}},
         true,
         {{kPostScriptSelect, {}, kAsIs, false}, {1021, {}, kWarn, false}}},
        {"PostScript, not logged",
         1,
         {{30000, 'b', 1}},
         false,
         {{kPostScriptSelect, {}, kAsIs, false}, {1021, {}, 1, false}}},
        {"Fast Web View has no fix", 16, {}, true, {}},
        {"editing annotations have no fix", 24, {{3053, 'l', 1}}, true, {}},
        {"high resolution has no fix", 20, {{3049, 'l', 0}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        GmProfile profile(doc.Record().GetDoc());
        // One allowing general item for every row, so a missing fix visitor can be put down to the
        // item's own settings.
        EncodingVisitorsStoreGenerals(doc, profile, kAllowing);
        const auto item = EncodingVisitorsMake(c.type, c.sets);
        GOVisitorList list(true);
        item->CreateFixVisitors(profile, c.logFixes, list);
        EncodingVisitorsExpect(list, c.fix);
        GOVisitorList secondary(true);
        item->CreateSecondaryFixVisitors(profile, c.logFixes, secondary);
        EXPECT_EQ(secondary.GetCount(), 0);
    }
}

// The fix selection takes exactly the kinds the check looks at.
TEST_F(GpetEncodingAndSecurityVisitorsTest, PostScriptFixSelectsInlineFragmentsAndXObjects) {
    // No general item is stored here, and the PostScript fix is still built: its two visitors
    // depend on switch 30000 alone.
    recordfile::RecordDocument doc;
    GmProfile profile(doc.Record().GetDoc());
    const auto item = EncodingVisitorsMake(1, {{30000, 'b', 1}});
    GOVisitorList list(true);
    item->CreateFixVisitors(profile, true, list);
    // Asserted first, since the next line reads position 0.
    ASSERT_EQ(list.GetCount(), 2);
    const auto* select = dynamic_cast<const GOVSelectType*>(list.At(0));
    ASSERT_NE(select, nullptr);
    std::vector<int32_t> kinds;
    // The kind set writes its members into the vector, and the comparison below is exact: an
    // added, missing or reordered kind fails.
    select->GetKinds().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{15, 30}));
}

} // namespace
