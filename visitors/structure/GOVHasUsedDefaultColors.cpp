#include "visitors/structure/GOVHasUsedDefaultColors.h"

#include "model/GOObjectKindSet.h"

GOVHasUsedDefaultColors::GOVHasUsedDefaultColors() : mFound(0), mCount(0) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVHasUsedDefaultColors::~GOVHasUsedDefaultColors() = default;
