#include "pdf/objects/GAEquivalenceStrategy.h"

GAEquivalenceStrategy::~GAEquivalenceStrategy() = default;
