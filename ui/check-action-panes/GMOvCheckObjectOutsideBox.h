#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QComboBox;

// Finds objects lying completely outside a chosen page box and can leave them selected.
class GMOvCheckObjectOutsideBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckObjectOutsideBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckObjectOutsideBox() override;

    QComboBox* GetPageBox() const { return mPageBox; }
    GvvCheckBoxWithVariable* GetSelectObjects() const { return mSelectObjects; }

private:
    QComboBox* mPageBox;
    GvvCheckBoxWithVariable* mSelectObjects;
};
