#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The document-encoding fix: whether the document's streams are made ASCII or binary.
class GMOvChangeDocEncoding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeDocEncoding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeDocEncoding() override;

    QComboBox* GetEncoding() const { return mEncoding; }

private:
    QComboBox* mEncoding;
};
