#pragma once

#include "visitors/textedit/GtxLayoutType.h"

class GtxEditText;
class GtxEditTextLayout;

// Makes the layout a layout type names, turned by the angle in degrees. Stateless; made on first
// use and freed at the text-editing module's stop.
class GtxLayoutFactory {
public:
    static GtxLayoutFactory& GetInstance();
    // Frees the instance; the next GetInstance makes a new one.
    static void DestroyInstance();

    // A new layout for the pair (the caller owns it), or null when the pair names no layout
    // class of this build.
    GtxEditTextLayout* CreateLayout(GtxEditText& text, const GtxLayoutType& type,
                                    double angle) const;

private:
    GtxLayoutFactory() = default;
};
