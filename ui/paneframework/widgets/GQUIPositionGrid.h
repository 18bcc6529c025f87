#pragma once

#include "ui/paneframework/widgets/GQUIAnchorButtons.h"

#include <QWidget>

#include <cstdint>

class QToolButton;

// Nine anchor buttons for choosing the reference point of a rectangle. The value is an
// anchor-position code (GPositionSupport::Position); a new grid holds bottom left.
class GQUIPositionGrid : public QWidget {
    Q_OBJECT

public:
    explicit GQUIPositionGrid(QWidget* parent);
    ~GQUIPositionGrid() override;

    // Checks the button of the code, or none for a code outside 0 to 8, which is kept all the
    // same; announces nothing.
    void SetPosition(int32_t position);
    int32_t GetPosition() const { return mPosition; }

signals:
    void PositionGridChanged();

private slots:
    void AnchorPointsChanged();

private:
    QToolButton* mButtons[kAnchorButtonCount] = {};
    int32_t mPosition = 1;
};
