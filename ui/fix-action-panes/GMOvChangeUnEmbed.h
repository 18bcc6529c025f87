#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The un-embedding fix: whether the fix fails where the font it leaves would not be safe.
class GMOvChangeUnEmbed : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeUnEmbed(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeUnEmbed() override;
};
