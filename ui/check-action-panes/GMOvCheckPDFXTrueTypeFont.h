#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The TrueType font check: the PDF/X version whose rules the fonts must follow.
class GMOvCheckPDFXTrueTypeFont : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXTrueTypeFont(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXTrueTypeFont() override;
};
