#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The subset-font select: a note on what it selects, and no setting.
class GMOvSelectFontSubsetted : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFontSubsetted(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFontSubsetted() override;
};
