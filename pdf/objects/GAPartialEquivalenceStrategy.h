#pragma once

#include "core/containers/GSet.h"
#include "core/text/GName.h"
#include "pdf/objects/GADefaultEquivStrategy.h"

// Structural equality that skips chosen dictionary keys and chosen objects.
class GAPartialEquivalenceStrategy : public GADefaultEquivStrategy {
public:
    GAPartialEquivalenceStrategy();
    ~GAPartialEquivalenceStrategy() override;

    bool AcceptEntry(const GName& key, const GAObject& value) override;
    bool CompareCounts() override { return mCompareCounts; }
    virtual void IgnoreObject(const GAObject& object);
    virtual void IgnoreKey(const GName& key);

    // When cleared, dictionaries may differ in their entry counts: each side's accepted keys
    // must then be present in the other.
    void SetCompareCounts(bool compare) { mCompareCounts = compare; }

protected:
    bool IsIgnoredKey(const GName& key) const { return mIgnoredKeys.Contains(key); }

private:
    GSet<GName> mIgnoredKeys;
    bool mCompareCounts;
};
