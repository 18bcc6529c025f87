/*
 * Keeps sweep segments in tree order and ties each listed key to its node, so neighbours are read
 * from node links without a search.
 */
#include "graphics/planarmap/GMActive2List.h"

#include "graphics/planarmap/GMSweepPosition.h"

namespace GeoMapper {

int32_t TActive2List::Compare(TSegment2* a, TSegment2* b) {
    // A key equals itself whatever the sweep position says.
    if (a == b)
        return 0;
    return Position_->CompareKeys(*a, *b);
}

TActive2List::TNode* TActive2List::Add(TSegment2* key) {
    TNode* node = Insert(key, key);
    // If an equal key already holds the place, the returned node is that key's and key->Node stays
    // as it was.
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

void TActive2List::ReplaceRange(TNode* first, TNode* last, TSegment2* const* keys, size_t count) {
    TNode* end = last ? last : GetNil();
    // A null `first` starts at the head of the list.
    TNode* node = first ? first->Next : First();
    size_t k = 0;
    // Existing nodes are rekeyed first: two nodes and three keys give two overwrites and one
    // insertion, three nodes and one key give one overwrite and two erasures.
    while (node != end && node != GetNil() && k < count) {
        if (node->Key_)
            node->Key_->Node = nullptr;
        node->Key_ = keys[k];
        node->Value_ = keys[k];
        keys[k]->Node = node;
        ++k;
        node = node->Next;
    }
    while (node != end && node != GetNil()) {
        TNode* next = node->Next;
        if (node->Key_)
            node->Key_->Node = nullptr;
        Erase(node);
        node = next;
    }
    // Inserting each key before the same `end` keeps their given order.
    for (; k < count; ++k)
        keys[k]->Node = InsertBefore(end, keys[k], keys[k]);
}

} // namespace GeoMapper
