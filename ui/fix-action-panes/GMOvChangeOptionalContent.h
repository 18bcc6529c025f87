#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The clean-up of the document's layer configurations: five switches, one check box each.
class GMOvChangeOptionalContent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeOptionalContent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeOptionalContent() override;
};
