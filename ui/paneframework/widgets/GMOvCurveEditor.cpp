/*
 * Draws a colour curve made of joined segments over a grid and lets the user edit its anchors, the
 * points where segments start and end. Pointer events are turned into channel values by
 * PointerToValue, tested against anchors and curve, and passed on to insert, move or remove an
 * anchor; painting goes the other way through ValueToPixel. The selection is kept as a coordinate,
 * not an index, so each edit of the curve must update or drop it. A drag lives in mDragging,
 * mEndMarkerMode and mReinsert from press to release, and owners follow edits through the signals.
 */
#include "ui/paneframework/widgets/GMOvCurveEditor.h"

#include "graphics/functions/GColorCurve.h"
#include "ui/GQUIHelpers.h"
#include "visitors/services/GMOvCurveHistogram.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Above this many channel units between a click and the curve, a new anchor goes to the click.
constexpr double kGMOvCurveEditorSnapDistance = 3;
// Left bar, top margin, the bars and the strip below the grid, in pixels.
constexpr int kGMOvCurveEditorBarWidth = 10;
constexpr int kGMOvCurveEditorTop = 3;
constexpr int kGMOvCurveEditorStripHeight = 7;

double GMOvCurveEditorClamp(double v, double low, double high) {
    return std::min(std::max(low, v), high);
}

// Swaps pale colours for darker ones, as the main curve is drawn on white. Only exact matches are
// replaced, and the bars, histogram and background curves do not use it.
QColor GMOvCurveEditorDrawnColor(const QColor& color) {
    if (color == QColor(Qt::cyan))
        return QColor(Qt::darkCyan);
    if (color == QColor(Qt::yellow))
        return QColor(Qt::darkYellow);
    if (color == QColor(Qt::gray))
        return QColor(Qt::black);
    if (color == QColor(Qt::green))
        return QColor(Qt::darkGreen);
    return color;
}

} // namespace

GMOvCurveEditor::GMOvCurveEditor(QWidget* parent) : QWidget(parent) {
    setMinimumSize(50, 57);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would arrive only while a button is held, and the hover
    // cursors and GridPositionChanged depend on them.
    setMouseTracking(true);
}

GMOvCurveEditor::~GMOvCurveEditor() = default;

QSize GMOvCurveEditor::sizeHint() const {
    return QSize(50, 57);
}

int GMOvCurveEditor::heightForWidth(int width) const {
    return width + 7;
}

// --- Operations for the owner ---------------------------------------------------------------

void GMOvCurveEditor::SetCurve(const GTable<GCurveSegment>& segments) {
    // The old selection is a coordinate that need not be an anchor of the new curve, so it is
    // dropped. FunctionChanged is not emitted, as it reports edits made in the widget.
    mCurve = segments;
    if (mHasSelection)
        DropSelection(GPointBase<double>(0, 0));
    update();
}

void GMOvCurveEditor::GetCurve(GTable<GCurveSegment>& segments) const {
    segments = mCurve;
}

void GMOvCurveEditor::SetRange(double minimum, double maximum, int divisions) {
    mMinimum = minimum;
    mMaximum = maximum;
    mDivisions = divisions;
    // Hit tolerances and the smallest anchor spacing scale with the range: 0 to 100 gives 5, 20
    // and 1, while 0 to 255 gives 12.75, 51 and 2.55. The curve itself is not rescaled.
    mXTolerance = (maximum - minimum) / 20;
    mYTolerance = (maximum - minimum) / 5;
    mStep = (maximum - minimum) / 100;
    if (mHasSelection)
        DropSelection(GPointBase<double>(0, 0));
    update();
}

void GMOvCurveEditor::GetRange(double& minimum, double& maximum) const {
    minimum = mMinimum;
    maximum = mMaximum;
}

void GMOvCurveEditor::SetInverted(bool inverted) {
    mInverted = inverted;
    update();
}

void GMOvCurveEditor::SetColors(const QColor& low, const QColor& high) {
    mLowColor = low;
    mHighColor = high;
    update();
}

void GMOvCurveEditor::AddBackgroundCurve(const GTable<GCurveSegment>& segments,
                                         const QColor& color) {
    mBackground.emplace_back(segments, color);
    update();
}

void GMOvCurveEditor::ClearBackgroundCurves() {
    mBackground.clear();
    update();
}

void GMOvCurveEditor::SetHistogram(const std::shared_ptr<GMOvCurveHistogram>& histogram) {
    mHistogram = histogram;
    update();
}

bool GMOvCurveEditor::GetSelectedAnchor(GPointBase<double>& point) const {
    // The point is written even without a selection, so callers must test the result; 0, 0 can
    // also be a real anchor.
    point = mSelected;
    return mHasSelection;
}

// Looks for an anchor at the given point and selects it. When none matches, the previous selection
// stays as it was and no signal goes out.
bool GMOvCurveEditor::SelectAnchorAt(const GPointBase<double>& point) {
    for (int32_t i = 0; i < mCurve.GetCount(); ++i) {
        if (mCurve[i].start.IsNearlyEqual(point) || mCurve[i].end.IsNearlyEqual(point)) {
            mSelected = point;
            mHasSelection = true;
            emit AnchorPointSelected(true, mSelected);
            update();
            return true;
        }
    }
    return false;
}

void GMOvCurveEditor::GetSelectedAnchorLimits(double& xMin, double& xMax, double& yMin,
                                              double& yMax) const {
    // Starts from the whole range, which is also the answer without a selection. Only x is
    // narrowed by neighbours: in a range of 0 to 100, neighbours at 20 and 60 leave 21 to 59.
    yMin = xMin = mMinimum;
    yMax = xMax = mMaximum;
    const int index = mHasSelection ? SelectedIndex() : -1;
    const int count = AnchorCount();
    if (index < 0 || count < 2)
        return;
    if (index > 0)
        xMin = AnchorAt(index - 1).mX + mStep;
    if (index < count - 1)
        xMax = AnchorAt(index + 1).mX - mStep;
}

// Moves the anchor on a copy of the curve and takes the copy over only if MoveKnot succeeds.
// Returns true only for a completed move; a removal returns false.
bool GMOvCurveEditor::MoveSelectedAnchor(double x, double y, bool removeWhenBlocked) {
    if (!mHasSelection)
        return false;
    const int index = SelectedIndex();
    const int count = AnchorCount();
    if (index < 0 || count < 2)
        return false;
    // Anchors must stay in strict x order. An end anchor may reach its own limit of the range,
    // while an inner one must lie strictly between its neighbours.
    bool accepted = mMinimum <= y && y <= mMaximum;
    if (index == 0)
        accepted = accepted && mMinimum <= x && x < AnchorAt(1).mX;
    else if (index == count - 1)
        accepted = accepted && AnchorAt(index - 1).mX < x && x <= mMaximum;
    else
        accepted = accepted && AnchorAt(index - 1).mX < x && x < AnchorAt(index + 1).mX;

    bool moved = false;
    if (accepted) {
        GColorCurve curve;
        curve.segments = mCurve;
        const GPointBase<double> to(x, y);
        if (curve.MoveKnot(mSelected, to)) {
            mCurve = curve.segments;
            // The selection has to follow before the signals go out, or SelectedIndex would search
            // for the old coordinate and find no anchor there.
            mSelected = to;
            moved = true;
            emit AnchorPointMoved(x, y);
            emit FunctionChanged();
        }
    } else if (removeWhenBlocked && index > 0 && index < count - 1) {
        // Only an inner anchor is removed when its target is refused; the first and last ones just
        // stay where they are.
        RemoveSelectedAnchor();
    }
    update();
    return moved;
}

void GMOvCurveEditor::RemoveSelectedAnchor() {
    if (!mHasSelection)
        return;
    const int index = SelectedIndex();
    const int count = AnchorCount();
    // The first and last anchors are only deselected, since they hold the ends of the curve. Index
    // -1, a selection that matches no anchor, takes the same path.
    if (index <= 0 || index >= count - 1) {
        DropSelection(GPointBase<double>(0, 0));
        update();
        return;
    }
    GColorCurve curve;
    curve.segments = mCurve;
    const double removedX = mSelected.mX;
    if (curve.RemoveKnot(mSelected)) {
        mCurve = curve.segments;
        // During a drag the removed anchor can come back. The segment that now spans its x gives
        // the area as low x, low y, high x, high y: with neighbours at 20 and 80 in a range of 0
        // to 100 that is 21, 0, 79, 100.
        if (mDragging) {
            for (int32_t i = 0; i < mCurve.GetCount(); ++i) {
                const GCurveSegment& merged = mCurve[i];
                if (merged.start.mX < removedX && removedX < merged.end.mX) {
                    mReinsert[0] = merged.start.mX + mStep;
                    mReinsert[1] = mMinimum;
                    mReinsert[2] = merged.end.mX - mStep;
                    mReinsert[3] = mMaximum;
                    break;
                }
            }
        }
        // mDragging stays set, so mouseMoveEvent can still put the anchor back before the button
        // is released.
        DropSelection(GPointBase<double>(0, 0));
        emit FunctionChanged();
    }
    update();
}

// --- Geometry -------------------------------------------------------------------------------

int GMOvCurveEditor::Side() const {
    // The width loses the 10 pixel bar and 3 more; the height loses the top margin of 3, the lower
    // bar of 10 and the strip of 7. A widget of 100 by 100 gets a grid side of 80.
    return std::min(width() - 13, height() - 20);
}

QRect GMOvCurveEditor::GridRect() const {
    const int side = Side();
    return QRect(kGMOvCurveEditorBarWidth, kGMOvCurveEditorTop, side, side);
}

double GMOvCurveEditor::Distance(double v) const {
    // Inverting counts from the maximum on both axes, so in a range of 0 to 100 the value 30 lies
    // 70 units from the left and from the bottom.
    return mInverted ? mMaximum - v : v - mMinimum;
}

// Maps a value pair to a pixel in the area, with y growing downwards. For 0 to 100 and an area of
// 101 by 101 at 10, 3, the pair 25, 25 lands on 35, 78. The range must not be empty, as it is the
// divisor.
QPoint GMOvCurveEditor::ValueToPixel(double x, double y, const QRect& area) const {
    const double range = mMaximum - mMinimum;
    const int w = area.width();
    const int h = area.height();
    const int px = area.left() + int(std::trunc(Distance(x) / range * (w - 1)));
    const int py = area.top() + int(std::trunc((h - 1) - Distance(y) / range * (h - 1)));
    return QPoint(px, py);
}

void GMOvCurveEditor::PointerToValue(const QPoint& pos, double& x, double& y) const {
    const double range = mMaximum - mMinimum;
    const double s = Side() - 1;
    const double vx = (pos.x() - kGMOvCurveEditorBarWidth) * range / s;
    // Counts upwards from the widget's bottom edge; 17 is the lower bar of 10 plus the strip of 7.
    // The results are not clamped, so callers check or clamp them.
    const double vy = (height() - pos.y() - 17) * range / s;
    x = mInverted ? mMaximum - vx : mMinimum + vx;
    y = mInverted ? mMaximum - vy : mMinimum + vy;
}

int GMOvCurveEditor::AnchorCount() const {
    // Neighbouring segments share an anchor, so three segments have four anchors. The count is
    // therefore 0 or at least 2.
    return mCurve.GetCount() == 0 ? 0 : mCurve.GetCount() + 1;
}

GPointBase<double> GMOvCurveEditor::AnchorAt(int index) const {
    // The last anchor has no segment starting at it and is read as the end of the last segment.
    // The index must lie between 0 and AnchorCount() - 1.
    return index < mCurve.GetCount() ? mCurve[index].start : mCurve[index - 1].end;
}

// Finds the selection again by its coordinate, or gives -1. It does not look at mHasSelection, so
// callers check that first: a dropped selection is 0, 0, which may match a real anchor.
int GMOvCurveEditor::SelectedIndex() const {
    const int count = AnchorCount();
    for (int i = 0; i < count; ++i) {
        if (AnchorAt(i).IsNearlyEqual(mSelected))
            return i;
    }
    return -1;
}

bool GMOvCurveEditor::IsNearCurve(double x, double y) const {
    for (int32_t i = 0; i < mCurve.GetCount(); ++i) {
        double v = 0;
        // The first segment that covers x decides, by vertical distance alone. Outside the
        // segments the answer is false, even where DrawCurve extends the curve with a flat line.
        if (mCurve[i].ValueAt(x, v))
            return std::fabs(v - y) <= mYTolerance;
    }
    return false;
}

int GMOvCurveEditor::HitAnchor(double x, double y) const {
    const int count = AnchorCount();
    int nearest = -1;
    double best = 0;
    for (int i = 0; i < count; ++i) {
        const GPointBase<double> a = AnchorAt(i);
        const double d = std::hypot(a.mX - x, a.mY - y);
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    if (nearest < 0)
        return -1;
    // Only the nearest anchor is tested, against a box rather than a circle. In a range of 0 to
    // 100 it may be 5 away in x and 20 in y.
    const GPointBase<double> a = AnchorAt(nearest);
    if (std::fabs(a.mX - x) <= mXTolerance && std::fabs(a.mY - y) <= mYTolerance)
        return nearest;
    return -1;
}

// Splits the segment under x into two halves and selects the anchor where they meet. Returns false
// with the curve unchanged if no segment covers x or the split fails.
bool GMOvCurveEditor::InsertAnchor(double x, double y) {
    for (int32_t i = 0; i < mCurve.GetCount(); ++i) {
        double v = 0;
        // A click exactly on the curve inserts there too.
        if (!mCurve[i].ValueAt(x, v))
            continue;
        GTable<GCurveSegment> halves;
        if (!mCurve[i].SplitAtX(x, halves))
            return false;
        mCurve[i] = halves[0];
        mCurve.InsertAt(i + 1, halves[1]);
        mSelected = halves[0].end;
        mHasSelection = true;
        // A click close to the curve keeps the anchor on it and so keeps the shape. With the curve
        // at 40, a click at 42 leaves the anchor at 40, while one at 50 moves it to 50.
        if (std::fabs(v - y) > kGMOvCurveEditorSnapDistance || v < mMinimum || v > mMaximum)
            MoveSelectedAnchor(GMOvCurveEditorClamp(x, mMinimum, mMaximum),
                               GMOvCurveEditorClamp(y, mMinimum, mMaximum), true);
        // The move above removes the new anchor if its target is refused, so there may be nothing
        // selected to report.
        if (mHasSelection)
            emit AnchorPointSelected(true, mSelected);
        emit FunctionChanged();
        return true;
    }
    return false;
}

// Slides the first or last anchor sideways at its own height. Mode 0 picks the nearer end, 1
// forces the first and 2 the last. Returns the end moved, or 0 if nothing was chosen or the move
// was refused.
int GMOvCurveEditor::DragEndMarker(double x, int mode) {
    const int count = AnchorCount();
    if (count < 2)
        return 0;
    // The distances are to the last anchor (a) and the first (b). With ends at 0 and 100, x = 30
    // gives 70 and 30, so the first is chosen; x = 50 is a tie and chooses neither.
    const double a = std::fabs(x - AnchorAt(count - 1).mX);
    const double b = std::fabs(x - AnchorAt(0).mX);
    int chosen = 0;
    if (mode == 1 || (mode == 0 && a > b))
        chosen = 1;
    else if (mode == 2 || (mode == 0 && a < b))
        chosen = 2;
    if (chosen == 0)
        return 0;
    const GPointBase<double> anchor = AnchorAt(chosen == 1 ? 0 : count - 1);
    mSelected = anchor;
    mHasSelection = true;
    emit AnchorPointSelected(true, mSelected);
    // Keeps one step from the neighbouring anchor. The outer side is not clamped here;
    // MoveSelectedAnchor refuses a target beyond the range.
    const double target = chosen == 1 ? std::min(x, AnchorAt(1).mX - mStep)
                                      : std::max(x, AnchorAt(count - 2).mX + mStep);
    return MoveSelectedAnchor(target, anchor.mY, true) ? chosen : 0;
}

void GMOvCurveEditor::DropSelection(const GPointBase<double>& reported) {
    // State is cleared before the signal, so a slot that asks for the selection already finds
    // none. The reported point is 0, 0 or the place of the click that dropped it.
    mHasSelection = false;
    mSelected = GPointBase<double>(0, 0);
    emit AnchorPointSelected(false, reported);
}

void GMOvCurveEditor::SetCrossCursor() {
    // Built once on the first call, when the GUI application that bitmaps and cursors need is
    // running. If either image fails to load, the standard cross is used for good.
    static const QCursor cross = [] {
        const QBitmap bitmap(ResolveArtworkPath(QStringLiteral("CrossCursor.bmp")));
        const QBitmap mask(ResolveArtworkPath(QStringLiteral("CrossCursorMask.bmp")));
        if (bitmap.isNull() || mask.isNull())
            return QCursor(Qt::CrossCursor);
        return QCursor(bitmap, mask, 8, 8);
    }();
    setCursor(cross);
}

// --- Events ---------------------------------------------------------------------------------

void GMOvCurveEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    double x = 0;
    double y = 0;
    PointerToValue(event->pos(), x, y);
    if (!(mMinimum <= x && x <= mMaximum)) {
        update();
        return;
    }
    // The strip with the end markers comes first, because its y lies below the grid and would fail
    // the range test that follows.
    if (height() - event->pos().y() < kGMOvCurveEditorStripHeight && mCurve.GetCount() > 0) {
        mEndMarkerMode = DragEndMarker(x, 0);
    } else if (mMinimum <= y && y <= mMaximum) {
        const int hit = HitAnchor(x, y);
        if (hit >= 0) {
            const GPointBase<double> anchor = AnchorAt(hit);
            // Pressing the anchor that is already selected starts a drag without announcing the
            // selection again.
            if (!mHasSelection || !anchor.IsNearlyEqual(mSelected)) {
                mSelected = anchor;
                mHasSelection = true;
                emit AnchorPointSelected(true, mSelected);
            }
            mDragging = true;
        } else {
            if (mHasSelection)
                DropSelection(GPointBase<double>(x, y));
            // The inserted anchor is dragged at once, so one press can both create and place it.
            if (IsNearCurve(x, y) && InsertAnchor(x, y))
                mDragging = true;
        }
    }
    update();
}

void GMOvCurveEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Ends each kind of drag and forgets the area for putting an anchor back. The selection stays,
    // so the arrow keys can go on with the same anchor.
    mDragging = false;
    mEndMarkerMode = 0;
    std::fill(std::begin(mReinsert), std::end(mReinsert), 0.0);
    setCursor(Qt::ArrowCursor);
    update();
}

void GMOvCurveEditor::mouseMoveEvent(QMouseEvent* event) {
    double x = 0;
    double y = 0;
    PointerToValue(event->pos(), x, y);
    // A marker drag keeps the end chosen at the press, even when the pointer comes closer to the
    // other one.
    if (mEndMarkerMode != 0) {
        DragEndMarker(x, mEndMarkerMode);
        return;
    }
    const int count = AnchorCount();
    const int index = mDragging && mHasSelection ? SelectedIndex() : -1;
    if (index >= 0 && count >= 2) {
        const double cy = GMOvCurveEditorClamp(y, mMinimum, mMaximum);
        // End anchors follow the pointer with clamped values, also outside the grid. Returning
        // here keeps them from the removal below.
        if (index == 0) {
            MoveSelectedAnchor(std::min(std::max(mMinimum, x), AnchorAt(1).mX - mStep), cy, false);
            return;
        }
        if (index == count - 1) {
            MoveSelectedAnchor(std::min(std::max(AnchorAt(count - 2).mX + mStep, x), mMaximum),
                               cy, false);
            return;
        }
    }
    const int px = event->pos().x();
    const int fromBottom = height() - event->pos().y();
    const int side = Side();
    // Dragging an inner anchor off the grid removes it. Later moves outside find no selection, so
    // RemoveSelectedAnchor does nothing more.
    if (px < 10 || fromBottom < 17 || px > side + 10 || fromBottom > side + 17) {
        if (mDragging) {
            RemoveSelectedAnchor();
        } else {
            emit GridPositionChanged(0, 0);
            setCursor(Qt::ArrowCursor);
        }
        return;
    }
    emit GridPositionChanged(GMOvCurveEditorClamp(x, mMinimum, mMaximum),
                             GMOvCurveEditorClamp(y, mMinimum, mMaximum));
    if (mDragging) {
        // Four zeros mean that no anchor is waiting to come back. Otherwise the pointer must enter
        // the area before InsertAnchor restores it; clearing the area then lets the next move drag
        // it normally.
        const bool hasArea =
            mReinsert[0] != 0 || mReinsert[1] != 0 || mReinsert[2] != 0 || mReinsert[3] != 0;
        if (hasArea) {
            if (mReinsert[0] <= x && x <= mReinsert[2] && mReinsert[1] <= y && y <= mReinsert[3] &&
                InsertAnchor(x, y))
                std::fill(std::begin(mReinsert), std::end(mReinsert), 0.0);
            return;
        }
        SetCrossCursor();
        // Dragging an inner anchor to or past a neighbour's x is refused and so removes it, which
        // sets up the area for putting it back.
        MoveSelectedAnchor(x, y, true);
        return;
    }
    if (!IsNearCurve(x, y))
        setCursor(Qt::ArrowCursor);
    else if (mHasSelection && std::fabs(mSelected.mY - y) <= mYTolerance &&
             std::fabs(mSelected.mX - x) <= mXTolerance)
        setCursor(Qt::OpenHandCursor);
    else
        SetCrossCursor();
}

void GMOvCurveEditor::keyPressEvent(QKeyEvent* event) {
    // Arrow keys can carry the keypad modifier, so it is masked out; a key with another modifier
    // is not handled.
    if (!mHasSelection || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    // The sign flips with the axes, so that the right arrow moves the anchor right on screen in
    // both modes. A step that is refused leaves the anchor in place, as removal is off for keys.
    const double step = mInverted ? -mStep : mStep;
    switch (event->key()) {
    case Qt::Key_Delete:
        RemoveSelectedAnchor();
        break;
    case Qt::Key_Left:
        MoveSelectedAnchor(mSelected.mX - step, mSelected.mY, false);
        break;
    case Qt::Key_Right:
        MoveSelectedAnchor(mSelected.mX + step, mSelected.mY, false);
        break;
    case Qt::Key_Up:
        MoveSelectedAnchor(mSelected.mX, mSelected.mY + step, false);
        break;
    case Qt::Key_Down:
        MoveSelectedAnchor(mSelected.mX, mSelected.mY - step, false);
        break;
    default:
        break;
    }
}

void GMOvCurveEditor::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit GridPositionChanged(0, 0);
    setCursor(Qt::ArrowCursor);
}

void GMOvCurveEditor::resizeEvent(QResizeEvent* event) {
    // The height decides the size. The resize below raises this event again with equal sides, and
    // there the recursion stops.
    QWidget::resizeEvent(event);
    if (width() != height())
        resize(height(), height());
}

// --- Painting -------------------------------------------------------------------------------

QColor GMOvCurveEditor::CurveColor() const {
    // Chooses the end colour that can be seen on white: black to white gives black, cyan to white
    // gives cyan, black to red gives red.
    if (mLowColor == QColor(Qt::white))
        return mHighColor;
    if (mHighColor == QColor(Qt::white) || mHighColor == QColor(Qt::black))
        return mLowColor;
    return mHighColor;
}

void GMOvCurveEditor::DrawCurve(QPainter& painter, const GTable<GCurveSegment>& curve,
                                const QColor& color) const {
    if (curve.GetCount() == 0)
        return;
    const QRect grid = GridRect();
    painter.save();
    painter.setClipRect(grid);
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    const auto pixel = [&](const GPointBase<double>& p) { return ValueToPixel(p.mX, p.mY, grid); };
    const GPointBase<double> first = curve[0].start;
    // Before its first anchor and after its last one the curve is drawn as a flat line at that
    // anchor's value.
    if (first.mX > mMinimum)
        painter.drawLine(ValueToPixel(mMinimum, first.mY, grid), pixel(first));
    for (int32_t i = 0; i < curve.GetCount(); ++i) {
        const GCurveSegment& s = curve[i];
        if (s.IsStraight()) {
            painter.drawLine(pixel(s.start), pixel(s.end));
            continue;
        }
        QPainterPath path(pixel(s.start));
        path.cubicTo(pixel(s.control1), pixel(s.control2), pixel(s.end));
        painter.drawPath(path);
        // A curved segment can overshoot the range, where the clip hides it. If it crosses a limit
        // exactly twice, a line along that grid edge joins the two crossings.
        const double levels[2] = {std::trunc(mMinimum), std::trunc(mMaximum)};
        for (const double level : levels) {
            const GTable<double> xs = s.XValuesAt(level);
            if (xs.GetCount() != 2)
                continue;
            QPoint a = ValueToPixel(xs[0], level, grid);
            QPoint b = ValueToPixel(xs[1], level, grid);
            // The maximum lies at the top unless the axes are inverted. The line is moved one
            // pixel into the grid, downwards at the top and upwards at the bottom.
            const bool topEdge = (level == levels[1]) != mInverted;
            const int shift = topEdge ? 1 : -1;
            a.ry() += shift;
            b.ry() += shift;
            painter.drawLine(a, b);
        }
    }
    const GPointBase<double> last = curve[curve.GetCount() - 1].end;
    if (last.mX < mMaximum)
        painter.drawLine(pixel(last), ValueToPixel(mMaximum, last.mY, grid));
    painter.restore();
}

void GMOvCurveEditor::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect grid = GridRect();
    const int side = Side();
    // Painting needs a side of at least 2, and a very small widget can even give a negative one.
    if (side <= 1)
        return;
    const QColor curveColor = CurveColor();

    painter.save();
    painter.fillRect(grid, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    const QPoint outline[4] = {grid.topLeft(), grid.topRight(), grid.bottomRight(),
                               grid.bottomLeft()};
    painter.drawPolygon(outline, 4);
    painter.restore();

    if (mHistogram) {
        painter.save();
        const QRect inner(grid.left() + 1, grid.top() + 1, grid.width() - 1, grid.height() - 1);
        GTable<double> bars;
        // Asks for one bar per pixel column, each a fraction of the inner height. At 80 pixels a
        // bar of 0.25 is 20 high, and one of 0.01 truncates to 0 and is skipped.
        mHistogram->Resample(inner.width(), bars, mInverted);
        QColor fill = curveColor;
        fill.setAlphaF(0.2);
        for (int32_t i = 0; i < bars.GetCount(); ++i) {
            const int h = int(std::trunc(inner.height() * bars[i]));
            if (h > 0)
                painter.fillRect(QRect(inner.left() + i, inner.bottom() - h + 1, 1, h), fill);
        }
        painter.restore();
    }

    painter.save();
    const double range = mMaximum - mMinimum;
    const auto gridLine = [&](double value) {
        const QPoint p = ValueToPixel(value, value, grid);
        painter.drawLine(grid.left() + 1, p.y(), grid.left() + grid.width() - 2, p.y());
        painter.drawLine(p.x(), grid.top() + 1, p.x(), grid.top() + grid.height() - 2);
    };
    painter.setPen(QPen(Qt::lightGray, 1));
    // Starts at 1 and stops before mDivisions, leaving out the borders. Four divisions of 0 to 100
    // give lines at 25, 50 and 75, and the one at 50 is then redrawn darker.
    for (int i = 1; i < mDivisions; ++i)
        gridLine(mMinimum + i * range / mDivisions);
    painter.setPen(QPen(Qt::gray, 1));
    if (mDivisions > 0 && mDivisions % 2 == 0)
        gridLine(mMinimum + (mDivisions / 2) * range / mDivisions);
    painter.drawLine(grid.bottomLeft(), grid.topRight());
    painter.restore();

    // The upright bar shows the colour of each output value, so its ends swap when inverting puts
    // the minimum at the top.
    const QColor top = mInverted ? mLowColor : mHighColor;
    const QColor bottom = mInverted ? mHighColor : mLowColor;
    painter.save();
    const QRect outputBar(0, kGMOvCurveEditorTop, kGMOvCurveEditorBarWidth, side);
    const QRect outputFill(outputBar.left(), outputBar.top(), outputBar.width() - 1,
                           outputBar.height());
    QLinearGradient vertical(outputFill.topLeft(), outputFill.bottomLeft());
    vertical.setColorAt(0, top);
    vertical.setColorAt(1, bottom);
    painter.fillRect(outputFill, vertical);
    painter.setPen(QPen(Qt::lightGray, 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, hence the
    // adjustment.
    painter.drawRect(outputBar.adjusted(0, 0, -1, -1));
    painter.restore();

    painter.save();
    const QRect inputBar(kGMOvCurveEditorBarWidth, side + 3, side, kGMOvCurveEditorBarWidth);
    const QRect inputFill(inputBar.left(), inputBar.top() + 1, inputBar.width(),
                          inputBar.height() - 2);
    QLinearGradient horizontal(inputFill.topLeft(), inputFill.topRight());
    horizontal.setColorAt(0, mInverted ? mHighColor : mLowColor);
    horizontal.setColorAt(1, mInverted ? mLowColor : mHighColor);
    painter.fillRect(inputFill, horizontal);
    painter.setPen(QPen(Qt::lightGray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inputBar.adjusted(0, 0, -1, -1));
    painter.restore();

    if (mCurve.GetCount() > 0) {
        painter.save();
        const QRect strip(kGMOvCurveEditorBarWidth, side + 13, side, kGMOvCurveEditorStripHeight);
        const int b = strip.bottom();
        const auto marker = [&](double x, const QColor& fill) {
            // Only x of the result is used, so any y in the range would do. The strip has the
            // grid's left edge and width, which puts each marker under its anchor.
            const int d = ValueToPixel(x, mMinimum, strip).x();
            const QPoint shape[5] = {QPoint(d, b - 7), QPoint(d + 4, b - 3), QPoint(d + 4, b),
                                     QPoint(d - 4, b), QPoint(d - 4, b - 3)};
            painter.setBrush(fill);
            painter.drawPolygon(shape, 5);
        };
        marker(mCurve[0].start.mX, mLowColor);
        marker(mCurve[mCurve.GetCount() - 1].end.mX, mHighColor);
        painter.restore();
    }

    for (const auto& background : mBackground) {
        const GTable<GCurveSegment>& curve = background.first;
        if (curve.GetCount() == 0)
            continue;
        // A single segment from the lowest corner to the highest is left out, as the grid already
        // has its diagonal there. Only the end points are compared.
        if (curve.GetCount() == 1 && curve[0].start.mX <= mMinimum &&
            curve[0].start.mY <= mMinimum && curve[0].end.mX >= mMaximum &&
            curve[0].end.mY >= mMaximum)
            continue;
        const QColor color =
            background.second == QColor(Qt::black) ? QColor(Qt::darkGray) : background.second;
        DrawCurve(painter, curve, color);
    }

    if (mCurve.GetCount() > 0) {
        const QColor color = GMOvCurveEditorDrawnColor(curveColor);
        // The cross lines through the dragged anchor are drawn before the curve, so the curve and
        // the anchor squares lie on top.
        if (mDragging && mHasSelection) {
            painter.save();
            painter.setPen(QPen(Qt::darkGray, 1));
            const QPoint p = ValueToPixel(mSelected.mX, mSelected.mY, grid);
            painter.drawLine(p.x(), grid.top() + 1, p.x(), grid.top() + side - 2);
            painter.drawLine(grid.left() + 1, p.y(), grid.right() - 2, p.y());
            painter.restore();
        }
        DrawCurve(painter, mCurve, color);
        painter.save();
        painter.setPen(QPen(color, 1));
        const auto square = [&](const GPointBase<double>& anchor) {
            const QPoint p = ValueToPixel(anchor.mX, anchor.mY, grid);
            if (mHasSelection && anchor.IsNearlyEqual(mSelected))
                painter.fillRect(QRect(p.x() - 2, p.y() - 2, 5, 5), color);
            else
                painter.drawRect(p.x() - 2, p.y() - 2, 5, 5);
        };
        // Inner anchors are drawn twice, as the end of one segment and the start of the next, on
        // the same pixels.
        for (int32_t i = 0; i < mCurve.GetCount(); ++i) {
            square(mCurve[i].start);
            square(mCurve[i].end);
        }
        painter.restore();
    }
}
