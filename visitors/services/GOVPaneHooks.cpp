/*
 * Keeps one process-wide pointer per extension point and hands it out through free functions.
 * Panes read a slot with its getter or, for the two lookup callbacks, go through a call wrapper
 * that tests for null first. Each slot starts null and nothing here deletes what a slot points to,
 * so whoever installs an object must take it out of its slot before destroying it.
 */
#include "visitors/services/GOVPaneHooks.h"

#include "visitors/services/GOVLibraryColor.h"

namespace {

// The slots. Only a host that embeds the editor fills them; this system never does.
GOVSpotColorWidgetHook* gSpotColorWidgetHook = nullptr;
GOVAreaGrabHook* gAreaGrabHook = nullptr;
GOVTextVariableSource* gTextVariableSource = nullptr;
GAreaSelectionHook* gAreaSelectionHook = nullptr;
GPageBoxHook* gPageBoxHook = nullptr;
GCurrentColorHook* gCurrentColorHook = nullptr;
GOVColorLookupCallback gColorLookupCallback = nullptr;
GOVCMMPresetService* gCMMPresetService = nullptr;
GOVAltSpaceLookupCallback gAltSpaceLookupCallback = nullptr;

} // namespace

GOVSpotColorWidgetHook::~GOVSpotColorWidgetHook() = default;
GOVAreaGrabHook::~GOVAreaGrabHook() = default;
GOVTextVariableSource::~GOVTextVariableSource() = default;
GCurrentColorProvider::~GCurrentColorProvider() = default;
GCurrentColorHook::~GCurrentColorHook() = default;
GOVCMMPresetImporter::~GOVCMMPresetImporter() = default;
GOVCMMPresetService::~GOVCMMPresetService() = default;

GCurrentColorHook* GetCurrentColorHook() {
    return gCurrentColorHook;
}

// Unlike the install functions this one hands nothing back, so a caller that wants to restore the
// old hook must read GetCurrentColorHook first.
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

GAreaSelectionHook* GetAreaSelectionHook() {
    return gAreaSelectionHook;
}

GPageBoxHook* GetPageBoxHook() {
    return gPageBoxHook;
}

// The old value is read before it is overwritten, which lets installs nest: with A in place,
// installing B returns A, and installing A again returns B and restores the first state.
GOVTextVariableSource* InstallTextVariableSource(GOVTextVariableSource* source) {
    GOVTextVariableSource* previous = gTextVariableSource;
    gTextVariableSource = source;
    return previous;
}

GAreaSelectionHook* InstallAreaSelectionHook(GAreaSelectionHook* hook) {
    GAreaSelectionHook* previous = gAreaSelectionHook;
    gAreaSelectionHook = hook;
    return previous;
}

GPageBoxHook* InstallPageBoxHook(GPageBoxHook* hook) {
    GPageBoxHook* previous = gPageBoxHook;
    gPageBoxHook = hook;
    return previous;
}

bool HasColorLookupCallback() {
    return gColorLookupCallback != nullptr;
}

// Without a callback the answer is 0, not the 2 that reports a pick, and out keeps what the caller
// had in it.
int32_t CallColorLookupCallback(int32_t mode, std::unique_ptr<GOVLibraryColor>& out) {
    return gColorLookupCallback ? gColorLookupCallback(mode, out) : 0;
}

GOVColorLookupCallback InstallColorLookupCallback(GOVColorLookupCallback callback) {
    GOVColorLookupCallback previous = gColorLookupCallback;
    gColorLookupCallback = callback;
    return previous;
}

GOVCMMPresetService* GetCMMPresetService() {
    return gCMMPresetService;
}

GOVCMMPresetService* InstallCMMPresetService(GOVCMMPresetService* service) {
    GOVCMMPresetService* previous = gCMMPresetService;
    gCMMPresetService = service;
    return previous;
}

bool HasAltSpaceLookupCallback() {
    return gAltSpaceLookupCallback != nullptr;
}

// A 0 does not mean an empty vector: without a callback, colours already in out stay there.
int32_t CallAltSpaceLookupCallback(std::vector<std::unique_ptr<GOVLibraryColor>>& out) {
    return gAltSpaceLookupCallback ? gAltSpaceLookupCallback(out) : 0;
}

GOVAltSpaceLookupCallback InstallAltSpaceLookupCallback(GOVAltSpaceLookupCallback callback) {
    GOVAltSpaceLookupCallback previous = gAltSpaceLookupCallback;
    gAltSpaceLookupCallback = callback;
    return previous;
}

// The fields are passed on in order, neither swapped nor scaled, and no value is rounded because a
// double holds every int32_t exactly.
GRectBase<double> WidgetRectToRect(const GRectBase<int32_t>& widgetRect) {
    // Bottom-left x, top-right y, top-right x, bottom-left y.
    return GRectBase<double>(double(widgetRect.mX0), double(widgetRect.mY0), double(widgetRect.mX1),
                             double(widgetRect.mY1));
}
