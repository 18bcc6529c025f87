/*
 * Shows a box with a draggable square and turns the drag into a pair of point flags. A press
 * starts from the committed pair, each move asks NearestAnchorPair for the closest allowed pair
 * and snaps the current pair to it, and the release commits that pair and emits ValueChanged.
 * LayOut derives all rectangles from the current pair, so it must run after each change of that
 * pair and before the rectangles are used.
 */
#include "ui/GQUINinePointControl.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

using Position = GPositionSupport::Position;

// The picture sits here whatever the widget's size.
const QRect kPictureRect(2, 2, 96, 96);

struct PointAnchor {
    int32_t point;
    Position anchor;
};

// Top and bottom are exchanged between the two columns, while the centre and the left and right
// middles keep their place. Both lookups search this table, so each flag and each anchor may
// appear only once.
const PointAnchor kPointAnchors[9] = {
    {GQUINinePointControl::kCentre, GPositionSupport::kCentre},
    {GQUINinePointControl::kTopLeft, GPositionSupport::kBottomLeft},
    {GQUINinePointControl::kBottomLeft, GPositionSupport::kTopLeft},
    {GQUINinePointControl::kTopRight, GPositionSupport::kBottomRight},
    {GQUINinePointControl::kBottomRight, GPositionSupport::kTopRight},
    {GQUINinePointControl::kMiddleLeft, GPositionSupport::kLeftMiddle},
    {GQUINinePointControl::kBottomCentre, GPositionSupport::kTopMiddle},
    {GQUINinePointControl::kMiddleRight, GPositionSupport::kRightMiddle},
    {GQUINinePointControl::kTopCentre, GPositionSupport::kBottomMiddle},
};

// The box spans 25 to 74 with an inset of 23, and 12 to 87 with 10. The wider inset leaves room
// for a square hanging outside the box; with equal points the square lies inside it.
int BoxInset(bool samePointMode) {
    return samePointMode ? 10 : 23;
}

int SquareSize(bool samePointMode) {
    return samePointMode ? 30 : 18;
}

// The point of a rectangle a flag stands for; (0, 0) for a value that is no single flag.
QPoint PointOn(const QRect& rect, int32_t point) {
    // QRect's right and bottom are its last pixels, so a box from 25 to 74 has its centre at 49.
    const QPoint centre = rect.center();
    switch (point) {
    case GQUINinePointControl::kCentre:
        return centre;
    case GQUINinePointControl::kTopLeft:
        return rect.topLeft();
    case GQUINinePointControl::kTopCentre:
        return QPoint(centre.x(), rect.top());
    case GQUINinePointControl::kTopRight:
        return rect.topRight();
    case GQUINinePointControl::kBottomLeft:
        return rect.bottomLeft();
    case GQUINinePointControl::kBottomCentre:
        return QPoint(centre.x(), rect.bottom());
    case GQUINinePointControl::kBottomRight:
        return rect.bottomRight();
    case GQUINinePointControl::kMiddleLeft:
        return QPoint(rect.left(), centre.y());
    case GQUINinePointControl::kMiddleRight:
        return QPoint(rect.right(), centre.y());
    default:
        return QPoint(0, 0);
    }
}

// Where the square's top-left corner lies from the point of the square that sits on the box.
QPoint SquareOffset(int32_t point, int size) {
    // For a square of 18, kMiddleRight gives (-18, -9): the square then ends at the attachment
    // point and is centred on it vertically.
    const int half = size / 2;
    switch (point) {
    case GQUINinePointControl::kCentre:
        return QPoint(-half, -half);
    case GQUINinePointControl::kTopCentre:
        return QPoint(-half, 0);
    case GQUINinePointControl::kTopRight:
        return QPoint(-size, 0);
    case GQUINinePointControl::kBottomLeft:
        return QPoint(0, -size);
    case GQUINinePointControl::kBottomCentre:
        return QPoint(-half, -size);
    case GQUINinePointControl::kBottomRight:
        return QPoint(-size, -size);
    case GQUINinePointControl::kMiddleLeft:
        return QPoint(0, -half);
    case GQUINinePointControl::kMiddleRight:
        return QPoint(-size, -half);
    // kTopLeft comes here as well, since the square's own corner needs no shift.
    default:
        return QPoint(0, 0);
    }
}

// An empty mask allows all nine points.
int32_t Allowed(int32_t mask) {
    // Bits above kAllPoints do not count: a mask of 512 is treated as empty.
    return (mask & GQUINinePointControl::kAllPoints) != 0 ? mask : GQUINinePointControl::kAllPoints;
}

// The anchors of the allowed points in ascending flag order.
GTable<Position> AnchorsOf(int32_t mask) {
    mask = Allowed(mask);
    GTable<Position> anchors;
    // Walks the single bits 1 to 256. A mask of 130 gives the anchors of kTopLeft (2) and then
    // kMiddleLeft (128).
    for (int32_t point = 1; point <= GQUINinePointControl::kMiddleRight; point <<= 1)
        if (mask & point)
            anchors.Append(GQUINinePointControl::AnchorOfPoint(point));
    return anchors;
}

// Left, top, right, bottom, the top being the smaller y.
GRectBase<double> RectFromQRect(const QRect& rect) {
    // The right and bottom edges passed on are the last pixels inside, one less than left plus
    // width and top plus height.
    return GRectBase<double>(rect.left(), rect.top(), rect.right(), rect.bottom());
}

} // namespace

GQUINinePointControl::GQUINinePointControl(QWidget* parent, int32_t allowedReferencePoints,
                                           int32_t allowedObjectPoints, int32_t referencePoint,
                                           int32_t objectPoint, bool samePointMode)
    : QWidget(parent), mAllowedObjectPoints(allowedObjectPoints),
      mAllowedReferencePoints(allowedReferencePoints), mSamePointMode(samePointMode),
      mReferencePoint(referencePoint), mObjectPoint(objectPoint),
      mCurrentReferencePoint(referencePoint), mCurrentObjectPoint(objectPoint) {
    // Holds the whole picture, whose last pixel is at 97.
    setMinimumSize(100, 100);
    LayOut();
}

GQUINinePointControl::~GQUINinePointControl() = default;

GPositionSupport::Position GQUINinePointControl::AnchorOfPoint(int32_t point) {
    for (const PointAnchor& entry : kPointAnchors)
        if (entry.point == point)
            return entry.anchor;
    return GPositionSupport::kCentre;
}

int32_t GQUINinePointControl::PointOfAnchor(GPositionSupport::Position anchor) {
    for (const PointAnchor& entry : kPointAnchors)
        if (entry.anchor == anchor)
            return entry.point;
    return 0;
}

// During a drag this still gives the committed pair, not the one on screen.
void GQUINinePointControl::GetValue(int32_t& referencePoint, int32_t& objectPoint) const {
    referencePoint = mReferencePoint;
    objectPoint = mObjectPoint;
}

// Sets the committed and the current pair together, so the picture follows at once. The points are
// not checked against the allowed masks.
void GQUINinePointControl::SetValue(int32_t referencePoint, int32_t objectPoint) {
    mReferencePoint = mCurrentReferencePoint = referencePoint;
    mObjectPoint = mCurrentObjectPoint = objectPoint;
    LayOut();
    update();
}

void GQUINinePointControl::LayOut() {
    mFrameRect = kPictureRect;
    const int inset = BoxInset(mSamePointMode);
    mBoxRect = kPictureRect.adjusted(inset, inset, -inset, -inset);
    const int size = SquareSize(mSamePointMode);
    // Reference kTopLeft with object kBottomRight and a square of 18 gives (25, 25) + (-18, -18) =
    // (7, 7), so the square touches the box's corner from outside.
    mSquarePosition =
        PointOn(mBoxRect, mCurrentReferencePoint) + SquareOffset(mCurrentObjectPoint, size);
    mSquareRect = QRect(mSquarePosition, QSize(size, size));
}

void GQUINinePointControl::mousePressEvent(QMouseEvent* event) {
    mDragging = mFrameRect.contains(event->pos());
    mPressPosition = event->globalPos();
    // Starts again from the committed pair, dropping whatever an unfinished drag left behind.
    mCurrentReferencePoint = mReferencePoint;
    mCurrentObjectPoint = mObjectPoint;
    mChanged = false;
    LayOut();
    update();
}

void GQUINinePointControl::mouseMoveEvent(QMouseEvent* event) {
    if (!mDragging)
        return;
    // The offset is added to the square's last snapped place, so mPressPosition must always be the
    // pointer position that belongs to that place.
    const QRect candidate = mSquareRect.translated(event->globalPos() - mPressPosition);
    Position referenceAnchor = GPositionSupport::kCentre;
    Position objectAnchor = GPositionSupport::kCentre;
    double dx = 0;
    double dy = 0;
    NearestAnchorPair(RectFromQRect(mBoxRect), AnchorsOf(mAllowedReferencePoints),
                      RectFromQRect(candidate), AnchorsOf(mAllowedObjectPoints), referenceAnchor,
                      objectAnchor, dx, dy);
    const int32_t referencePoint = PointOfAnchor(referenceAnchor);
    const int32_t objectPoint = PointOfAnchor(objectAnchor);
    // In same-point mode a pair of different points is refused. Otherwise both points must be in
    // their masks, which also refuses the 0 that PointOfAnchor gives for an unknown anchor.
    const bool accepted = mSamePointMode
                              ? referencePoint == objectPoint
                              : (referencePoint & Allowed(mAllowedReferencePoints)) != 0 &&
                                    (objectPoint & Allowed(mAllowedObjectPoints)) != 0;
    if (accepted) {
        if (objectPoint != mCurrentObjectPoint) {
            mCurrentObjectPoint = objectPoint;
            // The square has jumped to a new place, so the offset restarts at zero here. Keeping
            // the old start would add the distance already dragged a second time.
            mPressPosition = event->globalPos();
            mChanged = true;
        }
        if (referencePoint != mCurrentReferencePoint) {
            mCurrentReferencePoint = referencePoint;
            mPressPosition = event->globalPos();
            mChanged = true;
        }
        LayOut();
    }
    update();
}

void GQUINinePointControl::mouseReleaseEvent(QMouseEvent*) {
    // mChanged tells that some snap took place, not that the final pair differs from the committed
    // one. A click without a snap emits nothing.
    const bool commit = mDragging && mChanged;
    mDragging = false;
    if (!commit)
        return;
    // Committed before the signal, so that a slot calling GetValue reads the new pair.
    mReferencePoint = mCurrentReferencePoint;
    mObjectPoint = mCurrentObjectPoint;
    mChanged = false;
    emit ValueChanged();
}

void GQUINinePointControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.save();
    LayOut();

    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(mFrameRect);
    // Inset by one pixel to keep the outline just drawn; the square below is filled the same way.
    painter.fillRect(mFrameRect.adjusted(1, 1, -1, -1), isEnabled() ? Qt::white : Qt::lightGray);

    const QPen boxPen(QColor(50, 50, 50), 1);
    const QPoint attachment = PointOn(mBoxRect, mCurrentReferencePoint);

    painter.setPen(QPen(Qt::darkBlue, 2));
    painter.drawRect(mSquareRect);
    painter.fillRect(mSquareRect.adjusted(1, 1, -1, -1), QBrush(Qt::darkBlue, Qt::Dense7Pattern));

    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    // The guide lines run from 3 to 96, just inside the frame, and cross at the attachment point.
    painter.drawLine(3, attachment.y(), 96, attachment.y());
    painter.drawLine(attachment.x(), 3, attachment.x(), 96);

    painter.setPen(QPen(Qt::gray, 6, Qt::SolidLine));
    painter.drawLine(attachment.x(), attachment.y() - 1, attachment.x(), attachment.y() + 1);

    painter.setPen(boxPen);
    // Drawn last, so the box's outline stays visible over the square and the guides.
    painter.drawRect(mBoxRect);
    painter.restore();
}

// Nothing to do: the picture's place and size do not depend on the widget's.
void GQUINinePointControl::resizeEvent(QResizeEvent*) {}
