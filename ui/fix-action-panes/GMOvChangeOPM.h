#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The overprint-mode fix: standard (0) or Illustrator (1) overprint mode.
class GMOvChangeOPM : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeOPM(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeOPM() override;
};
