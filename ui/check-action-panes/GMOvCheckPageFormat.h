#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The check that the media box is a multiple of a column width and spacing and/or of a row
// height and spacing.
class GMOvCheckPageFormat : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageFormat(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageFormat() override;
};
