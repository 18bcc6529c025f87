#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The inline-image check: whether inline images must carry a (valid) Length key.
class GMOvCheckInlineImageSyntax : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckInlineImageSyntax(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckInlineImageSyntax() override;
};
