#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The JPEG 2000 image check: the PDF/X version whose rules the images must follow.
class GMOvCheckPDFXJPXImage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXJPXImage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXJPXImage() override;
};
