/*
 * Runs a tint through the tint transform, then each resulting component through its transfer. The
 * constructor fixes the number of outputs and fills the transfer list to at least that length, so
 * Evaluate can index it directly.
 */
#include "model/elements/GCombinedTintWithTransfers.h"

#include "model/elements/GOTransferApplication.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"

GCombinedTintWithTransfers::GCombinedTintWithTransfers(
    GOSpecialColorSpace& separation, const GTable<GSharedObject<GOFunction>>& transfers)
    : mTintTransform(separation.GetTintTransform()), mTransfers(transfers), mAdditive(false) {
    const GSharedObject<GOColorSpaceResource> alternate = separation.GetAlternateSpace();
    // Stays 1 without an alternate space or when it is not a GOUniformColorSpace.
    int32_t count = 1;
    if (!alternate.IsNull()) {
        mAdditive = alternate->IsAdditive();
        if (auto* uniform = dynamic_cast<GOUniformColorSpace*>(alternate.Get()))
            count = uniform->GetComponentCount();
    }
    // Null for an empty list, which then fills up with null entries.
    const GSharedObject<GOFunction> first =
        mTransfers.GetCount() > 0 ? mTransfers[0] : GSharedObject<GOFunction>();
    while (mTransfers.GetCount() < count)
        mTransfers.Append(first);
    mDomain.Append(0);
    mDomain.Append(1);
    for (int32_t i = 0; i < count; ++i) {
        mRange.Append(0);
        mRange.Append(1);
    }
}

GCombinedTintWithTransfers::~GCombinedTintWithTransfers() = default;

void GCombinedTintWithTransfers::Evaluate(const GTable<double>& input, GTable<double>& output) {
    const int32_t count = GetOutputCount();
    mTintOutputs.RemoveAll();
    if (!mTintTransform.IsNull())
        mTintTransform->Evaluate(input, mTintOutputs);
    output.RemoveAll();
    for (int32_t i = 0; i < count; ++i) {
        // Components the tint transform did not deliver count as 0.
        const double o = i < mTintOutputs.GetCount() ? mTintOutputs[i] : 0;
        GOFunction* transfer = mTransfers[i].Get();
        // With o = 0.2 and a transfer that halves, additive gives 0.1, subtractive 1 - 0.4 = 0.6.
        output.Append(mAdditive ? EvaluateTransfer(transfer, o)
                                : 1 - EvaluateTransfer(transfer, 1 - o));
    }
}
