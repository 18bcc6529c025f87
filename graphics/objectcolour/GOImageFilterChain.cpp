/*
 * Links chaining filters into one pipeline, each new filter taking the former last one as its
 * upstream. Reads and property queries enter at mLast and pull through those links, while an
 * upstream given to the chain is attached at mFirst. mLast owns the pipeline; mFirst only points
 * into it, and mCount lets a copy find its own first filter.
 */
#include "graphics/objectcolour/GOImageFilterChain.h"

#include "model/GOException.h"

GOImageFilterChain::GOImageFilterChain(std::unique_ptr<GOImageChainingFilter> first)
    : GOImageChainingFilter(nullptr) {
    if (first)
        Append(std::move(first));
}

GOImageFilterChain::GOImageFilterChain(const GOImageFilterChain& other)
    : GOImageChainingFilter(nullptr), mCount(other.mCount) {
    if (!other.mLast)
        return;
    std::unique_ptr<GOImageFilter> copy = other.mLast->Clone();
    auto* last = dynamic_cast<GOImageChainingFilter*>(copy.get());
    // Tested while copy still owns the clone, so the clone is freed when this throws.
    if (!last)
        throw GOSimpleException(1116020);
    (void)copy.release();
    mLast.reset(last);
    // The copy of the first filter stands as many steps up the copied pipeline.
    GOImageChainingFilter* first = last;
    // The other chain's mFirst points into its own pipeline and cannot be reused. With three
    // filters, two steps up from the last reach the first.
    for (int32_t i = 1; i < mCount && first; ++i)
        first = dynamic_cast<GOImageChainingFilter*>(first->GetUpstream());
    if (!first)
        throw GOSimpleException(1116020);
    mFirst = first;
}

GOImageFilterChain::~GOImageFilterChain() = default;

void GOImageFilterChain::Append(std::unique_ptr<GOImageChainingFilter> filter) {
    if (!filter)
        return;
    if (!mLast) {
        mFirst = filter.get();
        mLast = std::move(filter);
        mCount = 1;
        return;
    }
    // The old pipeline must move into the new filter before mLast is overwritten. mFirst stays
    // valid, because only ownership moves and not the filter object.
    filter->SetUpstream(std::move(mLast));
    mLast = std::move(filter);
    ++mCount;
}

std::unique_ptr<GOImageFilter> GOImageFilterChain::Clone() {
    return std::make_unique<GOImageFilterChain>(*this);
}

GOImageChainingFilter& GOImageFilterChain::Last() {
    if (!mLast)
        throw GOSimpleException(1116020);
    return *mLast;
}

void GOImageFilterChain::GetSize(std::pair<int32_t, int32_t>& size) {
    Last().GetSize(size);
}

int32_t GOImageFilterChain::GetComponentCount() {
    return Last().GetComponentCount();
}

int32_t GOImageFilterChain::GetBitsPerComponent() {
    return Last().GetBitsPerComponent();
}

GOColorSpaceResource* GOImageFilterChain::GetColorSpace() {
    return Last().GetColorSpace();
}

bool GOImageFilterChain::IsStencilMask() {
    return Last().IsStencilMask();
}

bool GOImageFilterChain::ReadPixels(GTable<double>& values, int32_t count) {
    return Last().ReadPixels(values, count);
}

void GOImageFilterChain::Rewind() {
    Last().Rewind();
}

bool GOImageFilterChain::LeavesSamplesUnchanged() {
    return Last().LeavesSamplesUnchanged();
}

void GOImageFilterChain::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    if (!mFirst)
        throw GOSimpleException(1116020);
    mFirst->SetUpstream(std::move(upstream));
}
