/*
 * Steps through the occupied slots of the report's table, keeping just the slot to try next; at
 * the end that becomes the slot count, so a further call does not start over.
 */
#include "visitors/services/GOColorInfoReportIterator.h"

#include "visitors/services/GOColorInfoReportSpaces.h"

GOColorInfoReportIterator::GOColorInfoReportIterator(GOColorInfoReport& report)
    : mReport(&report), mNextSlot(0) {}

bool GOColorInfoReportIterator::Next(GSharedObject<GOColorSpaceResource>& space) {
    const GDict<GOColorInfoReport::Spaces::Key, GOColorInfoReport::Spaces::ValueSet*>& dict =
        mReport->mSpaces->mDict;
    const int32_t slot = dict.Next(mNextSlot);
    if (slot < 0) {
        mNextSlot = dict.SlotCount();
        return false;
    }
    space = dict.KeyAt(slot).mSpace;
    mNextSlot = slot + 1;
    return true;
}
