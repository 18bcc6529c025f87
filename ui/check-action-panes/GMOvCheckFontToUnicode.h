#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The ToUnicode check: the PDF/A level the fonts' Unicode mappings must comply with.
class GMOvCheckFontToUnicode : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontToUnicode(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontToUnicode() override;
};
