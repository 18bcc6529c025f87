#pragma once

#include "core/geometry/GRectBase.h"
#include "ui/paneframework/GMOvSelectionSource.h"

#include <cstdint>

class GBuffer;

// A selection source of a host's document view that can also render its selected area into an
// image: what the preview-widget hook hands to panes that take a reference image from the
// shown page. Attached observers get Changed when grabbing becomes possible or impossible.
class GMOvImageGrabSource : public GMOvSelectionSource {
public:
    enum : int32_t { kGrabbed = 0, kSelectionTooSmall = 1, kSelectionTooBig = 2 };

    virtual bool CanGrab() const = 0;
    // Renders the selection at the resolution (ppi) with the scale bounds given; the image's
    // bytes and the selected area come out.
    virtual int32_t GrabSelection(int32_t resolution, double minimum, double maximum,
                                  GBuffer& image, GRectBase<double>& area) = 0;
};
