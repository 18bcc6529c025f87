#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOColorSpaceResource;
class GOColorSpec;
class GOVLibraryColor;

// The process-wide slots through which a host could give the configuration panes extra widgets
// and pickers. Nothing in this system installs one: every getter answers null, every callback
// check false and every call 0, and the panes hide or disable what depends on them.

// Makes a widget object for the panes that handle spot colours.
class GOVSpotColorWidgetHook {
public:
    virtual ~GOVSpotColorWidgetHook();
    virtual void* MakeSpotColorWidget() = 0;
};

// Makes an object for the select-area widget (grabbing offsets and areas from page boxes).
class GOVAreaGrabHook {
public:
    virtual ~GOVAreaGrabHook();
    virtual void* MakeAreaGrab() = 0;
};

// A source of text variables for the panes' variable picker.
class GOVTextVariableSource {
public:
    virtual ~GOVTextVariableSource();
};

// The colours of a host's current selection, for the panes' grab buttons. Observers are told
// when they change.
class GCurrentColorProvider : public GSubjectT<> {
public:
    ~GCurrentColorProvider() override;
    // 1 when the colour is available.
    virtual int32_t GetFillState() const = 0;
    virtual int32_t GetStrokeState() const = 0;
    // Borrowed; the colour may have no colour space.
    virtual const GOColorSpec* GetFillColor() const = 0;
    virtual const GOColorSpec* GetStrokeColor() const = 0;
    // The colour spaces in use in the scope: 0 document, 1 page, 2 selection.
    virtual void GetUsedColorSpaces(int32_t scope,
                                    GTable<GSharedObject<GOColorSpaceResource>>& out) const = 0;
};

// Makes current-colour providers; owned tells the caller whether it deletes the provider.
class GCurrentColorHook {
public:
    virtual ~GCurrentColorHook();
    virtual GCurrentColorProvider* CreateProvider(bool& owned) = 0;
};

// The slot objects; null, as nothing installs them.
GCurrentColorHook* GetCurrentColorHook();
// Where a host that embeds the panes installs its hook (borrowed; null removes it). Panes ask
// for a provider when they are built, so a hook changed later reaches only later panes.
void SetCurrentColorHook(GCurrentColorHook* hook);
GOVSpotColorWidgetHook* GetSpotColorWidgetHook();
GOVAreaGrabHook* GetAreaGrabHook();
GOVTextVariableSource* GetPickButtonHook();

// The library-colour pickers: (mode, out colour) and (out colours), answering 2 when colours
// were picked.
bool HasColorLookupCallback();
int32_t CallColorLookupCallback(int32_t mode, std::unique_ptr<GOVLibraryColor>& out);
bool HasAltSpaceLookupCallback();
int32_t CallAltSpaceLookupCallback(std::vector<std::unique_ptr<GOVLibraryColor>>& out);

// The widget library's rectangle (left, top, right, bottom, with the bottom-left and top-right
// corners of a widget rectangle) as a rectangle of doubles (left, top, right, bottom).
GRectBase<double> WidgetRectToRect(const GRectBase<int32_t>& widgetRect);
