#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-embedding check: fonts must, or must not, be embedded.
class GMOvCheckFontEmbedded : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontEmbedded(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontEmbedded() override;
};
