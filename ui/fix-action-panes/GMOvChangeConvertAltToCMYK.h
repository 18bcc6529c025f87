#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The alternate-to-CMYK fix: whether spot colours with a gray alternate are left alone.
class GMOvChangeConvertAltToCMYK : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeConvertAltToCMYK(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeConvertAltToCMYK() override;
};
