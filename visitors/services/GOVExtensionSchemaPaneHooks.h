#pragma once

// The area-selection slot (GetAreaSelectionHook) is declared with the other pane hooks.
#include "visitors/services/GOVPaneHooks.h"

// The process-wide hooks through which a host could give configuration panes extra objects: a
// preview widget and a colour pick. This program installs none, so every getter answers null and
// the panes leave out what depends on them.
class GOVPaneObjectHook {
public:
    GOVPaneObjectHook() = default;
    GOVPaneObjectHook(const GOVPaneObjectHook&) = delete;
    GOVPaneObjectHook& operator=(const GOVPaneObjectHook&) = delete;
    virtual ~GOVPaneObjectHook();

    // A new object for the pane to embed; owned tells whether the pane must delete it.
    virtual void* MakeObject(bool& owned) = 0;
};

GOVPaneObjectHook* GetPreviewWidgetHook();
// Installs the preview-widget hook (null removes it); the caller keeps ownership.
void SetPreviewWidgetHook(GOVPaneObjectHook* hook);
GOVPaneObjectHook* GetColorPickHook();
