#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The embedding select: embedded, or unembedded, fonts.
class GMOvSelectFontEmbedded : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFontEmbedded(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFontEmbedded() override;
};
