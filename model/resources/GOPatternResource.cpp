/*
 * Answers the kind and equality questions of patterns; equality tests identity first, which spares
 * the call to IsEquivalent.
 */
#include "model/resources/GOPatternResource.h"

#include "model/GOObjectKindSet.h"

const GOObjectKindSet& GOPatternResource::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOColorSpaceResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

bool GOPatternResource::IsEqual(const GOColorSpaceResource& other) const {
    return &other == this || IsEquivalent(other);
}
