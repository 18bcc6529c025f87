#pragma once

#include <cstddef>
#include <unordered_set>

namespace GeoMapper {

// A set of records by address that takes nothing from the heap while it holds few: the members
// in an array searched in turn until it is full, then all of them in a hash set, which alone is
// asked from then on. A map's finished regions are mostly a handful.
class TFewRecords {
public:
    static constexpr size_t kFew = 16;

    bool Contains(const void* record) const {
        if (Spilled_)
            return Many_.count(record) != 0;
        for (size_t i = 0; i < Count_; ++i)
            if (Few_[i] == record)
                return true;
        return false;
    }
    // False when the record was in already.
    bool Insert(const void* record) {
        if (!Spilled_) {
            for (size_t i = 0; i < Count_; ++i)
                if (Few_[i] == record)
                    return false;
            if (Count_ < kFew) {
                Few_[Count_++] = record;
                return true;
            }
            Many_.insert(Few_, Few_ + Count_);
            Spilled_ = true;
        }
        return Many_.insert(record).second;
    }

private:
    const void* Few_[kFew];
    size_t Count_ = 0;
    bool Spilled_ = false;
    std::unordered_set<const void*> Many_;
};

} // namespace GeoMapper
