#include "pdf/objects/GAPDFObjectFinding.h"

GBuffer GAPDFObjectFinding::GetLocation() const {
    GBuffer joined;
    for (int32_t i = 0; i < mLocation.GetCount(); ++i) {
        if (i > 0)
            joined.AppendByte(' ');
        joined += mLocation[i];
    }
    return joined;
}
