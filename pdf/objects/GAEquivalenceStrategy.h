#pragma once

class GAObject;

// Decides what equal means when two object graphs are compared. An implementation's
// IsEquivalent calls the comparison of its own kind with itself first and the other object
// second; containers recurse through the strategy.
class GAEquivalenceStrategy {
public:
    virtual ~GAEquivalenceStrategy();

    virtual bool CompareStrings(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareStreams(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareNumbers(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareNulls(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareNames(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareDocs(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareDicts(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareBools(const GAObject& first, const GAObject& second) = 0;
    virtual bool CompareArrays(const GAObject& first, const GAObject& second) = 0;
};
