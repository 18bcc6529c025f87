#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The x-height select: a comparison, the x-height, and whether text of unknown x-height is
// selected too.
class GMOvSelectFontXHeight : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFontXHeight(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFontXHeight() override;
};
