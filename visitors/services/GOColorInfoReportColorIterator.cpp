/*
 * Walks two levels: the report's table slot by slot, and within a slot the ordered colour set.
 * Next stays in the current set until it is used up, then searches for a slot with colours;
 * mNextSlot and mPosition keep the place between calls.
 */
#include "visitors/services/GOColorInfoReportColorIterator.h"

#include "model/elements/GOColorSpec.h"
#include "visitors/services/GOColorInfoReportSpaces.h"

// The set being walked and the place in it. Sets are never freed before the report, and their
// places stay valid while colours are added.
struct GOColorInfoReportColorIterator::Position {
    GSharedObject<GOColorSpaceResource> mSpace;
    GOColorInfoReport::Spaces::ValueSet::const_iterator mAt;
    GOColorInfoReport::Spaces::ValueSet::const_iterator mEnd;
};

GOColorInfoReportColorIterator::GOColorInfoReportColorIterator(GOColorInfoReport& report)
    : mReport(&report), mNextSlot(0) {}

GOColorInfoReportColorIterator::GOColorInfoReportColorIterator(
    GOColorInfoReportColorIterator&& other) noexcept = default;

GOColorInfoReportColorIterator& GOColorInfoReportColorIterator::operator=(
    GOColorInfoReportColorIterator&& other) noexcept = default;

GOColorInfoReportColorIterator::~GOColorInfoReportColorIterator() = default;

bool GOColorInfoReportColorIterator::Next(GOColorSpec& color) {
    const GDict<GOColorInfoReport::Spaces::Key, GOColorInfoReport::Spaces::ValueSet*>& dict =
        mReport->mSpaces->mDict;
    // Looping rather than testing once passes over null sets and over empty ones, which a space
    // met without a colour value leaves.
    while (!mPosition || mPosition->mAt == mPosition->mEnd) {
        const int32_t slot = dict.Next(mNextSlot);
        if (slot < 0) {
            mNextSlot = dict.SlotCount();
            mPosition.reset();
            return false;
        }
        mNextSlot = slot + 1;
        const GOColorInfoReport::Spaces::ValueSet* values = dict.ValueAt(slot);
        if (values == nullptr) {
            mPosition.reset();
            continue;
        }
        mPosition = std::make_unique<Position>(
            Position{dict.KeyAt(slot).mSpace, values->begin(), values->end()});
    }
    // The caller gets a clone, so the report keeps its own colour. The place moves on afterwards,
    // since the colour is read through it.
    color = GOColorSpec(mPosition->mSpace.Get(), mPosition->mAt->second->Clone());
    ++mPosition->mAt;
    return true;
}
