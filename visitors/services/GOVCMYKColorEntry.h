#pragma once

#include "core/text/GString.h"

// One colour of a CMYK colour library: a name and the four DeviceCMYK components as fractions.
// Copied by value.
struct GOVCMYKColorEntry {
    GString mName;
    double mCyan = 0;
    double mMagenta = 0;
    double mYellow = 0;
    double mBlack = 0;

    GOVCMYKColorEntry() = default;
    GOVCMYKColorEntry(const GString& name, double cyan, double magenta, double yellow,
                      double black);

    // The entry of a dictionary-text block with the keys "Name", "Cyan", "Magenta", "Yellow" and
    // "Black"; a missing key gives an empty name or 0, a number that does not parse what
    // GString::ToDouble makes of it.
    static GOVCMYKColorEntry FromText(const GString& text);
    // The block of the five keys, the numbers as "%f" without trailing zeros (1, 0.25, 0.333333).
    void ToText(GString& out) const;
};
