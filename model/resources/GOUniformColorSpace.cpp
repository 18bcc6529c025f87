/*
 * Answers the questions common to plain-component spaces: the kind set is the base's plus kKind,
 * and the space is its own base.
 */
#include "model/resources/GOUniformColorSpace.h"

#include "model/GOObjectKindSet.h"

const GOObjectKindSet& GOUniformColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOColorSpaceResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

bool GOUniformColorSpace::IsUniform() const {
    return true;
}

GOColorSpaceResource* GOUniformColorSpace::GetBaseSpace() {
    return this;
}
