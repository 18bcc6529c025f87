#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The trapped flag fix: the state the flag is set to, and whether only an "unknown" state is
// changed.
class GMOvChangeTrappedFlag : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeTrappedFlag(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeTrappedFlag() override;
};
