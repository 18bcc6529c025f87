#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection of inline images by their length entry: none, one, or one that is wrong.
class GMOvSelectInlineImageSyntax : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectInlineImageSyntax(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectInlineImageSyntax() override;
};
