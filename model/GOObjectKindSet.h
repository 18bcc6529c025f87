#pragma once

#include <cstdint>
#include <vector>

// A set of model object kinds: kind k (1..96) is bit (k - 1) % 32 of word (k - 1) / 32. Visitor
// settings store kind codes, so the codes and their bits never change.
class GOObjectKindSet {
public:
    static constexpr int32_t kWordCount = 3;
    // Codes 1..81 name kinds; 82..91 name the unions below.
    static constexpr int32_t kLastKind = 81;
    static constexpr int32_t kAllKinds = 82;
    static constexpr int32_t kAllContents = 83;
    static constexpr int32_t kPageAndFormContents = 84;
    static constexpr int32_t kNestedContents = 85;
    static constexpr int32_t kAllResources = 86;
    static constexpr int32_t kAllColorSpaces = 87;
    static constexpr int32_t kAllContentObjects = 88;
    static constexpr int32_t kPaintingElements = 89;
    static constexpr int32_t kPaintingElementsToo = 90;
    static constexpr int32_t kAllClippingObjects = 91;

    constexpr GOObjectKindSet() = default;
    // 0 gives the empty set, 1..81 one kind, 82..91 a union. A code without a bit of its own
    // (negative, or above 96, as a damaged setting may hold) gives the empty set.
    constexpr explicit GOObjectKindSet(int32_t code) { Build(code); }

    constexpr GOObjectKindSet& operator|=(const GOObjectKindSet& other) {
        for (int32_t i = 0; i < kWordCount; ++i)
            mWords[i] |= other.mWords[i];
        return *this;
    }
    friend constexpr GOObjectKindSet operator|(GOObjectKindSet a, const GOObjectKindSet& b) {
        return a |= b;
    }
    // Takes the other set's kinds out of this one.
    constexpr GOObjectKindSet& Remove(const GOObjectKindSet& other) {
        for (int32_t i = 0; i < kWordCount; ++i)
            mWords[i] &= ~other.mWords[i];
        return *this;
    }
    constexpr bool operator==(const GOObjectKindSet& other) const {
        return mWords[0] == other.mWords[0] && mWords[1] == other.mWords[1] &&
               mWords[2] == other.mWords[2];
    }
    constexpr bool operator!=(const GOObjectKindSet& other) const { return !(*this == other); }

    constexpr bool Intersects(const GOObjectKindSet& other) const {
        return (mWords[0] & other.mWords[0]) != 0 || (mWords[1] & other.mWords[1]) != 0 ||
               (mWords[2] & other.mWords[2]) != 0;
    }

    // Appends the member kinds 1..81 in ascending order; the bits that only the union of all
    // kinds sets are not kinds and are left out.
    void GetKinds(std::vector<int32_t>& kinds) const;

    // Rebuilds a set from a list of codes as GetKinds writes it.
    static GOObjectKindSet FromKinds(const std::vector<int32_t>& kinds);

    constexpr uint32_t GetWord(int32_t index) const { return mWords[index]; }

private:
    constexpr void AddKind(int32_t kind) {
        if (kind >= 1 && kind <= kWordCount * 32)
            mWords[(kind - 1) / 32] |= uint32_t{1} << ((kind - 1) % 32);
    }
    constexpr void AddRange(int32_t first, int32_t last) {
        for (int32_t kind = first; kind <= last; ++kind)
            AddKind(kind);
    }
    constexpr void Build(int32_t code) {
        switch (code) {
        case kAllKinds:
            for (int32_t i = 0; i < kWordCount; ++i)
                mWords[i] = 0xFFFFFFFFu;
            break;
        case kAllContents:
            AddRange(5, 10);
            AddKind(81);
            break;
        case kPageAndFormContents:
            AddRange(6, 7);
            break;
        case kNestedContents:
            AddRange(8, 10);
            break;
        case kAllResources:
            Build(kAllColorSpaces);
            AddRange(31, 46);
            break;
        case kAllColorSpaces:
            AddKind(32);
            AddRange(55, 69);
            AddRange(72, 74);
            break;
        case kAllContentObjects:
            AddRange(12, 30);
            AddKind(47);
            AddKind(54);
            break;
        case kPaintingElements:
        case kPaintingElementsToo:
            for (int32_t kind : {15, 17, 18, 19, 21, 23, 25, 27, 28, 29, 30})
                AddKind(kind);
            break;
        case kAllClippingObjects:
            for (int32_t kind : {22, 26, 47, 48, 49})
                AddKind(kind);
            break;
        default:
            AddKind(code);
            break;
        }
    }

    uint32_t mWords[kWordCount] = {0, 0, 0};
};
