#pragma once

// How a profile run joins its items' visitors into one run list, without GoogleTest, so that the
// run tests and the profile-run benchmark join them alike. Each item's lists, and each list that
// begins with no select, start from every object selected, as when the item runs alone and as a
// new action list does: a fix's select stays on the selection stacks once its change is done.
// A select-all is added only where the top of the stacks is not a select-all's already, so that
// items of checks alone share one.

#include "core/containers/GTable.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetProfileItem.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"

class GmProfile;

namespace profilerunlist {

class RunListJoin {
public:
    explicit RunListJoin(GOVTable& table) : mTable(table) {}

    // The item's check, fix (reporting its changes), secondary check and secondary fix visitors,
    // in that order.
    void AppendItem(const GpetProfileItem& item, const GmProfile& profile) {
        GOVisitorList check(false), fix(false), secondaryCheck(false), secondaryFix(false);
        item.CreateCheckVisitors(profile, check);
        item.CreateFixVisitors(profile, true, fix);
        item.CreateSecondaryCheckVisitors(profile, secondaryCheck);
        item.CreateSecondaryFixVisitors(profile, true, secondaryFix);
        if (check.GetCount() + fix.GetCount() + secondaryCheck.GetCount() +
                secondaryFix.GetCount() ==
            0)
            return;
        StartFromAll();
        AppendList(check);
        AppendList(fix);
        AppendList(secondaryCheck);
        AppendList(secondaryFix);
    }

private:
    void StartFromAll() {
        if (mTopIsAll)
            return;
        mTable.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        mTopIsAll = true;
    }

    void AppendList(const GOVisitorList& list) {
        const GTable<GOVisitorBase*>& visitors = list.GetVisitors();
        if (visitors.GetCount() == 0)
            return;
        if (visitors[0]->GetKind() != GOVisitorBase::kSelect)
            StartFromAll();
        for (int32_t i = 0; i < visitors.GetCount(); ++i) {
            if (visitors[i]->GetKind() != GOVisitorBase::kSelect)
                continue;
            const auto* op = dynamic_cast<const GOVSelectOperator*>(visitors[i]);
            mTopIsAll = op != nullptr && op->GetCode() == GOVSelectOperator::kSelectAll;
        }
        mTable.AppendVisitors(visitors);
    }

    GOVTable& mTable;
    bool mTopIsAll = false;
};

} // namespace profilerunlist
