/*
 * Manages what one side of a colour conversion holds: a private clone of its colour space, its
 * component values and an auxiliary record that is either owned or borrowed. The ownership flag
 * decides whether the record is deleted when it is replaced or the object ends.
 */
#include "graphics/colour/GCObjectInfo.h"

#include "graphics/colour/GCColorSpace.h"

#include <algorithm>

GCObjectInfo::GCObjectInfo(int32_t objectClass, const GTable<double>& components,
                           const GCColorSpace& space, const GSharedObject<GCICCProfile>& profile)
    : mObjectClass(objectClass), mComponents(components), mOwnsAuxiliary(false),
      mAuxiliary(nullptr), mSpace(space.Clone()), mProfile(profile), mDepth(8) {}

GCObjectInfo::GCObjectInfo(int32_t objectClass, const GCColorSpace& space,
                           const GSharedObject<GCICCProfile>& profile)
    : GCObjectInfo(objectClass, GTable<double>(), space, profile) {}

GCObjectInfo::GCObjectInfo(const GCObjectInfo& other)
    : mObjectClass(other.mObjectClass), mComponents(other.mComponents), mOwnsAuxiliary(false),
      mAuxiliary(nullptr), mSpace(other.mSpace->Clone()), mProfile(other.mProfile),
      mDepth(other.mDepth) {
    // The copy gets its own record even when the other object only borrows one, so it does not
    // depend on that record's lifetime.
    if (other.mAuxiliary) {
        mAuxiliary = new GCAuxiliaryRecord(*other.mAuxiliary);
        mOwnsAuxiliary = true;
    }
}

GCObjectInfo::~GCObjectInfo() {
    delete mSpace;
    if (mOwnsAuxiliary)
        delete mAuxiliary;
}

void GCObjectInfo::SetColorSpace(const GCColorSpace& space) {
    // Cloning comes before the delete because space may be the very object that GetColorSpace
    // returned.
    GCColorSpace* clone = space.Clone();
    delete mSpace;
    mSpace = clone;
}

void GCObjectInfo::SetAuxiliary(GCAuxiliaryHolder& holder) {
    if (holder.mRecord == mAuxiliary) {
        // Handing back the record already held must not turn an owned record into a leak.
        mOwnsAuxiliary = mOwnsAuxiliary || holder.mOwns;
    } else {
        if (mOwnsAuxiliary)
            delete mAuxiliary;
        mAuxiliary = holder.mRecord;
        mOwnsAuxiliary = holder.mOwns;
    }
    // The holder still points at the record but no longer owns it, so using the holder again only
    // lends the record.
    holder.mOwns = false;
}

void GCObjectInfo::SetComponents(const GTable<double>& components) {
    if (&components != &mComponents)
        mComponents = components;
}

void GCObjectInfo::ClampComponents() {
    const GTable<double>& ranges = mSpace->GetRanges();
    // The ranges are pairs of minimum and maximum, one pair per component. With three components,
    // value 4 belongs to component 1 and is clamped between ranges[2] and ranges[3]. Without
    // ranges, n is 0 and the remainder below would divide by zero.
    const int32_t n = ranges.GetCount() / 2;
    if (n == 0)
        return;
    // Value by value, so that a table that ends inside a colour is never overrun.
    for (int32_t i = 0; i < mComponents.GetCount(); ++i) {
        const int32_t k = i % n;
        mComponents[i] = std::max(ranges[2 * k], std::min(ranges[2 * k + 1], mComponents[i]));
    }
}

GCSourceObjectInfo::GCSourceObjectInfo(int32_t objectClass, const GTable<double>& components,
                                       const GCColorSpace& space,
                                       const GSharedObject<GCICCProfile>& profile)
    : GCObjectInfo(objectClass, components, space, profile) {}

GCSourceObjectInfo::GCSourceObjectInfo(int32_t objectClass, const GCColorSpace& space,
                                       const GSharedObject<GCICCProfile>& profile)
    : GCObjectInfo(objectClass, space, profile) {}

GCSourceObjectInfo::~GCSourceObjectInfo() = default;
