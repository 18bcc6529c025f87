/*
 * Passes questions and reads on to the one owned upstream stage through Upstream(), which throws
 * while there is none. A derived stage overrides just the answers its own work changes.
 */
#include "model/resources/GOImageChainingFilter.h"

#include "model/GOException.h"

GOImageChainingFilter::GOImageChainingFilter(std::unique_ptr<GOImageFilter> upstream)
    : mUpstream(std::move(upstream)) {}

// Cloning the upstream gives each copy its own chain, so no stage is owned twice.
GOImageChainingFilter::GOImageChainingFilter(const GOImageChainingFilter& other)
    : GOImageFilter(other), mUpstream(other.mUpstream ? other.mUpstream->Clone() : nullptr) {}

GOImageChainingFilter::~GOImageChainingFilter() = default;

GOImageFilter& GOImageChainingFilter::Upstream() {
    if (!mUpstream)
        throw GOSimpleException(1116020);
    return *mUpstream;
}

void GOImageChainingFilter::GetSize(std::pair<int32_t, int32_t>& size) {
    Upstream().GetSize(size);
}

int32_t GOImageChainingFilter::GetComponentCount() {
    return Upstream().GetComponentCount();
}

int32_t GOImageChainingFilter::GetBitsPerComponent() {
    return Upstream().GetBitsPerComponent();
}

GOColorSpaceResource* GOImageChainingFilter::GetColorSpace() {
    return Upstream().GetColorSpace();
}

bool GOImageChainingFilter::IsStencilMask() {
    return Upstream().IsStencilMask();
}

// SkipPixels is not forwarded: the inherited one calls this method, so a derived override also
// governs skipping.
bool GOImageChainingFilter::ReadPixels(GTable<double>& values, int32_t count) {
    return Upstream().ReadPixels(values, count);
}

void GOImageChainingFilter::Rewind() {
    Upstream().Rewind();
}

// A derived stage that alters samples in ReadPixels has to override this too, or it repeats the
// upstream's answer.
bool GOImageChainingFilter::LeavesSamplesUnchanged() {
    return Upstream().LeavesSamplesUnchanged();
}

void GOImageChainingFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    // Two nulls also match here, and releasing null does nothing.
    if (upstream.get() == mUpstream.get()) {
        // The caller handed back the stage this one owns: it must not be owned twice.
        (void)upstream.release();
        return;
    }
    mUpstream = std::move(upstream);
}

bool GOImageChainingFilter::CanFilterPalette() {
    return true;
}
