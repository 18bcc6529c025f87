#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QStackedLayout;

// A chosen page box must compare with a width and height, or equal a rectangle, within a
// precision; the mode switches between the size page and the rectangle page.
class GMOvCheckPageBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageBox() override;

    QComboBox* GetMode() const { return mMode; }
    QComboBox* GetPageBox() const { return mPageBox; }
    QStackedLayout* GetPages() const { return mPages; }
    GvvCheckBoxWithVariable* GetIgnoreOrientation() const { return mIgnoreOrientation; }

private slots:
    // Index 0 shows the size page and the orientation box, 1 the rectangle page without it.
    void RectangleSizePopupMenuSelectionChanged(int index);

private:
    QComboBox* mMode;
    QComboBox* mPageBox;
    QStackedLayout* mPages;
    GvvCheckBoxWithVariable* mIgnoreOrientation;
};
