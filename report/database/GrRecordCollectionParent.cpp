#include "report/database/GrRecordCollectionParent.h"

GrRecordCollectionParent::GrRecordCollectionParent(GrRecordCollectionParent* parent)
    : mChanged(false), mReady(false), mParent(parent) {}

GrRecordCollectionParent::~GrRecordCollectionParent() = default;

GrReportDatabase* GrRecordCollectionParent::GetDatabase() {
    return mParent ? mParent->GetDatabase() : nullptr;
}

void GrRecordCollectionParent::MarkChanged() {
    // Owners form a short chain (page slice, document slice, database); a loop would be a
    // construction fault, so the walk is bounded all the same.
    int32_t steps = 0;
    for (GrRecordCollectionParent* owner = this; owner && owner->mReady && steps < 64;
         owner = owner->mParent, ++steps)
        owner->mChanged = true;
}

void GrRecordCollectionParent::SaveChanged() {
    mSavedChanged.Append(mChanged ? 1 : 0);
}

void GrRecordCollectionParent::RestoreChanged() {
    if (mSavedChanged.GetCount() == 0)
        return;
    mChanged = mSavedChanged[mSavedChanged.GetCount() - 1] != 0;
    mSavedChanged.RemoveLast();
}
