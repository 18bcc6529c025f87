/*
 * Keeps a sub-path as a table of editable nodes next to the segment record held by its base class,
 * and holds the two in step. Drawing calls go to the base first and are then mirrored as nodes;
 * node edits change the table and then rewrite the whole record through Update. A curve is stored
 * as first control, end anchor, second control, so the second control comes after the anchor it
 * leads into. Editing methods that insert or remove nodes work from the highest index down or mark
 * first and remove last, because each insertion or removal shifts the nodes behind it.
 */
#include "model/content/GOSubPathEditable.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using EditPoint = GPointBase<double>;

// Treats the point as a row vector, with mE and mF as the translation: a matrix of 2, 0, 0, 2, 5,
// 0 takes (3, 4) to (11, 8).
EditPoint MapEditPoint(const GMatrix& m, const EditPoint& p) {
    return EditPoint(m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF);
}

// The parameter is not clamped: 0 gives the first point, and values outside 0 to 1 extrapolate
// along the same line.
EditPoint EditLerp(const EditPoint& from, const EditPoint& to, double t) {
    return EditPoint(from.mX + (to.mX - from.mX) * t, from.mY + (to.mY - from.mY) * t);
}

// Stays squared so that callers can divide two lengths first and take a single root of the ratio.
// Very large coordinates can overflow to infinity, which callers have to test for.
double EditSquaredLength(double x, double y) {
    return x * x + y * y;
}

// Replaces the node's user flags instead of adding to them, so bits set earlier do not survive.
void TakeUserFlags(GOPathNode& node, uint32_t flags) {
    node.ClearUserFlags(~0u);
    node.SetUserFlags(flags);
}

} // namespace

// The nodes are derived from the copied segments. When ReadNodes reports that it stopped early or
// had to replace a segment that had no starting point, the segments are written again from the
// nodes, so both forms describe the same path from the start.
GOSubPathEditable::GOSubPathEditable(const GOSubPath& subPath) : GOSubPath(subPath) {
    if (!ReadNodes())
        WriteSegments();
}

// Nodes and segments are both copied from an object that already holds them, so nothing is read
// again, and node state that the segments cannot express, such as user flags, comes along.
GOSubPathEditable::GOSubPathEditable(const GOSubPathEditable& other, GOCloneStrategy& strategy)
    : GOSubPath(other, strategy), mNodes(other.mNodes) {}

GOSubPathEditable::~GOSubPathEditable() = default;

const GOObjectKindSet& GOSubPathEditable::GetKindSet() const {
    static const GOObjectKindSet kinds = GOSubPath::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOSubPathEditable::Clone(GOCloneStrategy& strategy) const {
    return std::unique_ptr<GOObject>(new GOSubPathEditable(*this, strategy));
}

// Control points are left out, so a sub-path of one move and one full curve counts 2 although it
// has four nodes.
int32_t GOSubPathEditable::CountAnchors() const {
    int32_t count = 0;
    for (int32_t i = 0; i < mNodes.GetCount(); ++i)
        count += mNodes[i].IsAnchor() ? 1 : 0;
    return count;
}

// The base call extends the segments and the appended nodes say the same thing, so no Update is
// needed. The order first control, end, second control is what WriteSegments, SplitSegment and the
// tangent code rely on.
void GOSubPathEditable::CurveTo(const EditPoint& c1, const EditPoint& c2, const EditPoint& end) {
    GOSubPath::CurveTo(c1, c2, end);
    const int32_t first = mNodes.GetCount();
    mNodes.Append(GOPathNode(GOPathNode::kControl, c1, false));
    mNodes.Append(GOPathNode(GOPathNode::kCurve, end, false));
    mNodes.Append(GOPathNode(GOPathNode::kControl, c2, false));
    MarkAddedFrom(first);
}

// This form has no first control, as the curve leaves its start point directly; the one control
// belongs after the anchor.
void GOSubPathEditable::CurveToV(const EditPoint& c2, const EditPoint& end) {
    GOSubPath::CurveToV(c2, end);
    const int32_t first = mNodes.GetCount();
    mNodes.Append(GOPathNode(GOPathNode::kCurveV, end, false));
    mNodes.Append(GOPathNode(GOPathNode::kControl, c2, false));
    MarkAddedFrom(first);
}

// Here the second control coincides with the end point, so only the control before the anchor is
// stored.
void GOSubPathEditable::CurveToY(const EditPoint& c1, const EditPoint& end) {
    GOSubPath::CurveToY(c1, end);
    const int32_t first = mNodes.GetCount();
    mNodes.Append(GOPathNode(GOPathNode::kControl, c1, false));
    mNodes.Append(GOPathNode(GOPathNode::kCurveY, end, false));
    MarkAddedFrom(first);
}

void GOSubPathEditable::LineTo(const EditPoint& point) {
    GOSubPath::LineTo(point);
    const int32_t first = mNodes.GetCount();
    mNodes.Append(GOPathNode(GOPathNode::kLine, point, false));
    MarkAddedFrom(first);
}

// Starts over: earlier nodes are dropped, and the move becomes the sole node and the one flagged
// as added.
void GOSubPathEditable::SetMoveTo(const EditPoint& point) {
    GOSubPath::SetMoveTo(point);
    mNodes.RemoveAll();
    mNodes.Append(GOPathNode(GOPathNode::kMove, point, false));
    MarkAddedFrom(0);
}

void GOSubPathEditable::SetRect(const GRectBase<double>& rect) {
    GOSubPath::SetRect(rect);
    // The corners as the rectangle record gives them back, so that the nodes read the same
    // numbers the segments hold: the far corner is the corner plus the stored size.
    ReadNodes();
}

void GOSubPathEditable::SetRect(const EditPoint& corner, const EditPoint& size) {
    GOSubPath::SetRect(corner, size);
    ReadNodes();
}

// Closing is a flag on the last anchor, not a node of its own. With no anchor there is nothing to
// close, and the base is left untouched too.
void GOSubPathEditable::ClosePath() {
    const int32_t last = LastAnchor();
    if (last < 0)
        return;
    mNodes[last].SetClosing(true);
    GOSubPath::ClosePath();
}

// The answer comes from the nodes, so a closing flag changed through GetNode shows here before
// Update has carried it into the segments.
bool GOSubPathEditable::IsClosed() const {
    const int32_t last = LastAnchor();
    return last >= 0 && mNodes[last].IsClosing();
}

void GOSubPathEditable::Open() {
    const int32_t last = LastAnchor();
    if (last < 0)
        return;
    mNodes[last].SetClosing(false);
    GOSubPath::Open();
}

// Walks the anchors from last to first. A kind describes the segment that ends at its anchor, so
// after turning round each anchor takes the kind of the anchor that used to follow it, and the
// first one visited becomes the move. For example, move A, line B, closing line C becomes move C,
// line B, closing line A.
void GOSubPathEditable::Reverse() {
    GTable<GOPathNode> reversed;
    reversed.Reserve(mNodes.GetCount());
    const int32_t count = mNodes.GetCount();
    int32_t nextKind = GOPathNode::kMove;
    bool pendingClose = false;
    for (int32_t i = count - 1; i >= 0; --i) {
        const GOPathNode& node = mNodes[i];
        if (!node.IsAnchor())
            continue;
        GOPathNode& copy = reversed.Append(node);
        int32_t kind = nextKind;
        // The two one-control curve forms trade places, because the control that was near the
        // start of the segment is now near its end.
        if (kind == GOPathNode::kCurveY)
            kind = GOPathNode::kCurveV;
        else if (kind == GOPathNode::kCurveV)
            kind = GOPathNode::kCurveY;
        copy.SetKind(kind);
        nextKind = node.GetKind();
        // A closing flag is held back until the move of its sub-path is reached, since that point
        // is now the last anchor, the place where ClosePath and WriteSegments expect the flag.
        const bool closing = pendingClose || node.IsClosing();
        if (node.GetKind() == GOPathNode::kMove && closing) {
            copy.SetClosing(true);
            pendingClose = false;
        } else {
            copy.SetClosing(false);
            pendingClose = closing;
        }
        // Up to two controls lie between neighbouring anchors: the second control of this anchor's
        // segment, then the first control of the next. They are appended in opposite order, so the
        // next segment's first control becomes the second control of the reversed segment that
        // ends here.
        if (i + 1 < count && !mNodes[i + 1].IsAnchor()) {
            if (i + 2 < count && !mNodes[i + 2].IsAnchor())
                reversed.Append(mNodes[i + 2]);
            reversed.Append(mNodes[i + 1]);
        }
    }
    mNodes = reversed;
    Update();
}

void GOSubPathEditable::Simplify() {
    Update();
}

// Works in place and returns this object, not a new one. Controls are mapped together with the
// anchors, which is exact for an affine matrix because such a map carries a Bezier curve along
// with its control points.
GOSubPath* GOSubPathEditable::Transform(const GMatrix& matrix) {
    for (int32_t i = 0; i < mNodes.GetCount(); ++i)
        mNodes[i].SetPoint(MapEditPoint(matrix, mNodes[i].Point()));
    Update();
    return this;
}

const GOPathNode& GOSubPathEditable::GetNode(int32_t index) const {
    if (!ValidIndex(index))
        throw GOSimpleException(GAException::kGeneral);
    return mNodes[index];
}

// Gives direct write access to the node. The segments do not follow a change of point, kind or
// closing flag until Update runs.
GOPathNode& GOSubPathEditable::GetNode(int32_t index) {
    if (!ValidIndex(index))
        throw GOSimpleException(GAException::kGeneral);
    return mNodes[index];
}

// Appends to what the table already holds, unlike GetSelectedNodes and FindNodesInQuad, which
// empty theirs first.
void GOSubPathEditable::GetAnchorPoints(GTable<EditPoint>& points) const {
    for (int32_t i = 0; i < mNodes.GetCount(); ++i) {
        if (mNodes[i].IsAnchor())
            points.Append(mNodes[i].Point());
    }
}

// The segments are rewritten before Edited is called, so anything that looks at them from there on
// sees the new geometry.
void GOSubPathEditable::Update() {
    WriteSegments();
    Edited();
}

// Pushes one selection level on each node, listed or not, so that PopSelectedNodes can later take
// one level off all of them. Repeated indices count once and indices out of range are ignored.
void GOSubPathEditable::PushNodeSelection(const GTable<int32_t>& indices) {
    std::vector<bool> listed(size_t(mNodes.GetCount()), false);
    for (int32_t k = 0; k < indices.GetCount(); ++k) {
        if (ValidIndex(indices[k]))
            listed[size_t(indices[k])] = true;
    }
    // Pushing once per node rather than once per listed index keeps the depth of the selection
    // stacks equal.
    for (int32_t i = 0; i < mNodes.GetCount(); ++i)
        mNodes[i].PushSelection(listed[size_t(i)]);
}

void GOSubPathEditable::GetSelectedNodes(GTable<int32_t>& indices) const {
    indices.RemoveAll();
    for (int32_t i = 0; i < mNodes.GetCount(); ++i) {
        if (mNodes[i].IsSelected())
            indices.Append(i);
    }
}

// Reports the selection as it stood before the pop, so the read has to come first.
void GOSubPathEditable::PopSelectedNodes(GTable<int32_t>& indices) {
    GetSelectedNodes(indices);
    for (int32_t i = 0; i < mNodes.GetCount(); ++i)
        mNodes[i].Pop();
}

// No Update follows, because WriteSegments reads kind, point and closing flag and takes no notice
// of user flags.
void GOSubPathEditable::SetNodeUserFlags(const GTable<int32_t>& indices, uint32_t mask) {
    for (int32_t k = 0; k < indices.GetCount(); ++k) {
        if (ValidIndex(indices[k]))
            mNodes[indices[k]].SetUserFlags(mask);
    }
}

void GOSubPathEditable::ClearNodeUserFlags(const GTable<int32_t>& indices, uint32_t mask) {
    for (int32_t k = 0; k < indices.GetCount(); ++k) {
        if (ValidIndex(indices[k]))
            mNodes[indices[k]].ClearUserFlags(mask);
    }
}

int32_t GOSubPathEditable::GetNodeCount() const {
    return mNodes.GetCount();
}

// Control points are tested like anchors, so a handle inside the quad is reported even when its
// anchor lies outside.
void GOSubPathEditable::FindNodesInQuad(const GQuad& quad, GTable<int32_t>& indices) const {
    indices.RemoveAll();
    for (int32_t i = 0; i < mNodes.GetCount(); ++i) {
        if (quad.Contains(mNodes[i].Point()))
            indices.Append(i);
    }
}

void GOSubPathEditable::TransformNodes(const GTable<int32_t>& indices, const GMatrix& matrix) {
    // The list is used here for dropping bad and repeated indices; a node listed twice under a
    // shift by 10 would otherwise move by 20.
    const GTable<int32_t> sorted = SortedIndicesDescending(indices);
    for (int32_t k = 0; k < sorted.GetCount(); ++k) {
        GOPathNode& node = mNodes[sorted[k]];
        node.SetPoint(MapEditPoint(matrix, node.Point()));
    }
    Update();
}

// Turns a curve into a line by removing its controls and changing the kind of its anchor; the
// anchor keeps its point and closing flag. Listed controls, moves and plain lines are passed over,
// and the result tells whether at least one segment changed.
bool GOSubPathEditable::ConvertToLines(const GTable<int32_t>& indices) {
    const GTable<int32_t> sorted = SortedIndicesDescending(indices);
    bool changed = false;
    for (int32_t k = 0; k < sorted.GetCount(); ++k) {
        int32_t index = sorted[k];
        if (!mNodes[index].IsAnchor())
            continue;
        bool removed = false;
        // The trailing control goes first, as removing it leaves the anchor's index alone.
        // Removing the leading one moves the anchor down by one, hence the decrement before its
        // kind is set.
        if (mNodes[index].HasTrailingControl() && ValidIndex(index + 1) &&
            !mNodes[index + 1].IsAnchor()) {
            mNodes.RemoveAt(index + 1);
            removed = true;
        }
        if (mNodes[index].HasLeadingControl() && ValidIndex(index - 1) &&
            !mNodes[index - 1].IsAnchor()) {
            mNodes.RemoveAt(index - 1);
            --index;
            removed = true;
        }
        if (removed) {
            mNodes[index].SetKind(GOPathNode::kLine);
            changed = true;
        }
    }
    Update();
    return changed;
}

// Replaces a line by a curve of the same shape, with controls at one third and two thirds of its
// length: from (0, 0) to (9, 0) they are (3, 0) and (6, 0). Nodes that are not lines, and lines
// with no anchor before them, are skipped.
bool GOSubPathEditable::ConvertToCurves(const GTable<int32_t>& indices) {
    const GTable<int32_t> sorted = SortedIndicesDescending(indices);
    bool changed = false;
    for (int32_t k = 0; k < sorted.GetCount(); ++k) {
        const int32_t index = sorted[k];
        if (mNodes[index].GetKind() != GOPathNode::kLine)
            continue;
        const int32_t previous = PreviousAnchor(index);
        if (previous < 0)
            continue;
        const EditPoint p = mNodes[previous].Point();
        const EditPoint a = mNodes[index].Point();
        const EditPoint step((a.mX - p.mX) / 3, (a.mY - p.mY) / 3);
        // The second control is inserted behind the anchor first, while the anchor still sits at
        // index; inserting the first control then pushes both up by one.
        mNodes.InsertAt(index + 1,
                        GOPathNode(GOPathNode::kControl,
                                   EditPoint(p.mX + 2 * step.mX, p.mY + 2 * step.mY), false));
        mNodes[index].SetKind(GOPathNode::kCurve);
        mNodes.InsertAt(index, GOPathNode(GOPathNode::kControl,
                                          EditPoint(p.mX + step.mX, p.mY + step.mY), false));
        // The first control point now sits at index, the anchor after it, the second after that.
        ClearAddedFlags();
        mNodes[index].SetUserFlags(kAddedFlag);
        // The second control inherits the flags of its anchor, and the first control those of the
        // node just before it, so user flags spread to the new handles on either side.
        TakeUserFlags(mNodes[index + 2], mNodes[index + 1].GetUserFlags() | kAddedFlag);
        TakeUserFlags(mNodes[index], mNodes[index - 1].GetUserFlags() | kAddedFlag);
        changed = true;
    }
    Update();
    return changed;
}

// Computes the direction in which the path arrives at an anchor, not normalised. It returns false
// when there is no segment to take it from, but may return true with a zero vector, so callers
// must check the length as well.
bool GOSubPathEditable::IncomingTangent(int32_t index, EditPoint& tangent) const {
    const GOPathNode& node = mNodes[index];
    const EditPoint& x = node.Point();
    switch (node.GetKind()) {
    case GOPathNode::kLine: {
        const int32_t previous = PreviousAnchor(index);
        if (previous < 0)
            return false;
        const EditPoint& d = mNodes[previous].Point();
        tangent = EditPoint(x.mX - d.mX, x.mY - d.mY);
        return true;
    }
    case GOPathNode::kCurve:
    case GOPathNode::kCurveV: {
        if (PreviousAnchor(index) < 0 || !ValidIndex(index + 1) || mNodes[index + 1].IsAnchor())
            return false;
        const EditPoint& c2 = mNodes[index + 1].Point();
        // This is the derivative of a cubic Bezier at its end, three times the vector from the
        // second control to the end point.
        tangent = EditPoint(3 * (x.mX - c2.mX), 3 * (x.mY - c2.mY));
        return true;
    }
    case GOPathNode::kCurveY:
        // The curve's derivative vanishes at its end: no direction to align with.
        tangent = EditPoint(0, 0);
        return PreviousAnchor(index) >= 0;
    default:
        return false;
    }
}

// Makes the path pass through the listed anchors without a corner by turning the handle of the
// following segment into the incoming direction. The incoming side is not changed, and a following
// line is left as it is. Going from the highest index down keeps the remaining indices valid when
// a control is inserted further on.
bool GOSubPathEditable::SmoothNodes(const GTable<int32_t>& indices) {
    const GTable<int32_t> sorted = SortedIndicesDescending(indices);
    bool changed = false;
    for (int32_t k = 0; k < sorted.GetCount(); ++k) {
        const int32_t index = sorted[k];
        const GOPathNode& node = mNodes[index];
        if (!node.IsAnchor())
            continue;
        const EditPoint x = node.Point();
        EditPoint tangent;
        // A move has no segment of its own arriving at it, so the last anchor of the same sub-path
        // is looked up; the search stops at the next move.
        if (node.GetKind() == GOPathNode::kMove) {
            int32_t last = -1;
            for (int32_t j = index + 1; j < mNodes.GetCount(); ++j) {
                if (!mNodes[j].IsAnchor())
                    continue;
                if (mNodes[j].GetKind() == GOPathNode::kMove)
                    break;
                last = j;
            }
            if (last < 0)
                continue;
            const EditPoint& end = mNodes[last].Point();
            const double tolerance = GComparisonTolerance::GetTolerance();
            // If the path ends on its starting point within the tolerance, the last segment
            // arrives here, closing flag or not. Otherwise only a closing line can arrive, and its
            // direction is used.
            if (std::fabs(end.mX - x.mX) <= tolerance && std::fabs(end.mY - x.mY) <= tolerance) {
                if (!IncomingTangent(last, tangent))
                    continue;
            } else if (mNodes[last].IsClosing()) {
                tangent = EditPoint(x.mX - end.mX, x.mY - end.mY);
            } else {
                continue;
            }
        } else if (!IncomingTangent(index, tangent)) {
            continue;
        }
        const double tangentLength2 = EditSquaredLength(tangent.mX, tangent.mY);
        // The negated comparison rejects NaN as well as zero, and the second test rejects
        // overflow; the division by this value further down depends on both.
        if (!(tangentLength2 > 0) || !std::isfinite(tangentLength2))
            continue;
        const int32_t next = NextAnchor(index);
        if (next < 0)
            continue;
        if (mNodes[next].HasLeadingControl() && !mNodes[next - 1].IsAnchor()) {
            GOPathNode& leading = mNodes[next - 1];
            const EditPoint& l = leading.Point();
            // Turns the handle but keeps its distance from the anchor. With an incoming line from
            // (0, 0) to (10, 0) and a handle at (10, 5), the scale is the root of 25 / 100, or
            // 0.5, and the handle moves to (15, 0).
            const double scale =
                std::sqrt(EditSquaredLength(l.mX - x.mX, l.mY - x.mY) / tangentLength2);
            const EditPoint moved(x.mX + tangent.mX * scale, x.mY + tangent.mY * scale);
            if (!std::isfinite(moved.mX) || !std::isfinite(moved.mY))
                continue;
            leading.SetPoint(moved);
            changed = true;
        } else if (mNodes[next].GetKind() == GOPathNode::kCurveV && ValidIndex(next + 1) &&
                   !mNodes[next + 1].IsAnchor()) {
            const EditPoint& y = mNodes[next].Point();
            const EditPoint& c2 = mNodes[next + 1].Point();
            // The following curve has no first control whose length could be kept, so the new one
            // gets the length of the handle at the curve's far end.
            const double scale =
                std::sqrt(EditSquaredLength(c2.mX - y.mX, c2.mY - y.mY) / tangentLength2);
            const EditPoint placed(x.mX + tangent.mX * scale, x.mY + tangent.mY * scale);
            if (!std::isfinite(placed.mX) || !std::isfinite(placed.mY))
                continue;
            // The new control takes the place of the next anchor, which moves to next + 1 and
            // becomes a full curve now that it has two controls.
            mNodes.InsertAt(next, GOPathNode(GOPathNode::kControl, placed, false));
            mNodes[next + 1].SetKind(GOPathNode::kCurve);
            TakeUserFlags(mNodes[next], mNodes[next - 1].GetUserFlags());
            ClearAddedFlags();
            mNodes[next].SetUserFlags(kAddedFlag);
            changed = true;
        }
    }
    Update();
    return changed;
}

// Removes nodes so that the neighbouring segments join up. The indices in use stay valid because
// nodes are only marked and relabelled at first and taken out at the end. Removing a control alone
// simplifies its curve; removing an anchor merges the segments on both sides of it, keeping the
// outer handle of each.
void GOSubPathEditable::DeleteNodes(const GTable<int32_t>& indices) {
    const int32_t count = mNodes.GetCount();
    std::vector<bool> marked(size_t(count), false);
    // Accepts -1 and other invalid indices silently, so results of leadingOf and trailingOf can be
    // passed in unchecked.
    auto mark = [&](int32_t i) {
        if (ValidIndex(i))
            marked[size_t(i)] = true;
    };
    auto isMarked = [&](int32_t i) { return ValidIndex(i) && marked[size_t(i)]; };
    auto leadingOf = [&](int32_t i) {
        return mNodes[i].HasLeadingControl() && ValidIndex(i - 1) && !mNodes[i - 1].IsAnchor()
                   ? i - 1
                   : -1;
    };
    auto trailingOf = [&](int32_t i) {
        return mNodes[i].HasTrailingControl() && ValidIndex(i + 1) && !mNodes[i + 1].IsAnchor()
                   ? i + 1
                   : -1;
    };

    // With an anchor go the two handles next to it on the path: its own second control and the
    // first control of the next segment. Its own first control stays for now, as it shapes the
    // start of the merged segment.
    for (int32_t k = 0; k < indices.GetCount(); ++k) {
        const int32_t i = indices[k];
        if (!ValidIndex(i))
            continue;
        mark(i);
        if (!mNodes[i].IsAnchor())
            continue;
        mark(trailingOf(i));
        const int32_t next = NextAnchor(i);
        if (next >= 0)
            mark(leadingOf(next));
    }

    // Index of a first control whose anchor is being removed, waiting for the next kept anchor. In
    // move A, control 1, curve B, control 2, control 3, curve C, control 4, deleting B leaves
    // control 1 here; C then drops to the one-control form, takes control 1 and is a full curve
    // again, with controls 1 and 4.
    int32_t orphan = -1;
    for (int32_t i = 0; i < count; ++i) {
        GOPathNode& node = mNodes[i];
        if (!node.IsAnchor())
            continue;
        const bool nodeMarked = isMarked(i);
        // Both neighbours are looked up before the kind changes, because leadingOf and trailingOf
        // depend on it; a full curve that loses both controls is thereby reduced twice and ends as
        // a line.
        const int32_t leading = leadingOf(i);
        const int32_t trailing = trailingOf(i);
        // The closing flag would vanish with its node, so it passes to the nearest earlier anchor
        // that stays.
        if (nodeMarked && node.IsClosing()) {
            for (int32_t j = i - 1; j >= 0; --j) {
                if (mNodes[j].IsAnchor() && !isMarked(j)) {
                    mNodes[j].SetClosing(true);
                    break;
                }
            }
        }
        // A path has to begin with a move, so the next anchor that stays becomes one, and its
        // controls go because the segment they shaped is gone.
        if (nodeMarked && node.GetKind() == GOPathNode::kMove) {
            for (int32_t j = i + 1; j < count; ++j) {
                if (mNodes[j].IsAnchor() && !isMarked(j)) {
                    mark(leadingOf(j));
                    mark(trailingOf(j));
                    mNodes[j].SetKind(GOPathNode::kMove);
                    break;
                }
            }
        }
        if (!nodeMarked && leading >= 0 && isMarked(leading)) {
            if (node.GetKind() == GOPathNode::kCurve)
                node.SetKind(GOPathNode::kCurveV);
            else if (node.GetKind() == GOPathNode::kCurveY)
                node.SetKind(GOPathNode::kLine);
        }
        if (!nodeMarked && trailing >= 0 && isMarked(trailing)) {
            if (node.GetKind() == GOPathNode::kCurve)
                node.SetKind(GOPathNode::kCurveY);
            else if (node.GetKind() == GOPathNode::kCurveV)
                node.SetKind(GOPathNode::kLine);
        }
        if (nodeMarked && leading >= 0 && !isMarked(leading)) {
            // A control point left over from an earlier removed anchor has no segment left.
            mark(orphan);
            orphan = leading;
        }
        // The first kept anchor after the removed ones takes over the waiting control: a line
        // becomes a curve with a first control only, and a curve that has just its second control
        // becomes a full one. A move starts a new sub-path and cannot use it.
        if (!nodeMarked && orphan >= 0) {
            switch (node.GetKind()) {
            case GOPathNode::kLine:
                node.SetKind(GOPathNode::kCurveY);
                break;
            case GOPathNode::kCurveV:
                node.SetKind(GOPathNode::kCurve);
                break;
            case GOPathNode::kCurve:
            case GOPathNode::kCurveY:
                mark(leadingOf(i));
                break;
            default:
                mark(orphan);
                break;
            }
            orphan = -1;
        }
    }
    // Still set when the removed anchor had no kept anchor after it; the control then has no
    // segment to belong to.
    mark(orphan);

    // Running backwards keeps the remaining positions in line with the marks.
    for (int32_t i = count - 1; i >= 0; --i) {
        if (marked[size_t(i)])
            mNodes.RemoveAt(i);
    }
    ClearAddedFlags();
    Update();
}

// Inserts an anchor at parameter t of the segment that ends at index, without changing the shape.
// For lines and curves the new anchor ends up at the returned index; for a move the closing line
// is split, and the new node lies after the last anchor instead. An invalid index, or a segment
// lacking its anchors or controls, adds no node.
int32_t GOSubPathEditable::SplitSegment(int32_t index, double t) {
    if (!ValidIndex(index)) {
        Update();
        return index;
    }
    const int32_t kind = mNodes[index].GetKind();
    if (kind == GOPathNode::kMove) {
        int32_t start = -1;
        if (mNodes[index].IsClosing()) {
            start = index;
        } else {
            // The closing line of this sub-path only: the search ends at the next move.
            for (int32_t j = index + 1; j < mNodes.GetCount(); ++j) {
                if (!mNodes[j].IsAnchor())
                    continue;
                if (mNodes[j].GetKind() == GOPathNode::kMove)
                    break;
                if (mNodes[j].IsClosing()) {
                    start = j;
                    break;
                }
            }
        }
        if (start >= 0) {
            // The closing line runs from the closing anchor back to the move, so t counts in that
            // direction.
            const EditPoint point = EditLerp(mNodes[start].Point(), mNodes[index].Point(), t);
            int32_t at = start + 1;
            // The second control of the closing anchor must stay directly behind it, so the new
            // node goes after that control.
            if (mNodes[start].HasTrailingControl() && ValidIndex(at) && !mNodes[at].IsAnchor())
                ++at;
            // The new line is now the last anchor before the return to the start, so the closing
            // flag passes to it.
            mNodes[start].SetClosing(false);
            mNodes.InsertAt(at, GOPathNode(GOPathNode::kLine, point, true));
            ClearAddedFlags();
            mNodes[at].SetUserFlags(kAddedFlag);
        }
    } else if (kind == GOPathNode::kLine) {
        const int32_t previous = PreviousAnchor(index);
        if (previous >= 0) {
            const EditPoint point = EditLerp(mNodes[previous].Point(), mNodes[index].Point(), t);
            // The old end point moves up by one and keeps its kind and closing flag, so the new
            // anchor is created without one.
            mNodes.InsertAt(index, GOPathNode(GOPathNode::kLine, point, false));
            ClearAddedFlags();
            mNodes[index].SetUserFlags(kAddedFlag);
        }
    } else if (kind == GOPathNode::kCurve || kind == GOPathNode::kCurveY ||
               kind == GOPathNode::kCurveV) {
        const int32_t previous = PreviousAnchor(index);
        const bool hasLeading = kind != GOPathNode::kCurveV;
        const bool hasTrailing = kind != GOPathNode::kCurveY;
        const bool controlsPresent =
            (!hasLeading || (ValidIndex(index - 1) && !mNodes[index - 1].IsAnchor())) &&
            (!hasTrailing || (ValidIndex(index + 1) && !mNodes[index + 1].IsAnchor()));
        if (previous >= 0 && controlsPresent) {
            const EditPoint p0 = mNodes[previous].Point();
            const EditPoint p3 = mNodes[index].Point();
            // A missing control coincides with its end point, which lets one set of formulas serve
            // the three curve kinds.
            const EditPoint c1 = hasLeading ? mNodes[index - 1].Point() : p0;
            const EditPoint c2 = hasTrailing ? mNodes[index + 1].Point() : p3;
            const double s = 1 - t;
            auto combine2 = [](double a, const EditPoint& p, double b, const EditPoint& q) {
                return EditPoint(a * p.mX + b * q.mX, a * p.mY + b * q.mY);
            };
            auto combine3 = [](double a, const EditPoint& p, double b, const EditPoint& q, double c,
                               const EditPoint& r) {
                return EditPoint(a * p.mX + b * q.mX + c * r.mX, a * p.mY + b * q.mY + c * r.mY);
            };
            // De Casteljau subdivision: q0 and r0 are the controls of the first half, r1 and q2
            // those of the second. At t = 0.5 the curve (0, 0), (0, 4), (4, 4), (4, 0) gives q0
            // (0, 2), r0 (1, 3), split point (2, 3), r1 (3, 3) and q2 (4, 2).
            const EditPoint q0 = combine2(s, p0, t, c1);
            const EditPoint q2 = combine2(s, c2, t, p3);
            const EditPoint r0 = combine3(s * s, p0, 2 * s * t, c1, t * t, c2);
            const EditPoint r1 = combine3(s * s, c1, 2 * s * t, c2, t * t, p3);
            const EditPoint split(s * s * s * p0.mX + 3 * s * s * t * c1.mX +
                                      3 * s * t * t * c2.mX + t * t * t * p3.mX,
                                  s * s * s * p0.mY + 3 * s * s * t * c1.mY +
                                      3 * s * t * t * c2.mY + t * t * t * p3.mY);
            if (hasLeading)
                mNodes[index - 1].SetPoint(q0);
            if (hasTrailing)
                mNodes[index + 1].SetPoint(q2);
            // The second half now starts with the control r1, so the old anchor needs the full
            // form. A curve without its own second control keeps its kind, since q2 would fall on
            // the end point.
            if (kind == GOPathNode::kCurveV)
                mNodes[index].SetKind(GOPathNode::kCurve);
            ClearAddedFlags();
            // After the three insertions the order is split anchor, r0, r1, old anchor, with q0
            // and q2 on the outside where present. Each insertion relies on the positions left by
            // the one before.
            mNodes.InsertAt(index, GOPathNode(GOPathNode::kControl, r0, false));
            mNodes.InsertAt(index + 1, GOPathNode(GOPathNode::kControl, r1, false));
            mNodes.InsertAt(index, GOPathNode(kind == GOPathNode::kCurveV ? GOPathNode::kCurveV
                                                                          : GOPathNode::kCurve,
                                              split, false));
            for (int32_t j = index; j < index + 3; ++j)
                mNodes[j].SetUserFlags(kAddedFlag);
        }
    }
    Update();
    return index;
}

// Rebuilds the segment record from nothing. Since a curve's second control follows its anchor, the
// anchor is only remembered, and the curve is written once that control arrives. Curves with a
// needed control missing are not written.
void GOSubPathEditable::WriteSegments() {
    GOPathSegments& segments = EditSegments();
    segments.SetLength(0);
    int32_t curveAnchor = -1;
    int32_t firstControl = -1;
    for (int32_t i = 0; i < mNodes.GetCount(); ++i) {
        const GOPathNode& node = mNodes[i];
        // A curve anchor that is still waiting when the next anchor comes has no second control,
        // so it is dropped.
        if (node.IsAnchor())
            curveAnchor = -1;
        switch (node.GetKind()) {
        case GOPathNode::kMove:
        case GOPathNode::kLine:
            if (node.GetKind() == GOPathNode::kMove)
                segments.MoveTo(node.Point());
            else
                segments.LineTo(node.Point());
            if (node.IsClosing())
                segments.ClosePath();
            break;
        case GOPathNode::kCurve:
        case GOPathNode::kCurveV:
            curveAnchor = i;
            break;
        case GOPathNode::kCurveY:
            if (firstControl >= 0) {
                segments.CurveToY(mNodes[firstControl].Point(), node.Point());
                if (node.IsClosing())
                    segments.ClosePath();
                firstControl = -1;
            }
            break;
        case GOPathNode::kControl:
            // With no curve anchor waiting, the control belongs to a segment still to come; a
            // second one in a row replaces the first.
            if (curveAnchor < 0) {
                firstControl = i;
                break;
            }
            {
                const GOPathNode& anchor = mNodes[curveAnchor];
                bool written = false;
                if (anchor.GetKind() == GOPathNode::kCurveV) {
                    segments.CurveToV(node.Point(), anchor.Point());
                    written = true;
                } else if (firstControl >= 0) {
                    segments.CurveTo(mNodes[firstControl].Point(), node.Point(), anchor.Point());
                    written = true;
                }
                // The close can only follow the curve itself, so it is written here and not when
                // the anchor was met.
                if (written && anchor.IsClosing())
                    segments.ClosePath();
            }
            curveAnchor = -1;
            firstControl = -1;
            break;
        default:
            break;
        }
    }
}

void GOSubPathEditable::ReadSegments() {
    ReadNodes();
}

// Rebuilds the node table from the segments, leaving the segments alone. The result is false if
// the reader stopped at an opcode of 0 or a segment had no starting point; the nodes read until
// then are kept, and the caller decides whether to write the segments back.
bool GOSubPathEditable::ReadNodes() {
    mNodes.RemoveAll();
    GOPathSegmentReader reader(GetSegments());
    int32_t lastRecordStart = 0;
    bool whole = true;
    while (reader.Next()) {
        const uint8_t opcode = reader.GetOpcode();
        if (opcode == 0) {
            whole = false;
            break;
        }
        if (opcode == GOPathSegmentReader::kClosePath) {
            // Closing adds no node and leaves lastRecordStart alone, so the segment before it
            // still counts as the latest added.
            const int32_t last = LastAnchor();
            if (last >= 0)
                mNodes[last].SetClosing(true);
            continue;
        }
        lastRecordStart = mNodes.GetCount();
        const EditPoint& p = reader.GetPoint();
        if (opcode != GOPathSegmentReader::kMoveTo && opcode != GOPathSegmentReader::kRect &&
            LastAnchor() < 0) {
            // A segment with nowhere to start from: only its end point, where drawing goes on,
            // is kept, as the move that starts the sub-path.
            EditPoint c1, c2, end = p;
            if (opcode == GOPathSegmentReader::kCurveTo)
                reader.GetCurvePoints(c1, c2, end);
            else if (opcode != GOPathSegmentReader::kLineTo)
                reader.GetTwoPoints(c1, end);
            mNodes.Append(GOPathNode(GOPathNode::kMove, end, false));
            whole = false;
            continue;
        }
        switch (opcode) {
        case GOPathSegmentReader::kMoveTo:
            mNodes.Append(GOPathNode(GOPathNode::kMove, p, false));
            break;
        // A rectangle becomes four anchors with the last one closing, so the fourth side is the
        // closing line: corner (1, 2) with size (10, 5) gives (1, 2), (11, 2), (11, 7) and (1, 7).
        case GOPathSegmentReader::kRect: {
            const EditPoint& size = reader.GetRectSize();
            const EditPoint opposite(p.mX + size.mX, p.mY + size.mY);
            mNodes.Append(GOPathNode(GOPathNode::kMove, p, false));
            mNodes.Append(GOPathNode(GOPathNode::kLine, EditPoint(opposite.mX, p.mY), false));
            mNodes.Append(GOPathNode(GOPathNode::kLine, opposite, false));
            mNodes.Append(GOPathNode(GOPathNode::kLine, EditPoint(p.mX, opposite.mY), true));
            break;
        }
        case GOPathSegmentReader::kLineTo:
            mNodes.Append(GOPathNode(GOPathNode::kLine, p, false));
            break;
        case GOPathSegmentReader::kCurveTo: {
            EditPoint c1, c2, end;
            reader.GetCurvePoints(c1, c2, end);
            mNodes.Append(GOPathNode(GOPathNode::kControl, c1, false));
            mNodes.Append(GOPathNode(GOPathNode::kCurve, end, false));
            mNodes.Append(GOPathNode(GOPathNode::kControl, c2, false));
            break;
        }
        case GOPathSegmentReader::kCurveToV: {
            EditPoint c2, end;
            reader.GetTwoPoints(c2, end);
            mNodes.Append(GOPathNode(GOPathNode::kCurveV, end, false));
            mNodes.Append(GOPathNode(GOPathNode::kControl, c2, false));
            break;
        }
        case GOPathSegmentReader::kCurveToY: {
            EditPoint c1, end;
            reader.GetTwoPoints(c1, end);
            mNodes.Append(GOPathNode(GOPathNode::kControl, c1, false));
            mNodes.Append(GOPathNode(GOPathNode::kCurveY, end, false));
            break;
        }
        default:
            break;
        }
    }
    // The nodes of the last drawing record get the added flag, as if it had just been drawn
    // through LineTo or one of the curve methods; for a rectangle that means all four.
    MarkAddedFrom(lastRecordStart);
    return whole;
}

// Prepares caller indices for edits that change the table: out-of-range values are dropped, and so
// are repeats, which std::unique finds only because the list is sorted first. With 6 nodes, the
// list 2, 9, 5, 2 becomes 5, 2.
GTable<int32_t> GOSubPathEditable::SortedIndicesDescending(const GTable<int32_t>& indices) const {
    std::vector<int32_t> valid;
    valid.reserve(size_t(indices.GetCount()));
    for (int32_t k = 0; k < indices.GetCount(); ++k) {
        if (ValidIndex(indices[k]))
            valid.push_back(indices[k]);
    }
    std::sort(valid.begin(), valid.end(), [](int32_t a, int32_t b) { return a > b; });
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    return GTable<int32_t>(valid.data(), int32_t(valid.size()));
}

// Looks strictly before index and returns -1 if there is none; an index beyond the end is brought
// back to the table size first.
int32_t GOSubPathEditable::PreviousAnchor(int32_t index) const {
    for (int32_t j = std::min(index, mNodes.GetCount()) - 1; j >= 0; --j) {
        if (mNodes[j].IsAnchor())
            return j;
    }
    return -1;
}

int32_t GOSubPathEditable::NextAnchor(int32_t index) const {
    for (int32_t j = index + 1; j < mNodes.GetCount(); ++j) {
        if (mNodes[j].IsAnchor())
            return j;
    }
    return -1;
}

// Makes the nodes from first onward the sole carriers of the added flag. If first equals the node
// count, the flag is cleared everywhere.
void GOSubPathEditable::MarkAddedFrom(int32_t first) {
    for (int32_t i = 0; i < mNodes.GetCount(); ++i) {
        if (i >= first)
            mNodes[i].SetUserFlags(kAddedFlag);
        else
            mNodes[i].ClearUserFlags(kAddedFlag);
    }
}

// Run before new nodes are flagged, so that the flag marks the latest insertion and not earlier
// ones.
void GOSubPathEditable::ClearAddedFlags() {
    for (int32_t i = 0; i < mNodes.GetCount(); ++i)
        mNodes[i].ClearUserFlags(kAddedFlag);
}
