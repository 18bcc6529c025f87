#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;
class QLabel;

// The security check: whether the document must or must not use the chosen encryption, with
// the name of a custom security handler shown only for "Custom".
class GMOvCheckDocEncryption : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocEncryption(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocEncryption() override;

private slots:
    void PopupMenu0SelectionChanged(int inIndex);

private:
    QComboBox* mEncryption;
    QLabel* mHandlerNameLabel;
    GvvLineEditWithVariable* mHandlerName;
};
