#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The data-format select: whether ASCII or binary documents are selected.
class GMOvSelectByDocDataFormat : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByDocDataFormat(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByDocDataFormat() override;

    QComboBox* GetDataFormat() const { return mDataFormat; }

private:
    QComboBox* mDataFormat;
};
