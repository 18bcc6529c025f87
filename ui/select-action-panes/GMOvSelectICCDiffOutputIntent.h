#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The select of objects whose fill or stroke profile equals the output intent's profile.
class GMOvSelectICCDiffOutputIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectICCDiffOutputIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectICCDiffOutputIntent() override;
};
