/*
 * Declares a pane that has no slots or logic of its own after construction: the constructor makes
 * the child widgets, and the getters hand out those same pointers.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Forward declarations are enough for pointers; code that uses what a getter returns must include
// the widget's own header.
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;

// Selects pages by the width and height of a chosen page box.
class GMOvSelectByPageBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByPageBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByPageBox() override;

    QComboBox* GetPageBox() const { return mPageBox; }
    QComboBox* GetWidthComparison() const { return mWidthComparison; }
    QComboBox* GetHeightComparison() const { return mHeightComparison; }
    QComboBox* GetCombination() const { return mCombination; }
    GvvUnitSpinBoxWithVariable* GetWidth() const { return mWidth; }
    GvvUnitSpinBoxWithVariable* GetHeight() const { return mHeight; }
    GvvUnitSpinBoxWithVariable* GetPrecision() const { return mPrecision; }
    GvvCheckBoxWithVariable* GetIgnoreOrientation() const { return mIgnoreOrientation; }

private:
    // All eight are created in the constructor with a Qt parent that deletes them, so neither this
    // class nor a caller of the getters may delete them.
    QComboBox* mPageBox;
    QComboBox* mWidthComparison;
    QComboBox* mHeightComparison;
    QComboBox* mCombination;
    GvvUnitSpinBoxWithVariable* mWidth;
    GvvUnitSpinBoxWithVariable* mHeight;
    GvvUnitSpinBoxWithVariable* mPrecision;
    GvvCheckBoxWithVariable* mIgnoreOrientation;
};
