#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects objects by the width or the height of their box against a length.
class GMOvSelectSize : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectSize(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectSize() override;
};
