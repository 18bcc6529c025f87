#include "graphics/objectcolour/GODeviceNMixing.h"

#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/GOColorSpec.h"

void ConvertDeviceNByMixing(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec&,
                            GOColorSpaceResource&, const GOTintConversionSettings&) {
    changed = false;
    out.Reset();
}
