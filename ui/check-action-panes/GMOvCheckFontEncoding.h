#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-encoding check: the PDF/A level the encodings of TrueType fonts must comply with.
class GMOvCheckFontEncoding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontEncoding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontEncoding() override;
};
