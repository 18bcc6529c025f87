/*
 * Judges whether an action list suits a role by computing its capabilities once and testing them
 * against what that role rules out. The first test that matches gives the reason, so for kind 0 a
 * list with both checks and informs is reported for its checks. Invalid lists and unknown kinds
 * are turned away before any capability is computed.
 */
#include "profiles/items/GpetActionListUse.h"

#include "actiontool/GmtActionListTree.h"
#include "profiles/GmActionList.h"

int32_t GetActionListUseError(int32_t kind, GmActionList& list) {
    if (!list.IsValid() || kind < 0 || kind > 2)
        return kActionListNotUsable;
    GmActionListCapabilities capabilities;
    ComputeCapabilities(list, capabilities);
    switch (kind) {
    case 0:
        if (capabilities.mHasCheck)
            return kActionListHasChecks;
        if (capabilities.mHasInform)
            return kActionListHasInforms;
        if (capabilities.mHasRemoveVeriformInfo)
            return kActionListRemovesVeriformInfo;
        return kActionListUsable;
    case 1:
        if (capabilities.mHasChange || capabilities.mHasRemove || capabilities.mHasAdd)
            return kActionListModifies;
        return kActionListUsable;
    default:
        return GetRestrictingListUseError(capabilities);
    }
}

int32_t GetRestrictingListUseError(const GmActionListCapabilities& capabilities) {
    if (capabilities.mHasChange || capabilities.mHasCheck || capabilities.mHasInform ||
        capabilities.mHasRemove || capabilities.mHasAdd || capabilities.mHasSettings ||
        capabilities.mHasRemoveVeriformInfo || capabilities.mHasCMMChange)
        return kActionListNotSelectOnly;
    if (!capabilities.mHasSelect)
        return kActionListSelectsNothing;
    // Having a select action is not enough: a delta of 0, with the stack as high as before, is
    // refused too.
    if (capabilities.mSelectionLevelDelta <= 0)
        return kActionListLeavesNoSelection;
    return kActionListUsable;
}
