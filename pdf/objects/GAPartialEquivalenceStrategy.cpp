#include "pdf/objects/GAPartialEquivalenceStrategy.h"

GAPartialEquivalenceStrategy::GAPartialEquivalenceStrategy() : mCompareCounts(true) {}

GAPartialEquivalenceStrategy::~GAPartialEquivalenceStrategy() = default;

bool GAPartialEquivalenceStrategy::AcceptEntry(const GName& key, const GAObject& value) {
    return !IsIgnoredKey(key) && AcceptValue(value);
}

void GAPartialEquivalenceStrategy::IgnoreObject(const GAObject& object) {
    AddIgnored(object);
}

void GAPartialEquivalenceStrategy::IgnoreKey(const GName& key) {
    mIgnoredKeys.Add(key);
}
