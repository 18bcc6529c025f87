#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection of text by its point size compared with a size.
class GMOvSelectTextPointSize : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectTextPointSize(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectTextPointSize() override;
};
