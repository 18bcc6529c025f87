#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>
#include <memory>
#include <vector>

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

// The slot objects; null, as nothing installs them.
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
