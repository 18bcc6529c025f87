/*
 * Passes an outline's moves, lines and tags to a builder borrowed from the chain store for as long
 * as the path is open. Finish keeps the first chain and returns the builder; from then on further
 * points and tags are ignored, and another Finish does nothing.
 */
#include "graphics/planarmap/GMInputPath.h"

#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPathBuilder.h"

namespace GeoMapper::Input {

TPath::TPath(TChainData* store) : Store_(store) {
    Builder = store->AcquireBuilder(this);
}

TPath::~TPath() {
    // A path dropped while open still owes its builder to the store's pool.
    if (Builder)
        Store_->ReleaseBuilder(Builder);
}

void TPath::SetSegmentTag(int32_t tag, bool flag) {
    if (Builder)
        Builder->SetValue(tag, flag);
}

void TPath::MoveTo(const ADT::TIntPoint& point) {
    if (Builder)
        Builder->MoveTo(point);
}

void TPath::LineTo(const ADT::TIntPoint& point) {
    if (Builder)
        Builder->LineTo(point);
}

void TPath::Finish() {
    if (!Builder)
        return;
    TChain* first = Builder->Finish();
    if (!FirstChain_)
        FirstChain_ = first;
    Store_->ReleaseBuilder(Builder);
    Builder = nullptr;
}

} // namespace GeoMapper::Input
