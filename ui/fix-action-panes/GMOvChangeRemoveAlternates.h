#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The fix that removes alternate images: which image is kept.
class GMOvChangeRemoveAlternates : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveAlternates(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveAlternates() override;

private:
    QComboBox* mKeep;
};
