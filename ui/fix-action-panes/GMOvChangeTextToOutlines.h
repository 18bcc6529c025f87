#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Text to outlines: whether characters without a glyph (.notdef) are outlined too.
class GMOvChangeTextToOutlines : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeTextToOutlines(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeTextToOutlines() override;
};
