#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Selects pages by their orientation, measured on a chosen page box.
class GMOvSelectPageOrientation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageOrientation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageOrientation() override;

    QComboBox* GetOrientation() const { return mOrientation; }
    QComboBox* GetReferenceBox() const { return mReferenceBox; }

private:
    QComboBox* mOrientation;
    QComboBox* mReferenceBox;
};
