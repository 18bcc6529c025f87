#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The OpenType select: embedded fonts that are, or are not, OpenType.
class GMOvSelectOpenTypeEmbedded : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectOpenTypeEmbedded(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectOpenTypeEmbedded() override;
};
