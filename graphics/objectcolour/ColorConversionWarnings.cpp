#include "graphics/objectcolour/ColorConversionWarnings.h"

ColorConversionWarnings& ColorConversionWarnings::Instance() {
    // Kept for the process's life: inventories may read it at any time before exit.
    static ColorConversionWarnings* instance = new ColorConversionWarnings;
    return *instance;
}

void ColorConversionWarnings::Append(int32_t messageId, int32_t detail) {
    mEntries.Append(ColorConversionWarning{messageId, detail});
}

bool ColorConversionWarnings::GetLast(ColorConversionWarning& out) const {
    if (mEntries.GetCount() == 0)
        return false;
    out = mEntries[mEntries.GetCount() - 1];
    return true;
}
