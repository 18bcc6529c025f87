#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The x-height check: a comparison and the x-height the text's x-height is compared with.
class GMOvCheckFontXHeight : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontXHeight(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontXHeight() override;
};
