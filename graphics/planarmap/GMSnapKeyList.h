#pragma once

// The keys an event of the snap sweep hands on to its handler, in the order they were filed.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace GeoMapper {

struct TSegment2;

// A vector's reading steps over the keys, and an append whose step with room left is inline: the
// queue files one or two keys for nearly every event it gives up, and a vector's append is
// called out of line there. The first few keys live inline.
class TSnapKeyList {
public:
    TSnapKeyList() = default;
    TSnapKeyList(const TSnapKeyList&) = delete;
    TSnapKeyList& operator=(const TSnapKeyList&) = delete;

    size_t size() const { return Size_; }
    bool empty() const { return Size_ == 0; }
    TSegment2* operator[](size_t i) const { return Items_[i]; }
    TSegment2* front() const { return Items_[0]; }
    TSegment2* back() const { return Items_[Size_ - 1]; }
    TSegment2* const* begin() const { return Items_; }
    TSegment2* const* end() const { return Items_ + Size_; }

    void clear() { Size_ = 0; }
    // clear and push_back(key) in one: the list always has room for one key.
    void reset(TSegment2* key) {
        Items_[0] = key;
        Size_ = 1;
    }
    // Forced inline: the sweep's units are past the growth at which the compiler stops inlining.
    [[gnu::always_inline]] void push_back(TSegment2* key) {
        if (Size_ == Capacity_)
            Grow();
        Items_[Size_++] = key;
    }

    std::vector<TSegment2*> ToVector() const { return std::vector<TSegment2*>(begin(), end()); }
    bool operator==(const std::vector<TSegment2*>& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    static constexpr size_t kInline = 8;
    TSegment2* Inline_[kInline] = {};
    std::vector<TSegment2*> More_;
    TSegment2** Items_ = Inline_;
    size_t Size_ = 0;
    size_t Capacity_ = kInline;

    // Twice the room, the keys kept.
    [[gnu::noinline]] void Grow() {
        std::vector<TSegment2*> more(Capacity_ * 2);
        std::copy(begin(), end(), more.begin());
        More_.swap(more);
        Items_ = More_.data();
        Capacity_ = More_.size();
    }
};

} // namespace GeoMapper
