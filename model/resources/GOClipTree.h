#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GOClippingObject;
class GQuad;

// Questions asked of a whole clip state: plain clipping groups (their members intersect), text
// clipping groups (their glyphs unite) and the clip paths and clip texts at the leaves.

// An outer bound of everything the tree mentions: a leaf's own box in the space (that of
// GOElement::GetBBox), and for either kind of group the union of the members' bounds, members
// with the all-zero box left out. A group without members, and none, give the all-zero box.
GRectBase<double> GetClipTreeBBox(GOClippingObject* clip, int32_t space);

// Whether the quadrilateral (in the clip's space) touches the area the tree leaves open: a text
// clipping group when any member does (none without members), a plain group when every member
// does (so one without members lets everything through), a clip text by its glyphs filled with
// the nonzero rule, a clip path by its inside under its own fill rule, neither stroked. None,
// and any other object, answer false.
bool ClipTreeOverlaps(const GQuad& quad, GOClippingObject* clip);
