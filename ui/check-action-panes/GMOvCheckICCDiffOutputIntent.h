#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The check of fill and stroke profiles equal to the output intent's profile.
class GMOvCheckICCDiffOutputIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckICCDiffOutputIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckICCDiffOutputIntent() override;
};
