#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class GMOvSelectAreaWidget;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QRadioButton;

// One page box of every page set anew (the box kind 1 media, 2 crop, 3 art, 4 trim, 5 bleed):
// to a given rectangle, grown or shrunk by four margins, to another box's size, or to the
// selection's bounds plus four offsets; the media box says where the content goes, the other
// boxes whether a missing box is created.
class GMOvChangeBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeBox(GOVisitorBase* visitor, QWidget* parent, int32_t boxKind);
    ~GMOvChangeBox() override;

private slots:
    // Keeps the rectangle well-formed: reversed corners are swapped, equal ones set one point
    // apart.
    void ValidateNewRect();
    // The page matrix can be ignored by every method but the other box's size.
    void UpdateIgnorePageMatrixEnabling();

private:
    void TakeArea();

    int32_t mBoxKind;
    GvvUnitSpinBoxWithVariable* mLowerLeftX;
    GvvUnitSpinBoxWithVariable* mLowerLeftY;
    GvvUnitSpinBoxWithVariable* mUpperRightX;
    GvvUnitSpinBoxWithVariable* mUpperRightY;
    GMOvSelectAreaWidget* mAreaWidget = nullptr;
    QRadioButton* mUseBoxSize;
    GvvCheckBoxWithVariable* mIgnorePageMatrix;
    bool mValidating = false;
};
