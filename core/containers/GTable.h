#pragma once

#include "core/containers/GTableBase.h"
#include "core/containers/GTableIterator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

// The growable array. Storage comes from the pool and doubles when full (at least 2 slots).
// Iterators registered with the table (GTableIterator) are adjusted by every insertion and
// removal and detached when the table dies.
//
// Elements are relocated bitwise when the storage grows and when elements shift: T must be
// trivially relocatable, i.e. an object must stay valid when its bytes are moved elsewhere and
// the old bytes are forgotten. Numbers, bools, pointers, GBuffer, GSharedObject and plain
// records are; a type that points into itself (libstdc++'s std::string, for one) is not.
//
// Indexes are not checked: callers pass 0 <= index <= count to insert and 0 <= index < count to
// read or remove.
template <typename T>
class GTable : public GTableBase {
public:
    GTable() = default;
    GTable(const GTable& other) : GTableBase() {
        if (other.mCount > 0) {
            ReserveSlots(other.mCount, sizeof(T));
            AppendCopies(other.Elements(), other.mCount);
        }
    }
    GTable(const T* values, int32_t n) : GTableBase() {
        if (n > 0) {
            ReserveSlots(n, sizeof(T));
            AppendCopies(values, n);
        }
    }
    GTable(std::initializer_list<T> values) : GTable(values.begin(), int32_t(values.size())) {}
    ~GTable() {
        RemoveAll();
        FreeStorage(sizeof(T));
    }

    GTable& operator=(const GTable& other) {
        if (this != &other) {
            RemoveAll();
            ReserveSlots(other.mCount, sizeof(T));
            AppendCopies(other.Elements(), other.mCount);
        }
        return *this;
    }

    void Reserve(int32_t n) { ReserveSlots(n, sizeof(T)); }

    // Makes the count n: trailing elements are removed, new ones are zero-filled. A capacity
    // below n becomes exactly n. Registered iterators are adjusted as for any insertion or
    // removal.
    void Resize(int32_t n) {
        if (n < 0)
            n = 0;
        if constexpr (std::is_trivially_destructible<T>::value) {
            if (mCount > n) {
                const int32_t old = mCount;
                mCount = n;
                AdjustForRemove(n, old - n);
            }
        } else {
            while (mCount > n)
                RemoveAt(mCount - 1);
        }
        if (mCount == n)
            return;
        ReserveSlots(n, sizeof(T));
        if constexpr (std::is_trivially_copyable<T>::value) {
            // The new tail is zeroed in one step: planes of millions of values are not grown
            // value by value.
            const int32_t old = mCount;
            std::memset(static_cast<void*>(Elements() + old), 0, size_t(n - old) * sizeof(T));
            mCount = n;
            AdjustForInsert(old, n - old);
        } else {
            const T value{};
            while (mCount < n)
                InsertAt(mCount, value);
        }
    }

    // The value is copied before the storage may move, so it may be an element of this table.
    T& InsertAt(int32_t index, const T& value) {
        alignas(T) unsigned char buffer[sizeof(T)];
        T* copy = ::new (static_cast<void*>(buffer)) T(value);
        if constexpr (std::is_trivially_destructible<T>::value) {
            return *static_cast<T*>(InsertRelocated(index, copy, sizeof(T)));
        } else {
            try {
                return *static_cast<T*>(InsertRelocated(index, copy, sizeof(T)));
            } catch (...) {
                copy->~T();
                throw;
            }
        }
    }
    T& Append(const T& value) { return InsertAt(mCount, value); }

    // Grows at most once when no iteration runs; with iterators registered every value goes
    // through InsertAt so that each insertion adjusts them. The values may lie in this table.
    void AppendArray(const T* values, int32_t n) {
        if (n <= 0)
            return;
        const int32_t source = IndexInStorage(values);
        if (!mIterators) {
            ReserveForAppend(n, sizeof(T));
            AppendCopies(source >= 0 ? Elements() + source : values, n);
            return;
        }
        for (int32_t i = 0; i < n; ++i)
            InsertAt(mCount, source >= 0 ? Elements()[source + i] : values[i]);
    }

    void RemoveAt(int32_t index) {
        if constexpr (std::is_trivially_destructible<T>::value) {
            RemoveRelocated(index, nullptr, sizeof(T));
        } else {
            // Out of the table before its destructor runs, which may look at the table.
            alignas(T) unsigned char buffer[sizeof(T)];
            RemoveRelocated(index, buffer, sizeof(T));
            std::launder(reinterpret_cast<T*>(buffer))->~T();
        }
    }
    void RemoveLast() {
        if (mCount > 0)
            RemoveAt(mCount - 1);
    }

    // Destroys every element, last first; keeps the storage and leaves the iterators alone
    // (their next step ends).
    void RemoveAll() {
        while (mCount > 0) {
            --mCount;
            Elements()[mCount].~T();
        }
    }

    // For a table of owned pointers: deletes every object, last first. Each slot leaves the
    // table before its object is deleted, so a destructor that changes the table sees a
    // consistent table and can neither find the dying object nor make us remove a wrong slot.
    void DeleteAll() {
        static_assert(std::is_pointer<T>::value, "DeleteAll needs a table of owned pointers");
        while (mCount > 0) {
            T object = Elements()[mCount - 1];
            RemoveAt(mCount - 1);
            delete object;
        }
    }

    // A running iteration's current element is checked first, so that removing the element
    // being visited costs no search; with duplicates that may not be the first occurrence.
    int32_t IndexOf(const T& value) const {
        for (const GTableIterator* it = mIterators; it; it = it->mNext) {
            if (it->mState == GTableIterator::kLive && it->mIndex >= 0 && it->mIndex < mCount &&
                Elements()[it->mIndex] == value)
                return it->mIndex;
        }
        for (int32_t i = 0; i < mCount; ++i) {
            if (Elements()[i] == value)
                return i;
        }
        return -1;
    }

    T& operator[](int32_t index) { return Elements()[index]; }
    const T& operator[](int32_t index) const { return Elements()[index]; }
    T* GetElements() { return Elements(); }
    const T* GetElements() const { return Elements(); }

    // The elements with the separator between them. Defined for the string types only
    // (core/text/GBufferUtilities.h, core/text/GTextOperations.h).
    void Join(const T& separator, T& out) const;

private:
    T* Elements() { return static_cast<T*>(mElements); }
    const T* Elements() const { return static_cast<const T*>(mElements); }

    // Index of `values` in the live elements, or -1 when it points elsewhere.
    int32_t IndexInStorage(const T* values) const {
        const uintptr_t first = reinterpret_cast<uintptr_t>(mElements);
        const uintptr_t address = reinterpret_cast<uintptr_t>(values);
        if (address < first || address >= first + static_cast<size_t>(mCount) * sizeof(T))
            return -1;
        return static_cast<int32_t>((address - first) / sizeof(T));
    }

    // Copies into reserved slots; count grows with each, so a throwing copy leaves a whole table.
    void AppendCopies(const T* values, int32_t n) {
        if constexpr (std::is_trivially_copyable<T>::value) {
            // A copy cannot throw: one block move.
            if (n > 0)
                std::memcpy(static_cast<void*>(Elements() + mCount), values, size_t(n) * sizeof(T));
            mCount += n > 0 ? n : 0;
            return;
        }
        for (int32_t i = 0; i < n; ++i) {
            ::new (static_cast<void*>(Elements() + mCount)) T(values[i]);
            ++mCount;
        }
    }
};
