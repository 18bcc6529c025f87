#pragma once

#include "core/geometry/GPositionSupport.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>

// Picks how an object is anchored to a reference box: which of the box's nine points the object
// is attached to, and which of the object's own nine points sits there. The user drags the
// object's square over a picture of the box, and it snaps to the nearest allowed pair. In
// same-point mode both points must be the same point.
class GQUINinePointControl : public QWidget {
    Q_OBJECT

public:
    // One bit per point; a set of points is a mask of these.
    enum Point : int32_t {
        kCentre = 1,
        kTopLeft = 2,
        kTopCentre = 4,
        kTopRight = 8,
        kBottomLeft = 16,
        kBottomCentre = 32,
        kBottomRight = 64,
        kMiddleLeft = 128,
        kMiddleRight = 256,
        kAllPoints = 511,
    };

    // An empty mask allows every point.
    GQUINinePointControl(QWidget* parent, int32_t allowedReferencePoints,
                         int32_t allowedObjectPoints, int32_t referencePoint, int32_t objectPoint,
                         bool samePointMode);
    ~GQUINinePointControl() override;

    void GetValue(int32_t& referencePoint, int32_t& objectPoint) const;
    // Emits nothing.
    void SetValue(int32_t referencePoint, int32_t objectPoint);

    // The anchor search's number of a point (y growing downwards, so its "bottom" is the top of
    // the picture), and back. A value that is no single point gives the centre; an anchor outside
    // 0-8 gives 0.
    static GPositionSupport::Position AnchorOfPoint(int32_t point);
    static int32_t PointOfAnchor(GPositionSupport::Position anchor);

signals:
    void ValueChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Box, frame and square of the current points, as they are painted.
    void LayOut();

    int32_t mAllowedObjectPoints;
    int32_t mAllowedReferencePoints;
    bool mSamePointMode;
    int32_t mReferencePoint;
    int32_t mObjectPoint;
    int32_t mCurrentReferencePoint;
    int32_t mCurrentObjectPoint;
    QRect mBoxRect;
    QRect mFrameRect;
    QRect mSquareRect;
    QPoint mPressPosition;
    bool mDragging = false;
    bool mChanged = false;
    QPoint mSquarePosition;
};
