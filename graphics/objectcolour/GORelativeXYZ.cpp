#include "graphics/objectcolour/GORelativeXYZ.h"

#include "model/GOColorSpec.h"
#include "model/content/GOColorNValue.h"

bool ConvertTintToXYZ(const GOColorSpec&, GOColorNValue&) {
    return false;
}

void ConvertXYZToSpace(GAutoPtr<GOColorNValue>& out, const GOColorNValue&, GOColorSpaceResource&) {
    out.Reset();
}
