#pragma once

#include "core/containers/GDict.h"
#include "pdf/objects/GAEquivalenceStrategy.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GBuffer;
class GName;

// Exact structural equality. Containers, streams and documents remember the pairs compared,
// symmetric in their two objects, so that shared and cyclic graphs compare in bounded time and
// later questions reuse earlier answers.
class GADefaultEquivStrategy : public GAEquivalenceStrategy {
public:
    // Comparisons nested deeper than this answer unequal instead of exhausting the stack on
    // a long chain of objects.
    static constexpr int32_t kMaxNesting = 512;

    GADefaultEquivStrategy();
    ~GADefaultEquivStrategy() override;

    bool CompareStrings(const GAObject& first, const GAObject& second) override;
    bool CompareStreams(const GAObject& first, const GAObject& second) override;
    bool CompareNumbers(const GAObject& first, const GAObject& second) override;
    bool CompareNulls(const GAObject& first, const GAObject& second) override;
    bool CompareNames(const GAObject& first, const GAObject& second) override;
    bool CompareDocs(const GAObject& first, const GAObject& second) override;
    bool CompareDicts(const GAObject& first, const GAObject& second) override;
    bool CompareBools(const GAObject& first, const GAObject& second) override;
    bool CompareArrays(const GAObject& first, const GAObject& second) override;

    // The path of the current comparison, for explaining a failed one; empty here.
    virtual void GetPath(GBuffer& out);
    // Starts a new question: the next comparison is the top level again.
    virtual void Reset();
    virtual bool AcceptEntry(const GName& key, const GAObject& value);
    virtual bool AcceptValue(const GAObject& value);
    // Whether dictionaries must have equal entry counts.
    virtual bool CompareCounts();
    virtual void PushKey(const GName& key);
    virtual void PopKey();
    virtual void PushIndex(int32_t index);
    virtual void PopIndex();

    // When set, objects of different storage kinds are unequal.
    void SetCompareStorage(bool compare) { mCompareStorage = compare; }
    // The pair of the comparison that ran last.
    const GAObject& GetLastFirst() const { return mLastFirst; }
    const GAObject& GetLastSecond() const { return mLastSecond; }

protected:
    // The common start of the container comparisons: answers through result when the pair is
    // settled (known, the same object, or of another kind); false when contents must be
    // compared.
    bool Settle(const GAObject& first, const GAObject& second, int32_t type, bool& result);
    // Records the pair's answer and returns it.
    bool Answer(const GAObject& first, const GAObject& second, bool equal);
    // The common start of the leaf comparisons: settles the same object and a wrong kind.
    bool SettleLeaf(const GAObject& first, const GAObject& second, int32_t type, bool& result);
    // The known answer for a pair, when there is one.
    const bool* FindPair(const GAObject& first, const GAObject& second) const;
    void RecordLast(const GAObject& first, const GAObject& second);
    // Entry-by-entry comparison of two dictionaries, the counts already checked.
    bool CompareDictEntries(const GAObject& first, const GAObject& second);
    bool IsIgnored(const GAObject& value) const;
    void AddIgnored(const GAObject& value);
    void RemoveIgnored(const GAObject& value);

    // Counts nested container comparisons; see kMaxNesting.
    class Nesting {
    public:
        explicit Nesting(GADefaultEquivStrategy& strategy) : mStrategy(strategy) {
            ++mStrategy.mNesting;
        }
        ~Nesting() { --mStrategy.mNesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool TooDeep() const { return mStrategy.mNesting > kMaxNesting; }

    private:
        GADefaultEquivStrategy& mStrategy;
    };

    bool mCompareStorage;
    bool mTopLevel;

private:
    struct Pair {
        GAObject mLow;
        GAObject mHigh;

        Pair(const GAObject& a, const GAObject& b);
        uint32_t Hash() const;
        bool operator==(const Pair& other) const {
            return mLow.GetImp() == other.mLow.GetImp() && mHigh.GetImp() == other.mHigh.GetImp();
        }
    };

    GDict<GAObjectImp*, GAObject> mIgnored;
    GDict<Pair, bool> mPairs;
    GAObject mLastFirst;
    GAObject mLastSecond;
    int32_t mNesting;
};
