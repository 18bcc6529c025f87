#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The image-type select: 1-bit, grayscale, colour, stencil-mask or indexed images.
class GMOvSelectImageType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectImageType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectImageType() override;
};
