#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The OpenType check: embedded fonts must, or must not, be OpenType.
class GMOvCheckOpenTypeEmbedded : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckOpenTypeEmbedded(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckOpenTypeEmbedded() override;
};
