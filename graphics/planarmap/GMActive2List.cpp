#include "graphics/planarmap/GMActive2List.h"

#include "graphics/planarmap/GMSweepPosition.h"

namespace GeoMapper {

int32_t TActive2List::Compare(TSegment2* a, TSegment2* b) {
    if (a == b)
        return 0;
    return Position_->CompareKeys(*a, *b);
}

TActive2List::TNode* TActive2List::Add(TSegment2* key) {
    TNode* node = Insert(key, key);
    if (node->Key_ == key)
        key->Node = node;
    return node;
}

void TActive2List::Drop(TSegment2* key) {
    if (!key->Node)
        return;
    Erase(key->Node);
    key->Node = nullptr;
}

TSegment2* TActive2List::RightOf(const TSegment2* key) const {
    if (!key || !key->Node || key->Node->Next == GetNil())
        return nullptr;
    return key->Node->Next->Key_;
}

TSegment2* TActive2List::LeftOf(const TSegment2* key) const {
    if (!key || !key->Node || key->Node->Prev == GetNil())
        return nullptr;
    return key->Node->Prev->Key_;
}

} // namespace GeoMapper
