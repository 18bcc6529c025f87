#pragma once

#include "pdf/objects/GADBGPartialEquivStrategy.h"

#include <cstdint>

class GInStream;

// Equality with tolerances, for telling whether two renditions of content are the same: numbers
// nearly equal, content streams token by token with relative number tolerance, image samples
// within a per-sample difference, and optionally dictionaries matched by value instead of key.
class GAFuzzyEquivStrategy : public GADBGPartialEquivStrategy {
public:
    GAFuzzyEquivStrategy();
    ~GAFuzzyEquivStrategy() override;

    bool CompareStreams(const GAObject& first, const GAObject& second) override;
    bool CompareNumbers(const GAObject& first, const GAObject& second) override;
    bool CompareDicts(const GAObject& first, const GAObject& second) override;
    bool AcceptEntry(const GName& key, const GAObject& value) override;

    void SetRelTolerance(double tolerance) { mRelTolerance = tolerance; }
    void SetSampleTolerance(int32_t tolerance) { mSampleTolerance = tolerance; }
    void SetMatchNames(bool match) { mMatchNames = match; }
    void SetComparePageContents(bool compare) { mComparePageContents = compare; }
    void SetIgnoreWhitespace(bool ignore) { mIgnoreWhitespace = ignore; }

    // Token-by-token comparison of two content streams under the current settings; takes both
    // streams over.
    bool CompareContents(GInStream* first, GInStream* second);

private:
    bool CompareImageData(GInStream* first, GInStream* second, int32_t bitsPerComponent);
    // Some accepted value of the dictionary, other than a skipped key, is equivalent to value.
    bool HasEquivalentValue(const GAObject& dict, const GAObject& value, bool skipContents);
    bool MatchValues(const GAObject& from, const GAObject& to, bool skipContents);

    double mRelTolerance;
    int32_t mSampleTolerance;
    bool mInStreamDict;
    bool mMatchNames;
    bool mComparePageContents;
    bool mIgnoreWhitespace;
};
