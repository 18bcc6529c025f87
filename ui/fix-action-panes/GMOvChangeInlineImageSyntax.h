#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The inline-image fix: how the Length key of inline images is written.
class GMOvChangeInlineImageSyntax : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeInlineImageSyntax(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeInlineImageSyntax() override;
};
