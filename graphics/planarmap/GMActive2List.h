#pragma once

// The snap-rounding sweep's active list: edge segments and hot-pixel sides in the order of the
// sweep position. Each key is its own node value and remembers its node.

#include "graphics/planarmap/ADTAVLTree.h"
#include "graphics/planarmap/GMSegment2.h"

#include <cstddef>

namespace GeoMapper {

struct TSweepPosition;

class TActive2List : public ADT::TAVLTree<TSegment2, TSegment2> {
public:
    explicit TActive2List(const TSweepPosition* position) : Position_(position) {}

    int32_t Compare(TSegment2* a, TSegment2* b) override;

    // Inserts the key at its place (or finds an equal one) and records the node in the key.
    TNode* Add(TSegment2* key);
    // Takes the key's node out; the key forgets it.
    void Drop(TSegment2* key);
    // The neighbours in the list, or null at either end.
    TSegment2* RightOf(const TSegment2* key) const;
    TSegment2* LeftOf(const TSegment2* key) const;
    // Puts the keys, in order, in place of the nodes strictly between `first` and `last` (no
    // `last`: to the end of the list), without comparing: the caller knows their order.
    void ReplaceRange(TNode* first, TNode* last, TSegment2* const* keys, size_t count);

private:
    const TSweepPosition* Position_;
};

} // namespace GeoMapper
