#include "visitors/services/GOVPaneHooks.h"

#include "visitors/services/GOVLibraryColor.h"

namespace {

// The slots. Only the current-colour hook has a setter: a host that fills the others is not
// part of this system.
GOVSpotColorWidgetHook* gSpotColorWidgetHook = nullptr;
GOVAreaGrabHook* gAreaGrabHook = nullptr;
GOVTextVariableSource* gTextVariableSource = nullptr;
GCurrentColorHook* gCurrentColorHook = nullptr;
using ColorLookupCallback = int32_t (*)(int32_t, std::unique_ptr<GOVLibraryColor>&);
using AltSpaceLookupCallback = int32_t (*)(std::vector<std::unique_ptr<GOVLibraryColor>>&);
ColorLookupCallback gColorLookupCallback = nullptr;
AltSpaceLookupCallback gAltSpaceLookupCallback = nullptr;

} // namespace

GOVSpotColorWidgetHook::~GOVSpotColorWidgetHook() = default;
GOVAreaGrabHook::~GOVAreaGrabHook() = default;
GOVTextVariableSource::~GOVTextVariableSource() = default;
GCurrentColorProvider::~GCurrentColorProvider() = default;
GCurrentColorHook::~GCurrentColorHook() = default;

GCurrentColorHook* GetCurrentColorHook() {
    return gCurrentColorHook;
}

void SetCurrentColorHook(GCurrentColorHook* hook) {
    gCurrentColorHook = hook;
}

GOVSpotColorWidgetHook* GetSpotColorWidgetHook() {
    return gSpotColorWidgetHook;
}

GOVAreaGrabHook* GetAreaGrabHook() {
    return gAreaGrabHook;
}

GOVTextVariableSource* GetPickButtonHook() {
    return gTextVariableSource;
}

bool HasColorLookupCallback() {
    return gColorLookupCallback != nullptr;
}

int32_t CallColorLookupCallback(int32_t mode, std::unique_ptr<GOVLibraryColor>& out) {
    return gColorLookupCallback ? gColorLookupCallback(mode, out) : 0;
}

bool HasAltSpaceLookupCallback() {
    return gAltSpaceLookupCallback != nullptr;
}

int32_t CallAltSpaceLookupCallback(std::vector<std::unique_ptr<GOVLibraryColor>>& out) {
    return gAltSpaceLookupCallback ? gAltSpaceLookupCallback(out) : 0;
}

GRectBase<double> WidgetRectToRect(const GRectBase<int32_t>& widgetRect) {
    // Bottom-left x, top-right y, top-right x, bottom-left y.
    return GRectBase<double>(double(widgetRect.mX0), double(widgetRect.mY0), double(widgetRect.mX1),
                             double(widgetRect.mY1));
}
