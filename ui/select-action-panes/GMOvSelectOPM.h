#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The overprint-mode select: fill or stroke whose mode is, or is not, the chosen one.
class GMOvSelectOPM : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectOPM(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectOPM() override;
};
