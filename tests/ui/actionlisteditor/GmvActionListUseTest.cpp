/*
 * Checks the texts for the error codes of using an action list, the rule that picks such a code
 * for a restricting list, and the fixed table from item ids to positions. The first two meet in
 * the codes: the rule answers 0 or one of 7, 8 and 9, and those three have the texts about the
 * Restricting Action List. The tests share no state and can run in any order.
 */
#include "ui/actionlisteditor/GmvActionListUse.h"

#include "actiontool/GmtVisitorTree.h"
#include "core/text/GString.h"
#include "profiles/items/GpetActionListUse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GmvActionListUseTest, ErrorTexts) {
    // Codes 2 to 9 have a text; the neighbours 1 and 10, as well as 0 and -1, give an empty one.
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {-1, ""},
        {0, ""},
        {1, ""},
        {2, "The selected Action List has been created with a more recent application and cannot "
            "be used."},
        {3, "You cannot add Action Lists containing checks into the 'Changes' section."},
        {4, "You cannot add Action Lists containing informs to the 'Changes' section."},
        {5, "You cannot add Action Lists containing changes to the 'Checks' section."},
        {6, "You cannot add Action Lists that remove the Veriform PDF workflow information."},
        {7, "The Restricting Action List must contain one or more Select Actions."},
        {8, "The Restricting Action List contains more than just Select Actions."},
        {9, "The Restricting Action List must add a selection to the selection stack."},
        {10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Starts with content so that the codes without a text prove that the string is cleared
        // and not left as it was.
        GString text("left over");
        GetActionListUseErrorText(c.code, text);
        EXPECT_EQ(text, GString(c.text));
    }
}

// The rule on a stored summary of capabilities.
TEST(GmvActionListUseTest, RestrictingRuleOnCapabilities) {
    using Field = bool GmActionListCapabilities::*;
    // The order of the checks matters. Any other kind of action gives 8, even without a select:
    // the last case would otherwise be 7 or 9. After that a missing select gives 7, and a level
    // change that is not positive, 0 or -2 here, gives 9.
    const struct {
        const char* name;
        Field extra; // set besides a select, or null
        bool select;
        int32_t delta;
        int32_t error;
    } cases[] = {
        {"nothing", nullptr, false, 0, 7},
        {"one select pushing one selection", nullptr, true, 1, 0},
        {"selects adding nothing", nullptr, true, 0, 9},
        {"selects taking selections away", nullptr, true, -2, 9},
        {"select and add", &GmActionListCapabilities::mHasAdd, true, 1, 8},
        {"select and change", &GmActionListCapabilities::mHasChange, true, 1, 8},
        {"select and check", &GmActionListCapabilities::mHasCheck, true, 1, 8},
        {"select and colour management", &GmActionListCapabilities::mHasCMMChange, true, 1, 8},
        {"select and inform", &GmActionListCapabilities::mHasInform, true, 1, 8},
        {"select and remove", &GmActionListCapabilities::mHasRemove, true, 1, 8},
        {"select and settings", &GmActionListCapabilities::mHasSettings, true, 1, 8},
        {"select and Veriform removal", &GmActionListCapabilities::mHasRemoveVeriformInfo, true, 1,
         8},
        {"check without select", &GmActionListCapabilities::mHasCheck, false, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GmActionListCapabilities capabilities;
        capabilities.mHasSelect = c.select;
        capabilities.mSelectionLevelDelta = c.delta;
        // Cases without an extra field hold a null member pointer, which must not be applied to an
        // object.
        if (c.extra)
            capabilities.*c.extra = true;
        EXPECT_EQ(GetRestrictingListUseError(capabilities), c.error);
    }
}

TEST(GmvActionListUseTest, LegacyItemOrder) {
    const GDict<int32_t, int32_t>& table = GetLegacyItemIndexTable();
    // Comparing addresses shows that repeated calls hand out the same table and do not build a new
    // one.
    EXPECT_EQ(&table, &GetLegacyItemIndexTable()) << "made once";
    EXPECT_EQ(table.Count(), 156);
    // Positions run from 0 to 155 for the 156 entries and do not follow the size of the ids: 25004
    // stands at 110, before 25002 at 111. They cannot be worked out by sorting.
    const struct {
        int32_t id;
        int32_t position;
    } cases[] = {{3000, 0},    {3007, 1},    {6000, 24},   {23000, 99},
                 {25004, 110}, {25002, 111}, {31011, 134}, {31001, 135},
                 {31000, 136}, {38050, 153}, {38020, 154}, {40200, 155}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const int32_t* position = table.Find(c.id);
        // Find answers null for an id it does not know, so this has to stop the test before the
        // pointer is read.
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(*position, c.position);
    }
    // Ids next to known ones, such as 25003 between 25002 and 25004, must not be matched to a
    // neighbour.
    for (const int32_t unknown : {0, 3001, 25003, 40201})
        EXPECT_EQ(table.Find(unknown), nullptr) << unknown;
}

} // namespace
