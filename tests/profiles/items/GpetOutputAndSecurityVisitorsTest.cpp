// The visitors the security, PDF version, PDF/X version key, output intent, trapping,
// pre-separation, PostScript level and unknown-object items build for their checks and fixes:
// ids and order, the settings the visitors publish, level and sign-off, and the severity of fixes.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A setting change of the item: 'b' bool, 'l' long, 't' text.
struct OutputVisitorsSet {
    // Keys are the item's own setting numbers. A key left out of a row keeps the value a new item
    // starts with, so such rows test the defaults as well.
    int32_t key;
    char kind;
    // Read for 'b', where any nonzero value means true, and for 'l'. A 't' row ignores it but
    // still has to write a 0 here, because the initialisers are positional and the text comes
    // after it.
    int32_t value;
    const char* text = "";
};

// One visitor as the item must append it: id, the int or bool settings it publishes (a bool as 0
// or 1), level (0: the visitor's own, untouched) and sign-off.
struct OutputVisitorsExpected {
    // In the fix table a 0 stands in for an OR operator and is replaced by the visitor's own id
    // before the comparison.
    int32_t id;
    // Just the keys listed here are compared, so an empty list makes no statement about the
    // settings; extra settings on the visitor do not fail a row.
    std::vector<std::pair<const char*, int32_t>> published;
    int32_t level;
    bool signOff;
};

// Builds an item from its type number and applies the row's settings in order. The item classes
// must be registered first, which the fixture's SetUp does. A kind other than 'b' or 'l' is taken
// as text.
std::unique_ptr<GpetProfileItem> OutputVisitorsMake(int32_t type,
                                                    const std::vector<OutputVisitorsSet>& sets) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    for (const OutputVisitorsSet& s : sets) {
        // The template argument fixes the stored type. Passing the int32_t on without the
        // comparison would leave the conversion implicit; here 0 becomes false and any other
        // number true.
        if (s.kind == 'b')
            item->SetSetting(s.key, MakeSettingValue<bool>(s.value != 0));
        else if (s.kind == 'l')
            item->SetSetting(s.key, MakeSettingValue<int32_t>(s.value));
        else
            item->SetSetting(s.key, MakeSettingValue<GString>(GString(s.text)));
    }
    return item;
}

// Reads a published setting as a number whichever of the two types it has, so one table column can
// hold both. A missing key or another type is reported with ADD_FAILURE, since gtest's ASSERT
// macros cannot be used in a function that returns a value. The -1 returned then matches no
// expected value in the tables, so the caller's comparison fails too and names the key.
int32_t OutputVisitorsPublished(const GOVisitorBase& visitor, const char* key) {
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

// Turns a GString into UTF-8 bytes so that it compares with the plain literals of the tables and
// prints legibly when a comparison fails.
std::string OutputVisitorsUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Compares a list with the expected visitors position by position, so a right set in the wrong
// order fails. The ASSERT on the count leaves this helper alone, not the test that called it: a
// caller that goes on to index the list has to check the count itself.
void OutputVisitorsExpect(const GOVisitorList& list,
                          const std::vector<OutputVisitorsExpected>& expected) {
    ASSERT_EQ(list.GetCount(), int32_t(expected.size()));
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        // Adds the position to each failure message below, which is needed because several
        // visitors of one list can share an id, such as the six encryption checks.
        SCOPED_TRACE(i);
        const GOVisitorBase& visitor = *list.At(i);
        const OutputVisitorsExpected& e = expected[size_t(i)];
        EXPECT_EQ(visitor.GetID(), e.id);
        for (const auto& [key, value] : e.published)
            EXPECT_EQ(OutputVisitorsPublished(visitor, key), value) << key;
        // A nonzero level is compared directly, for instance 3 for a check that reports errors.
        if (e.level != 0) {
            EXPECT_EQ(visitor.GetSeverity(), e.level);
        } else {
            const std::unique_ptr<GOVisitorBase> fresh(visitor.Clone());
            EXPECT_EQ(visitor.GetSeverity(), fresh->GetSeverity());
        }
        // Compared for each visitor, including selections and operators, for which the tables
        // expect false.
        EXPECT_EQ(visitor.IsSignOffAllowed(), e.signOff);
    }
}

// Gives each test its own document and profile. The visitor factories of the items take the
// profile as an argument, so it must exist before any list is filled.
class GpetOutputAndSecurityVisitorsTest : public ::testing::Test {
protected:
    // gtest runs this before each test, so within one process the registration is repeated and has
    // to stand being called again.
    void SetUp() override { RegisterProfileItemClasses(); }

    // Must stay declared before mProfile: members are initialised in declaration order and the
    // profile is built from this document. Destruction runs the other way, so the profile goes
    // first.
    recordfile::RecordDocument mDoc;
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

// The levels expected from GetSeverity. For checks they follow setting 100004: unset gives 2, the
// values 1 and 2 both give 3, and 5 gives 1. For the changes of a fix they follow the logging flag
// instead: 2 when logged, 1 when not.
constexpr int32_t kOutputWarn = 2;
constexpr int32_t kOutputErr = 3;
// Not a level but the table's mark for "no level set by the item"; OutputVisitorsExpect branches
// on it.
constexpr int32_t kOutputAsIs = 0;
constexpr int32_t kOutputOff = 1;

// Visitor ids.
enum : int32_t {
    kListPrintCheck = 1155,
    kListChangeCheck = 1156,
    kListFormCheck = 3101,
    kListAssemblyCheck = 3103,
    kListEncryptionCheck = 2089,
    kListTrapnetCheck = 3170,
    kListTrappedCheck = 3125,
    kTrappedSelect = 3109,
    kTrappedChange = 2049,
    kListSeparatedCheck = 3205,
    kListVersionCheck = 1120,
    kVersionSelect = 3206,
    kVersionChange = 3207,
    kXKeyCheck = 3167,
    kXKeyChange = 3168,
    kIntentChange = 3173,
    kIntentCheck = 3174,
    kIntentSelect = 3175,
    kListPostScript3Check = 3183,
    kListUnknownCheck = 3208,
    // Not a visitor id, unlike the values above: it is compared with GetCode() of a
    // GOVSelectOperator. The enum is unscoped with int32_t beneath, so its values go into the
    // int32_t fields of the tables without casts.
    kOrOperator = 3,
};

// Runs each row on a new item and compares the list CreateCheckVisitors fills. It covers the main
// list in full and requires the secondary list to stay empty for these item types.
TEST_F(GpetOutputAndSecurityVisitorsTest, CheckVisitorsFollowTheSettings) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<OutputVisitorsSet> sets;
        // An empty list means that the item must add no check at all, which is a valid result, for
        // example for editing with 3052 set to 2.
        std::vector<OutputVisitorsExpected> check;
    };
    // Sign-off comes from setting 100004 as well: 2 gives an error that may be signed off, 1 gives
    // the same level without sign-off. Out-of-range choices differ by item: printing 2 still adds
    // a check with State 0, while form filling 2 and -1 add none. Switch rows list their settings
    // in reverse to show that the order of setting them does not matter: 3010, 3009, 3008 still
    // yield the flags 1, 3, 2. In version rows 3000 picks the numbering, so choice 4 gives 11 by
    // default but 12 when 3000 is 0, and the second condition (3005, 3004) counts just when 3003
    // is true.
    const Case cases[] = {
        // Permissions: State is whether the action must be allowed.
        {"printing, new: must be allowed",
         19,
         {},
         {{kListPrintCheck, {{"PermissionFlag", 1}, {"State", 1}}, kOutputWarn, false}}},
        {"printing 0",
         19,
         {{3048, 'l', 0}, {100004, 'l', 2}},
         {{kListPrintCheck, {{"PermissionFlag", 1}, {"State", 0}}, kOutputErr, true}}},
        {"printing 2 as 0",
         19,
         {{3048, 'l', 2}},
         {{kListPrintCheck, {{"PermissionFlag", 1}, {"State", 0}}, kOutputWarn, false}}},
        {"editing, new",
         23,
         {{100004, 'l', 1}},
         {{kListChangeCheck, {{"PermissionFlag", 4}, {"State", 0}}, kOutputErr, false}}},
        {"editing 2", 23, {{3052, 'l', 2}}, {}},
        {"form filling 1",
         25,
         {{3054, 'l', 1}},
         {{kListFormCheck, {{"PermissionFlag", 7}, {"State", 1}}, kOutputWarn, false}}},
        {"form filling 2", 25, {{3054, 'l', 2}}, {}},
        {"form filling -1", 25, {{3054, 'l', -1}}, {}},
        {"assembly 0, severity 5",
         26,
         {{100004, 'l', 5}},
         {{kListAssemblyCheck, {{"PermissionFlag", 9}, {"State", 0}}, kOutputOff, false}}},
        // Security usage: one check per switch in the order of the switches.
        {"usage, no switch", 18, {}, {}},
        {"usage, every switch",
         18,
         {{3047, 'b', 1},
          {3057, 'b', 1},
          {3056, 'b', 1},
          {3046, 'b', 1},
          {3045, 'b', 1},
          {3044, 'b', 1},
          {100004, 'l', 2}},
         {{kListEncryptionCheck, {{"ReqEncryptionType", 0}, {"MustBeOption", 0}}, kOutputErr, true},
          {kListEncryptionCheck, {{"ReqEncryptionType", 1}, {"MustBeOption", 0}}, kOutputErr, true},
          {kListEncryptionCheck, {{"ReqEncryptionType", 2}, {"MustBeOption", 0}}, kOutputErr, true},
          {kListEncryptionCheck, {{"ReqEncryptionType", 8}, {"MustBeOption", 0}}, kOutputErr, true},
          {kListEncryptionCheck,
           {{"ReqEncryptionType", 10}, {"MustBeOption", 0}},
           kOutputErr,
           true},
          {kListEncryptionCheck,
           {{"ReqEncryptionType", 0}, {"MustBeOption", 1}},
           kOutputErr,
           true}}},
        {"usage, any security",
         18,
         {{3047, 'b', 1}},
         {{kListEncryptionCheck,
           {{"ReqEncryptionType", 0}, {"MustBeOption", 1}},
           kOutputWarn,
           false}}},
        // Trapnet annotations by PDF/X version.
        {"trapnet 5",
         2,
         {{30054, 'l', 5}},
         {{kListTrapnetCheck, {{"CheckPDFX", 5}}, kOutputWarn, false}}},
        {"trapnet 6",
         2,
         {{30054, 'l', 6}},
         {{kListTrapnetCheck, {{"CheckPDFX", 8}}, kOutputWarn, false}}},
        {"trapnet 7",
         2,
         {{30054, 'l', 7}, {100004, 'l', 1}},
         {{kListTrapnetCheck, {{"CheckPDFX", 9}}, kOutputErr, false}}},
        {"trapnet 9",
         2,
         {{30054, 'l', 9}},
         {{kListTrapnetCheck, {{"CheckPDFX", 0}}, kOutputWarn, false}}},
        // Trapped flag: Unknown 1, False 3, True 2.
        {"trapped, no switch", 14, {}, {}},
        {"trapped, every switch",
         14,
         {{3010, 'b', 1}, {3009, 'b', 1}, {3008, 'b', 1}},
         {{kListTrappedCheck, {{"TrappedFlag", 1}, {"ReadFrom", 0}}, kOutputWarn, false},
          {kListTrappedCheck, {{"TrappedFlag", 3}, {"ReadFrom", 0}}, kOutputWarn, false},
          {kListTrappedCheck, {{"TrappedFlag", 2}, {"ReadFrom", 0}}, kOutputWarn, false}}},
        {"trapped, True alone",
         14,
         {{3010, 'b', 1}, {100004, 'l', 2}},
         {{kListTrappedCheck, {{"TrappedFlag", 2}, {"ReadFrom", 0}}, kOutputErr, true}}},
        {"pre-separated pages", 4, {}, {{kListSeparatedCheck, {}, kOutputWarn, false}}},
        // PDF version: the check requires the negation of the reported relation.
        {"version, defaults",
         9,
         {},
         {{kListVersionCheck, {{"Version", 7}, {"Operator", 3}}, kOutputWarn, false}}},
        {"version, releases, choices 5 and 6",
         9,
         {{3000, 'l', 0},
          {3002, 'l', 5},
          {3001, 'l', 0},
          {3003, 'b', 1},
          {3005, 'l', 6},
          {3004, 'l', 4},
          {100004, 'l', 2}},
         {{kListVersionCheck, {{"Version", 14}, {"Operator", 5}}, kOutputErr, true},
          {kListVersionCheck, {{"Version", 14}, {"Operator", 2}}, kOutputErr, true}}},
        {"version, PDF 2.0, lower or equal",
         9,
         {{3002, 'l', 6}, {3001, 'l', 1}},
         {{kListVersionCheck, {{"Version", 15}, {"Operator", 6}}, kOutputWarn, false}}},
        {"version, PDF 1.5, unknown relation; second condition off",
         9,
         {{3002, 'l', 3}, {3001, 'l', 9}, {3005, 'l', 4}},
         {{kListVersionCheck, {{"Version", 9}, {"Operator", 1}}, kOutputWarn, false}}},
        {"version, releases, choice 3 equal; unknown choice",
         9,
         {{3000, 'l', 0}, {3002, 'l', 3}, {3001, 'l', 2}, {3003, 'b', 1}, {3005, 'l', 12}},
         {{kListVersionCheck, {{"Version", 10}, {"Operator", 4}}, kOutputWarn, false},
          {kListVersionCheck, {{"Version", 14}, {"Operator", 4}}, kOutputWarn, false}}},
        {"version, PDF numbering, choices 0, 2, 4",
         9,
         {{3002, 'l', 0}, {3001, 'l', 5}, {3003, 'b', 1}, {3005, 'l', 4}, {3004, 'l', 0}},
         {{kListVersionCheck, {{"Version", 6}, {"Operator", 1}}, kOutputWarn, false},
          {kListVersionCheck, {{"Version", 11}, {"Operator", 5}}, kOutputWarn, false}}},
        {"version, releases, choices 0, 1, 2, 4",
         9,
         {{3000, 'l', 0}, {3002, 'l', 1}, {3003, 'b', 1}, {3005, 'l', 4}},
         {{kListVersionCheck, {{"Version", 3}, {"Operator", 3}}, kOutputWarn, false},
          {kListVersionCheck, {{"Version", 12}, {"Operator", 4}}, kOutputWarn, false}}},
        {"version, PDF numbering, choice 2",
         9,
         {{3002, 'l', 2}},
         {{kListVersionCheck, {{"Version", 8}, {"Operator", 3}}, kOutputWarn, false}}},
        {"version, releases, choices 0 and 2",
         9,
         {{3000, 'l', 0}, {3002, 'l', 0}, {3003, 'b', 1}, {3005, 'l', 2}},
         {{kListVersionCheck, {{"Version", 2}, {"Operator", 3}}, kOutputWarn, false},
          {kListVersionCheck, {{"Version", 4}, {"Operator", 4}}, kOutputWarn, false}}},
        {"PostScript level 3",
         17,
         {{100004, 'l', 1}},
         {{kListPostScript3Check, {}, kOutputErr, false}}},
        {"unknown objects", 5, {{100004, 'l', 2}}, {{kListUnknownCheck, {}, kOutputErr, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new item per row keeps the settings of one row from reaching the next.
        const auto item = OutputVisitorsMake(c.type, c.sets);
        GOVisitorList list(true);
        item->CreateCheckVisitors(mProfile, list);
        OutputVisitorsExpect(list, c.check);
        // A separate list is used so that a visitor added by the secondary call cannot hide among
        // the primary ones.
        GOVisitorList secondary(true);
        item->CreateSecondaryCheckVisitors(mProfile, secondary);
        EXPECT_EQ(secondary.GetCount(), 0);
    }
}

// Covers the lists CreateFixVisitors fills. A fix needs its own switch, such as 3016 for trapping
// or 3012 for the version; without it the list must be empty even when check switches are set.
TEST_F(GpetOutputAndSecurityVisitorsTest, FixVisitorsFollowTheSettings) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<OutputVisitorsSet> sets;
        // Passed to CreateFixVisitors and decides the level of the change visitor. The item's own
        // severity has no say there: the trapping row with 100004 set to 2 still expects a warning
        // without sign-off.
        bool logFixes;
        // Selections come first, joined in postfix order, and the change comes last. Three
        // selections give select, select, OR, select, OR, change; one selection needs no OR, and
        // none leaves the change alone.
        std::vector<OutputVisitorsExpected> fix;
    };
    // The version selections carry the relation itself, where the checks carry its negation: 3001
    // set to 0 gives operator 1 here and 5 in the check, and 3004 set to 4 gives 6 here and 2
    // there. The written version is major times 100 plus minor, so choice 5 of 3013 gives 107 and
    // choice 6 gives 200; the unknown choice 9 falls back to 103, the same as the default.
    // Trapping differs: the unknown value 5 of 3017 drops the whole fix, selections included.
    const Case cases[] = {
        {"trapped, fix off", 14, {{3008, 'b', 1}}, true, {}},
        {"trapped, every switch, False written",
         14,
         {{3008, 'b', 1}, {3009, 'b', 1}, {3010, 'b', 1}, {3016, 'b', 1}, {100004, 'l', 2}},
         true,
         {{kTrappedSelect, {{"TrappedFlagCondition", 1}, {"ReadFrom", 0}}, kOutputAsIs, false},
          {kTrappedSelect, {{"TrappedFlagCondition", 3}, {"ReadFrom", 0}}, kOutputAsIs, false},
          {0, {}, kOutputAsIs, false},
          {kTrappedSelect, {{"TrappedFlagCondition", 2}, {"ReadFrom", 0}}, kOutputAsIs, false},
          {0, {}, kOutputAsIs, false},
          {kTrappedChange, {{"OnlyIfUnknown", 0}, {"TrappedFlag", 3}}, kOutputWarn, false}}},
        {"trapped, False and True, Unknown written, not logged",
         14,
         {{3009, 'b', 1}, {3010, 'b', 1}, {3016, 'b', 1}, {3017, 'l', 0}},
         false,
         {{kTrappedSelect, {{"TrappedFlagCondition", 3}}, kOutputAsIs, false},
          {kTrappedSelect, {{"TrappedFlagCondition", 2}}, kOutputAsIs, false},
          {0, {}, kOutputAsIs, false},
          {kTrappedChange, {{"OnlyIfUnknown", 0}, {"TrappedFlag", 1}}, kOutputOff, false}}},
        {"trapped, no switch, True written: the change alone",
         14,
         {{3016, 'b', 1}, {3017, 'l', 2}},
         true,
         {{kTrappedChange, {{"OnlyIfUnknown", 0}, {"TrappedFlag", 2}}, kOutputWarn, false}}},
        {"trapped, fix value 5: nothing",
         14,
         {{3008, 'b', 1}, {3009, 'b', 1}, {3016, 'b', 1}, {3017, 'l', 5}},
         true,
         {}},
        {"version, fix off", 9, {}, true, {}},
        {"version, defaults, fix on: PDF 1.3 written",
         9,
         {{3012, 'b', 1}},
         true,
         {{kVersionSelect, {{"Version", 7}, {"Operator", 4}}, kOutputAsIs, false},
          {kVersionChange, {{"MajorMinor", 103}}, kOutputWarn, false}}},
        {"version, two conditions, target PDF 2.0",
         9,
         {{3000, 'l', 0},
          {3002, 'l', 5},
          {3001, 'l', 0},
          {3003, 'b', 1},
          {3005, 'l', 1},
          {3004, 'l', 4},
          {3012, 'b', 1},
          {3013, 'l', 6}},
         true,
         {{kVersionSelect, {{"Version", 14}, {"Operator", 1}}, kOutputAsIs, false},
          {kVersionSelect, {{"Version", 3}, {"Operator", 6}}, kOutputAsIs, false},
          {0, {}, kOutputAsIs, false},
          {kVersionChange, {{"MajorMinor", 200}}, kOutputWarn, false}}},
        {"version, target 5: PDF 1.7",
         9,
         {{3012, 'b', 1}, {3013, 'l', 5}, {3001, 'l', 5}},
         false,
         {{kVersionSelect, {{"Version", 7}, {"Operator", 5}}, kOutputAsIs, false},
          {kVersionChange, {{"MajorMinor", 107}}, kOutputOff, false}}},
        {"version, target 0: PDF 1.2",
         9,
         {{3012, 'b', 1}, {3013, 'l', 0}},
         true,
         {{kVersionSelect, {}, kOutputAsIs, false},
          {kVersionChange, {{"MajorMinor", 102}}, kOutputWarn, false}}},
        {"version, target 9: PDF 1.3",
         9,
         {{3012, 'b', 1}, {3013, 'l', 9}},
         true,
         {{kVersionSelect, {}, kOutputAsIs, false},
          {kVersionChange, {{"MajorMinor", 103}}, kOutputWarn, false}}},
        {"version key, fix off", 3, {{30055, 'l', 4}}, true, {}},
        {"output intent, fixes off", 7, {{30048, 'b', 1}, {30050, 'b', 1}}, true, {}},
        {"output intent, PDF/X-6: no fix",
         7,
         {{30056, 'l', 6}, {30002, 'b', 1}, {30004, 'b', 1}},
         true,
         {}},
        {"output intent, PDF/X-6p: no fix", 7, {{30056, 'l', 7}, {30002, 'b', 1}}, true, {}},
        {"unknown objects have no fix", 5, {}, true, {}},
        {"PostScript level has no fix", 17, {}, true, {}},
        {"pre-separated pages have no fix", 4, {}, true, {}},
        {"trapnet has no fix", 2, {}, true, {}},
        {"security usage has no fix", 18, {{3044, 'b', 1}}, true, {}},
        {"printing has no fix", 19, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = OutputVisitorsMake(c.type, c.sets);
        GOVisitorList list(true);
        item->CreateFixVisitors(mProfile, c.logFixes, list);
        // Id 0 stands for the OR of the two selections before.
        std::vector<OutputVisitorsExpected> expected = c.fix;
        // Sits in the test body, so a wrong count ends the whole test. The loop below relies on
        // it, as it indexes the list by the positions of the expected rows.
        ASSERT_EQ(list.GetCount(), int32_t(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            if (expected[i].id != 0)
                continue;
            const GOVisitorBase* op = list.At(int32_t(i));
            // Copies the visitor's own id into the expectation, so the id comparison later says
            // nothing about this entry. The cast and the operator code below identify it instead;
            // its level and sign-off are still compared.
            expected[i].id = op->GetID();
            const auto* select = dynamic_cast<const GOVSelectOperator*>(op);
            // Must be fatal, because the next line dereferences the pointer.
            ASSERT_NE(select, nullptr) << i;
            EXPECT_EQ(select->GetCode(), kOrOperator);
        }
        OutputVisitorsExpect(list, expected);
        GOVisitorList secondary(true);
        // Gets the same logging flag as the primary call; these items put their whole fix in the
        // primary list.
        item->CreateSecondaryFixVisitors(mProfile, c.logFixes, secondary);
        EXPECT_EQ(secondary.GetCount(), 0);
    }
}

// The version key's visitors take the PDF/X version code of the choice.
TEST_F(GpetOutputAndSecurityVisitorsTest, VersionKeyVisitorsTakeTheVersionCode) {
    // Pairs of the choice stored in 30055 and the code expected from both visitors. The two are
    // not the same scale: 6 becomes 8 and 7 becomes 9, while 8 and -1 lie outside the choices and
    // become 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 8},
                                                 {7, 9}, {8, 0}, {-1, 0}};
    for (const auto& [choice, code] : cases) {
        SCOPED_TRACE(choice);
        const auto item =
            OutputVisitorsMake(3, {{30055, 'l', choice}, {30025, 'b', 1}, {100004, 'l', 2}});
        GOVisitorList check(true);
        item->CreateCheckVisitors(mProfile, check);
        // Fatal, so that At(0) is not called on an empty list.
        ASSERT_EQ(check.GetCount(), 1);
        EXPECT_EQ(check.At(0)->GetID(), kXKeyCheck);
        // The version is read through the class's getter here, not as a published setting, which
        // also proves the concrete type of the visitor.
        const auto* key = dynamic_cast<const GOVCheckPDFXVersionKey*>(check.At(0));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->GetPDFXVersion(), code);
        EXPECT_EQ(key->GetSeverity(), kOutputErr);
        EXPECT_TRUE(key->IsSignOffAllowed());
        GOVisitorList fix(true);
        // With logging off the change must have the lowest level used here, 1, although the item's
        // severity asks for an error.
        item->CreateFixVisitors(mProfile, false, fix);
        ASSERT_EQ(fix.GetCount(), 1);
        EXPECT_EQ(fix.At(0)->GetID(), kXKeyChange);
        const auto* change = dynamic_cast<const GOVChangePDFXVersionKey*>(fix.At(0));
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->GetPDFXVersion(), code);
        EXPECT_EQ(change->GetSeverity(), kOutputOff);
        EXPECT_FALSE(change->IsSignOffAllowed());
    }
}

// The output-intent visitors make their ICCBased spaces in the document layer the kit starts.
class GpetOutputIntentVisitorsTest : public GpetOutputAndSecurityVisitorsTest {
protected:
    // The item classes are registered first through the base class, then the kit is started. A
    // failed start is a fatal failure, on which gtest skips the test body but still calls
    // TearDown.
    void SetUp() override {
        GpetOutputAndSecurityVisitorsTest::SetUp();
        ASSERT_TRUE(GOVKitStartup());
    }
    // The items and lists are locals of the test body and are gone by now. The document and
    // profile are fixture members and are destroyed after this call.
    void TearDown() override { GOVKitShutdown(); }

    // An output-intent item with the settings and Ghostscript's CMYK profile as its own.
    static std::unique_ptr<GpetProfileItem> MakeWithProfile(std::vector<OutputVisitorsSet> sets) {
        // The profile cannot be written as a table row, since OutputVisitorsSet holds numbers and
        // text but no profile handle, so it is added after the row's settings.
        auto item = OutputVisitorsMake(7, sets);
        GPathName path;
        // A fixed path on the machine: these tests need Ghostscript's colour profiles installed
        // there.
        path.SetNativePath(GString("/usr/share/color/icc/ghostscript/default_cmyk.icc"));
        const GpetProfileItem::ProfileHandle profile =
            GCICCProfileCache::Instance()->GetProfile(path);
        // Makes an unusable profile show up here by itself, before the colour space expectations
        // of the tests fail for the same reason. It is an EXPECT because the function returns a
        // value.
        EXPECT_TRUE(profile->HasColorKind());
        // Each item gets the profile, also in rows that expect no colour space; those rows
        // therefore show that the item withholds a profile it does have.
        item->SetICCProfileSetting(30052, profile, GString("CMYK"));
        return item;
    }
};

// The select and check of the output intent: the texts only with the registration checked for
// the item's characterization, the profile only when checked for the item's profile.
TEST_F(GpetOutputIntentVisitorsTest, OutputIntentChecksTakeWhatIsChecked) {
    struct Case {
        const char* name;
        std::vector<OutputVisitorsSet> sets;
        // The code expected, not the choice in 30056: choice 7 gives 9, choice 6 gives 8, and the
        // unknown choice 12 gives 0.
        int32_t version;
        bool registration;
        bool profile;
        const char* identifier;
        // Whether the published ICCColor holds a colour space, which tells whether the item's
        // profile was handed to the visitor.
        bool space;
    };
    // Setting 30050 turns on the registration check and 30048 the profile check. A part can be
    // checked without a value: with 30051 at 2 and 30049 at 1 both flags are true, yet the
    // identifier is empty and there is no space. When 30045 is not set, a checked registration
    // publishes the item's default text, as the last row shows.
    const Case cases[] = {
        {"new item", {}, 0, false, false, "", false},
        {"both checked, PDF/X-4",
         {{30056, 'l', 4}, {30048, 'b', 1}, {30050, 'b', 1}, {30045, 't', 0, "FOGRA39"}},
         4,
         true,
         true,
         "FOGRA39",
         true},
        {"no particular characterization nor profile, PDF/X-6p",
         {{30056, 'l', 7}, {30048, 'b', 1}, {30049, 'l', 1}, {30050, 'b', 1}, {30051, 'l', 2}},
         9,
         true,
         true,
         "",
         false},
        {"texts unused without the registration check",
         {{30056, 'l', 6}, {30045, 't', 0, "FOGRA39"}},
         8,
         false,
         false,
         "",
         false},
        {"unknown version choice",
         {{30056, 'l', 12}, {30050, 'b', 1}},
         0,
         true,
         false,
         "CGATS TR 001",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sets = c.sets;
        // Added to each row so that the two visitors can be told apart by level: the severity must
        // reach the check, as an error with sign-off, and leave the select untouched.
        sets.push_back({100004, 'l', 2});
        const auto item = MakeWithProfile(sets);
        GOVisitorList list(true);
        item->CreateCheckVisitors(mProfile, list);
        // One list serves both visitors, because the select must look for the same output intent
        // as the check reports on. The bools become 0 or 1, the form OutputVisitorsPublished
        // returns.
        const std::vector<std::pair<const char*, int32_t>> published = {
            {"PDFXVersion", c.version},
            {"CheckICCregistration", c.registration},
            {"CheckICCProfile", c.profile}};
        OutputVisitorsExpect(list, {{kIntentSelect, published, kOutputAsIs, false},
                                    {kIntentCheck, published, kOutputErr, true}});
        // The count is asserted in the helper, which returns to here on failure; without this test
        // At(1) could run past a short list.
        if (list.GetCount() != 2)
            continue;
        for (int32_t i = 0; i < 2; ++i) {
            const GOVisitorBase& visitor = *list.At(i);
            const GString* shown =
                GetValueAs<GString>(visitor.GetSetting(GBuffer("RegShowedName")).Get());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(OutputVisitorsUtf8(*shown), c.identifier) << i;
            const GOColorSpec* color =
                GetValueAs<GOColorSpec>(visitor.GetSetting(GBuffer("ICCColor")).Get());
            // The colour setting must be present even in rows without a profile; an empty colour
            // is a valid result, a missing setting is not.
            ASSERT_NE(color, nullptr);
            EXPECT_EQ(color->HasColorSpace(), c.space) << i;
        }
    }
}

// The fix of the output intent: a select as the check's, then the change of the parts fixed.
TEST_F(GpetOutputIntentVisitorsTest, OutputIntentFixWritesThePartsFixed) {
    struct Case {
        const char* name;
        std::vector<OutputVisitorsSet> sets;
        // The two flags expected on the change. They are not simply the fix switches: fixing one
        // part that is not being checked sets both, while a part checked for no particular value
        // sets its own flag alone.
        bool registration;
        bool profile;
        const char* identifier;
        bool space;
        // The URLs expected after splitting setting 30057, in order. They go with the profile, so
        // the list is empty in rows where no profile is written, even if the setting has text.
        std::vector<std::string> urls;
    };
    // Mixes line ends on purpose: a CR LF between the two entries and CR CR LF at the end.
    // Splitting at both characters leaves empty pieces, which must be dropped so that two entries
    // remain.
    const char* const kURLs = "http://a.example/x.icc\r\nhttp://b.example/y.icc\r\r\n";
    // Setting 30002 fixes the registration and 30004 the profile. The identifier comes from 30045
    // if the registration is also checked, otherwise from 30005: with FOGRA51 in the first and
    // FOGRA39 in the second, the checked row writes FOGRA51. Fixing the profile alone leaves the
    // identifier empty.
    const Case cases[] = {
        {"registration fixed, not checked: the fix texts, both parts, nothing for the profile",
         {{30002, 'b', 1}, {30005, 't', 0, "FOGRA39"}, {30057, 't', 0, "http://a.example/x.icc"}},
         true,
         true,
         "FOGRA39",
         false,
         {}},
        {"registration fixed and checked: the checked texts",
         {{30002, 'b', 1}, {30050, 'b', 1}, {30045, 't', 0, "FOGRA51"}, {30005, 't', 0, "FOGRA39"}},
         true,
         true,
         "FOGRA51",
         false,
         {}},
        {"profile fixed, not checked: both parts, no texts, the profile and the URLs",
         {{30004, 'b', 1}, {30057, 't', 0, kURLs}},
         true,
         true,
         "",
         true,
         {"http://a.example/x.icc", "http://b.example/y.icc"}},
        {"URLs a\\r\\nb",
         {{30004, 'b', 1}, {30057, 't', 0, "a\r\nb"}},
         true,
         true,
         "",
         true,
         {"a", "b"}},
        {"both fixed",
         {{30002, 'b', 1}, {30004, 'b', 1}, {30057, 't', 0, "\nu\n"}},
         true,
         true,
         "CGATS TR 001",
         true,
         {"u"}},
        {"registration fixed, checked for no particular characterization",
         {{30002, 'b', 1}, {30050, 'b', 1}, {30051, 'l', 1}},
         true,
         false,
         "",
         false,
         {}},
        {"profile fixed, checked for no particular profile",
         {{30004, 'b', 1}, {30048, 'b', 1}, {30049, 'l', 1}, {30057, 't', 0, "u"}},
         false,
         true,
         "",
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sets = c.sets;
        // Fixes the version for each row at a choice that allows a fix, since 6 and 7 produce
        // none, and whose code equals the choice, so 4 is expected from both visitors below.
        sets.push_back({30056, 'l', 4});
        const auto item = MakeWithProfile(sets);
        GOVisitorList list(true);
        item->CreateFixVisitors(mProfile, true, list);
        // Fatal, as both positions are read directly afterwards.
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.At(0)->GetID(), kIntentSelect);
        // Just the version of the select is compared; its other settings are the subject of the
        // check test.
        EXPECT_EQ(OutputVisitorsPublished(*list.At(0), "PDFXVersion"), 4);
        const auto* change = dynamic_cast<const GOVChangePDFXOutputIntent*>(list.At(1));
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->GetID(), kIntentChange);
        EXPECT_EQ(change->GetTargetVersion(), 4);
        EXPECT_EQ(change->GetCheckRegistration(), c.registration);
        EXPECT_EQ(change->GetCheckProfile(), c.profile);
        EXPECT_EQ(OutputVisitorsUtf8(change->GetCustomIdentifier()), c.identifier);
        EXPECT_EQ(change->GetICCColor().HasColorSpace(), c.space);
        // Collected into a vector so that a single comparison covers number, order and text, and a
        // failure prints both lists.
        std::vector<std::string> urls;
        for (int32_t i = 0; i < change->GetProfileURLs().GetCount(); ++i)
            urls.push_back(OutputVisitorsUtf8(change->GetProfileURLs()[i]));
        EXPECT_EQ(urls, c.urls);
        // The change has to replace an output intent that is already there, not merely add one
        // where none exists.
        EXPECT_FALSE(change->GetOnlyIfMissing());
        // A warning because the fix was requested with logging on.
        EXPECT_EQ(change->GetSeverity(), kOutputWarn);
        EXPECT_FALSE(change->IsSignOffAllowed());
    }
}

} // namespace
