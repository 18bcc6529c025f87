#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

GOVPaneObjectHook::~GOVPaneObjectHook() = default;

// No host installs these in this program.
GOVPaneObjectHook* GetPreviewWidgetHook() {
    return nullptr;
}

GOVPaneObjectHook* GetColorPickHook() {
    return nullptr;
}
