#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCompressionOptionsWidget;
class GvvCheckBoxWithVariable;

// Adds bleed around the contour of the page's artwork or around the trim box, extending line art
// and repeating the last pixel of a rendering into the band; the rendering's image output is
// chosen here too.
class GMOvAddBleedAroundContour : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvAddBleedAroundContour(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddBleedAroundContour() override;

private:
    void InnerOuterChanged();
    void WriteCompression();

    GMOvCompressionOptionsWidget* mCompression;
    GvvCheckBoxWithVariable* mInnerOuter;
    GvvCheckBoxWithVariable* mLeft;
    GvvCheckBoxWithVariable* mRight;
};
