#pragma once

#include <cstdint>

class GmActionList;
struct GmActionListCapabilities;

// Whether an action list may serve in one of the three roles a profile gives embedded lists, from
// what its actions can do. The panes turn a reason into the texts 11022030 and up.
enum : int32_t {
    kActionListUsable = 0,
    kActionListNotReadable = 1,
    kActionListNotUsable = 2,
    kActionListHasChecks = 3,
    kActionListHasInforms = 4,
    kActionListModifies = 5,
    kActionListRemovesVeriformInfo = 6,
    kActionListSelectsNothing = 7,
    kActionListNotSelectOnly = 8,
    kActionListLeavesNoSelection = 9,
};

// Use kinds: 0 the changes of a profile, 1 its checks, 2 its restricting lists. 0 when the list
// suits the use, else the reason; an invalid list or another kind gives 2.
int32_t GetActionListUseError(int32_t kind, GmActionList& list);
// The rule for restricting lists: only select actions, at least one, and more selections on the
// stack afterwards than before.
int32_t GetRestrictingListUseError(const GmActionListCapabilities& capabilities);
