#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// All pages must have the same size, measured on the chosen page box.
class GMOvCheckPagesSameSize : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPagesSameSize(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPagesSameSize() override;

    QComboBox* GetBoxType() const { return mBoxType; }

private:
    QComboBox* mBoxType;
};
