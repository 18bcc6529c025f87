#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The compressed-object-stream check: whether it judges as the PDF/X rules do.
class GMOvCheckComprObjStreams : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckComprObjStreams(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckComprObjStreams() override;

    GvvCheckBoxWithVariable* GetCheckAccordingPDFX() const { return mCheckAccordingPDFX; }

private:
    GvvCheckBoxWithVariable* mCheckAccordingPDFX;
};
