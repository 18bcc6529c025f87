/*
 * Turns a kind set into an ascending list of codes and back; a union code in the list adds its
 * whole union.
 */
#include "model/GOObjectKindSet.h"

void GOObjectKindSet::GetKinds(std::vector<int32_t>& kinds) const {
    for (int32_t kind = 1; kind <= kLastKind; ++kind)
        if (mWords[(kind - 1) / 32] & (uint32_t{1} << ((kind - 1) % 32)))
            kinds.push_back(kind);
}

GOObjectKindSet GOObjectKindSet::FromKinds(const std::vector<int32_t>& kinds) {
    GOObjectKindSet set;
    for (int32_t kind : kinds)
        set |= GOObjectKindSet(kind);
    return set;
}
