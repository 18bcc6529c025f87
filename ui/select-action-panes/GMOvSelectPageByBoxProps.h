#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects pages by one of four page-box conditions, each with its own widgets.
class GMOvSelectPageByBoxProps : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageByBoxProps(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageByBoxProps() override;
};
