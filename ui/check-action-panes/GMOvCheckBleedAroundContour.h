#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvRenderedPane;
class GOColorPatchContents;
class GQUIRGBColoredSliderGrid;

// Bleed checked around the contour of the page's artwork: the offsets of outer and inner
// contours, the trim area's margin, the white threshold, the smallest missing bleed reported and
// the colour that overlays missing bleed, with a preview patch of it.
class GMOvCheckBleedAroundContour : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckBleedAroundContour(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckBleedAroundContour() override;

private:
    void OverlayColorChanged();
    void ShowOverlayColor(double red, double green, double blue);

    std::unique_ptr<GOColorPatchContents> mPatch;
    GQUIRGBColoredSliderGrid* mOverlay;
    GMOvRenderedPane* mPreview;
};
