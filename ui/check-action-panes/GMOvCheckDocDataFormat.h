#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The data-format check: the format, ASCII or binary, the document must have.
class GMOvCheckDocDataFormat : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocDataFormat(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocDataFormat() override;

    QComboBox* GetDataFormat() const { return mDataFormat; }

private:
    QComboBox* mDataFormat;
};
