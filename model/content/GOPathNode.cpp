/*
 * Packs a node's kind and closing flag into one word, so setting either keeps the other's bits.
 * The anchor and control queries are mask tests on that same word.
 */
#include "model/content/GOPathNode.h"

namespace {
constexpr uint32_t kPathNodeKindBits = 0x3F;
} // namespace

GOPathNode::GOPathNode(int32_t kind, const GPointBase<double>& point, bool closing)
    : mPoint(point),
      mKind((uint32_t(kind) & kPathNodeKindBits) | (closing ? uint32_t(kClosing) : 0u)) {}

void GOPathNode::SetKind(int32_t kind) {
    // Bits of the argument above the low six are dropped: SetKind(0x44) stores kind 4 and leaves
    // the flag as it was.
    mKind = (mKind & uint32_t(kClosing)) | (uint32_t(kind) & kPathNodeKindBits);
}

int32_t GOPathNode::GetKind() const {
    return int32_t(mKind & kPathNodeKindBits);
}

void GOPathNode::SetPoint(const GPointBase<double>& point) {
    mPoint = point;
}

void GOPathNode::GetPoint(GPointBase<double>& point) const {
    point = mPoint;
}

const GPointBase<double>& GOPathNode::Point() const {
    return mPoint;
}

GPointBase<double>& GOPathNode::Point() {
    return mPoint;
}

void GOPathNode::SetClosing(bool closing) {
    if (closing)
        mKind |= uint32_t(kClosing);
    else
        mKind &= ~uint32_t(kClosing);
}

bool GOPathNode::IsClosing() const {
    return (mKind & uint32_t(kClosing)) != 0;
}

bool GOPathNode::IsAnchor() const {
    // 0x1F covers kinds 1 to 16, so a control point (32) and an unset kind (0) both answer false.
    return (mKind & 0x1F) != 0;
}

bool GOPathNode::HasLeadingControl() const {
    return (mKind & 0x0C) != 0;
}

bool GOPathNode::HasTrailingControl() const {
    return (mKind & 0x14) != 0;
}
