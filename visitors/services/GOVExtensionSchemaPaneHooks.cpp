/*
 * Keeps one process-wide pointer for the preview widget, with neither locking nor ownership, while
 * the colour pick answers null unconditionally.
 */
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

GOVPaneObjectHook::~GOVPaneObjectHook() = default;

namespace {

GOVPaneObjectHook* gGOVPreviewWidgetHook = nullptr;

} // namespace

// No host installs these in this program.
GOVPaneObjectHook* GetPreviewWidgetHook() {
    return gGOVPreviewWidgetHook;
}

void SetPreviewWidgetHook(GOVPaneObjectHook* hook) {
    gGOVPreviewWidgetHook = hook;
}

GOVPaneObjectHook* GetColorPickHook() {
    return nullptr;
}
