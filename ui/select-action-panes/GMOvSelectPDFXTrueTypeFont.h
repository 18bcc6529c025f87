#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The PDF/X TrueType font select: the PDF/X or PDF/A version the TrueType fonts must comply with.
class GMOvSelectPDFXTrueTypeFont : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPDFXTrueTypeFont(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPDFXTrueTypeFont() override;
};
