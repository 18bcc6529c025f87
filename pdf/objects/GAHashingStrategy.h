#pragma once

#include <cstdint>

class GAObject;

// Hashes objects for grouping them by content. Containers lower the remaining depth while they
// hash their children and restore it afterwards; below depth 0 children are not looked at.
class GAHashingStrategy {
public:
    explicit GAHashingStrategy(int32_t depth) : mRemainingDepth(depth) {}
    virtual ~GAHashingStrategy();

    virtual uint32_t Hash(const GAObject& object) = 0;

    int32_t GetRemainingDepth() const { return mRemainingDepth; }
    void SetRemainingDepth(int32_t depth) { mRemainingDepth = depth; }

protected:
    int32_t mRemainingDepth;
};
