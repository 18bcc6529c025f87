#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace GeoMapper {

// A vector whose first element lives inline: the common case of one entry allocates nothing.
template <typename T>
class TInlineVector {
public:
    uint32_t Size() const { return Size_; }
    bool Empty() const { return Size_ == 0; }

    T& operator[](uint32_t i) { return i == 0 ? First_ : More_[i - 1]; }
    const T& operator[](uint32_t i) const { return i == 0 ? First_ : More_[i - 1]; }

    void PushBack(const T& value) {
        if (Size_ == UINT32_MAX)
            throw std::length_error("inline vector is full");
        if (Size_ == 0)
            First_ = value;
        else
            More_.push_back(value);
        ++Size_;
    }

    // Removes element i; the later ones move down one place.
    void Erase(uint32_t i) {
        if (i == 0 && Size_ > 1) {
            First_ = More_.front();
            More_.erase(More_.begin());
        } else if (i > 0) {
            More_.erase(More_.begin() + (i - 1));
        }
        --Size_;
    }

    // Keeps the first `size` elements.
    void Truncate(uint32_t size) {
        if (size >= Size_)
            return;
        if (size == 0)
            More_.clear();
        else
            More_.resize(size - 1);
        Size_ = size;
    }

    void Clear() {
        More_.clear();
        Size_ = 0;
    }

    // True while no heap storage is held.
    bool IsInline() const { return More_.capacity() == 0; }

private:
    T First_{};
    std::vector<T> More_;
    uint32_t Size_ = 0;
};

} // namespace GeoMapper
