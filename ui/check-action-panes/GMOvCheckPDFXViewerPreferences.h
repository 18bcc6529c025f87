#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The viewer-preference check: the PDF/X standard the preferences must conform to.
class GMOvCheckPDFXViewerPreferences : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXViewerPreferences(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXViewerPreferences() override;
};
