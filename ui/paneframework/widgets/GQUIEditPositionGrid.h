#pragma once

#include "core/geometry/GRectBase.h"
#include "ui/paneframework/widgets/GQUIAnchorButtons.h"

#include <QWidget>

#include <cstdint>

class GQUIUnitSpinBox;
class QToolButton;

// A rectangle edited as the position of one of its nine anchor points (X, Y) and its size (W, H),
// with a lock that keeps the proportions while the size changes. The fields show the rectangle at
// the checked anchor; choosing another anchor changes what they show, never the rectangle.
class GQUIEditPositionGrid : public QWidget {
    Q_OBJECT

public:
    explicit GQUIEditPositionGrid(QWidget* parent);
    ~GQUIEditPositionGrid() override;

    // Shows the rectangle and keeps it as it is, even where a field cannot show it (a width of
    // zero shows the smallest width); announces nothing.
    void SetRect(const GRectBase<double>& rect);
    const GRectBase<double>& GetRect() const { return mRect; }

signals:
    void PositionGridChanged();

private slots:
    void AnchorPointsChanged();
    void RectChanged();
    void SizeXChanged();
    void SizeYChanged();
    void LockChanged();

private:
    int32_t CheckedAnchor() const;
    void ShowRect(const GRectBase<double>& rect);
    void TakeOverSize();

    QToolButton* mButtons[kAnchorButtonCount] = {};
    GQUIUnitSpinBox* mX = nullptr;
    GQUIUnitSpinBox* mY = nullptr;
    GQUIUnitSpinBox* mWidth = nullptr;
    GQUIUnitSpinBox* mHeight = nullptr;
    QToolButton* mLock = nullptr;
    GRectBase<double> mRect;
    double mPreviousWidth = 0.0;
    double mPreviousHeight = 0.0;
};
