#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"

#include <cstdint>

class GOContent;
class GOContentObject;
class GOPage;
template <typename T>
class GTable;

// The matrix that shows a page upright and at its user unit: the page's own /Rotate and
// /UserUnit.
GMatrix GetPageViewMatrix(const GOPage& page);
// The same for a rotation (degrees) and scale the caller gives. A rotation that is no multiple
// of 360 turns by minus the rotation (quarter turns exactly) and moves the lower-left corner of
// the turned media box back onto that of the media box; a scale other than 1 then scales all six
// entries.
GMatrix GetPageViewMatrix(const GOPage& page, int32_t rotation, double scale);

// The union of what the elements among the objects can show: each element's box in its own
// space cut to the bounds of its clip. Other objects, elements clipped away entirely and boxes
// unbounded on a side count for nothing; the all-zero rectangle when nothing counts.
GRectBase<double> GetVisibleBounds(const GTable<GOContentObject*>& objects);
// The same over the content's children in order.
GRectBase<double> GetVisibleBounds(const GOContent& content);
