#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The image-size select: images whose width or height in pixels compares with a size.
class GMOvSelectImageBySize : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectImageBySize(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectImageBySize() override;
};
