#pragma once

#include "core/containers/GDict.h"
#include "pdf/objects/GAEquivalenceStrategy.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GADictImp;
class GName;

// Equality for merging the objects of a save: exact text equality of leaves, same storage kind
// on both sides, and a memo of answers for pairs of indirect file objects, so that every such
// pair is compared at most once per save, and a pair met again through a reference cycle while
// it is being compared counts as equal.
class GANativeMergeEquivStrategy : public GAEquivalenceStrategy {
public:
    // Comparisons nested deeper than this answer not equal (hostile files nest without end).
    static constexpr int32_t kMaxNesting = 512;

    GANativeMergeEquivStrategy();
    ~GANativeMergeEquivStrategy() override;

    bool CompareStrings(const GAObject& first, const GAObject& second) override;
    bool CompareStreams(const GAObject& first, const GAObject& second) override;
    bool CompareNumbers(const GAObject& first, const GAObject& second) override;
    bool CompareNulls(const GAObject& first, const GAObject& second) override;
    bool CompareNames(const GAObject& first, const GAObject& second) override;
    bool CompareDocs(const GAObject& first, const GAObject& second) override;
    bool CompareDicts(const GAObject& first, const GAObject& second) override;
    bool CompareBools(const GAObject& first, const GAObject& second) override;
    bool CompareArrays(const GAObject& first, const GAObject& second) override;

    int32_t GetMemoCount() const { return mMemo.Count(); }

private:
    enum Outcome { kEqual, kNotEqual, kCompare };
    static constexpr int32_t kAnswerNotEqual = 0;
    static constexpr int32_t kAnswerEqual = 2;

    // The ordered pair of two ids: the smaller (number bits, then generation) first.
    struct PairKey {
        uint64_t mLow;
        uint64_t mHigh;
        uint32_t Hash() const;
        bool operator==(const PairKey& other) const {
            return mLow == other.mLow && mHigh == other.mHigh;
        }
    };

    // Fills key and answers true when both objects are indirect file objects.
    static bool MemoPair(const GAObject& first, const GAObject& second, PairKey& key);
    Outcome CommonCheck(const GAObject& first, const GAObject& second);
    // Containers: the pair is entered as equal while its parts are compared.
    bool CompareContainer(const GAObject& first, const GAObject& second,
                          bool (GANativeMergeEquivStrategy::*parts)(const GAObject&,
                                                                    const GAObject&));
    bool CompareLeaf(const GAObject& first, const GAObject& second,
                     bool (*content)(const GAObject&, const GAObject&));
    // q's value for key against p's; a key p lacks fails.
    bool DictEntryMatches(GADictImp& p, const GName& key, const GAObject& value);
    bool DictParts(const GAObject& first, const GAObject& second);
    bool ArrayParts(const GAObject& first, const GAObject& second);
    bool StreamParts(const GAObject& first, const GAObject& second);

    GDict<PairKey, int32_t> mMemo;
    int32_t mNesting;
};
