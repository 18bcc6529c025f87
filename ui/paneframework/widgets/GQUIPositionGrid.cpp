/*
 * Keeps the check marks of the anchor buttons in step with one stored anchor code. A click runs
 * through AnchorPointsChanged, which finds the button, stores its code and emits; SetPosition
 * takes the code and looks for the button instead.
 */
#include "ui/paneframework/widgets/GQUIPositionGrid.h"

#include <QGridLayout>
#include <QToolButton>

GQUIPositionGrid::GQUIPositionGrid(QWidget* parent) : QWidget(parent) {
    for (int32_t i = 0; i < kAnchorButtonCount; ++i) {
        mButtons[i] = CreateAnchorButton(i, this);
        connect(mButtons[i], SIGNAL(clicked()), this, SLOT(AnchorPointsChanged()));
    }
    QGridLayout* square = CreateAnchorSquare(mButtons);
    setLayout(square);
    // This sets the check mark only. mPosition starts from its initialiser in the class, so the
    // default index and that code must mean the same anchor.
    mButtons[kDefaultAnchorIndex]->setChecked(true);
}

GQUIPositionGrid::~GQUIPositionGrid() = default;

void GQUIPositionGrid::SetPosition(int32_t position) {
    mPosition = position;
    // setChecked does not emit clicked, so AnchorPointsChanged does not run from here.
    for (int32_t i = 0; i < kAnchorButtonCount; ++i)
        mButtons[i]->setChecked(false);
    for (int32_t i = 0; i < kAnchorButtonCount; ++i) {
        if (AnchorCodeOfIndex(i) == position)
            mButtons[i]->setChecked(true);
    }
}

void GQUIPositionGrid::AnchorPointsChanged() {
    for (int32_t i = 0; i < kAnchorButtonCount; ++i) {
        if (mButtons[i] != sender())
            continue;
        // A click on the checked button has unchecked it: it stays the chosen one.
        for (int32_t j = 0; j < kAnchorButtonCount; ++j)
            mButtons[j]->setChecked(j == i);
        // Stored before the signal, so a slot that calls GetPosition reads the new code.
        mPosition = AnchorCodeOfIndex(i);
        emit PositionGridChanged();
        return;
    }
}
