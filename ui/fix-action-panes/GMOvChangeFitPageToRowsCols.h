#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fix that changes a page box so that its width fits a whole number of columns and its
// height a whole number of rows: the box, and per direction whether to fit it, the cell size
// and the spacing.
class GMOvChangeFitPageToRowsCols : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFitPageToRowsCols(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFitPageToRowsCols() override;
};
