#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

class GODocument;
class GOColorSpaceResource;

// One entry of a colour set: a process colour given by its CMYK values, or a spot colour given
// by its name with those values as its CMYK alternate. Components are fractions 0 to 1 (settings
// store percentages and divide them by 100 when read). Copies share the cached Separation space.
class XASnapColor {
public:
    XASnapColor() = default;
    // A process colour.
    XASnapColor(double c, double m, double y, double k);
    // A spot colour.
    XASnapColor(const GString& name, double c, double m, double y, double k);

    double GetC() const { return mC; }
    double GetM() const { return mM; }
    double GetY() const { return mY; }
    double GetK() const { return mK; }
    bool IsSpot() const { return mSpot; }
    const GString& GetName() const { return mName; }
    // Stores the name, makes the entry a spot colour and drops the cached Separation space.
    void SetSpotName(const GString& name);

    // Null for a process entry. A spot entry's Separation space over DeviceCMYK (tint 0 no ink,
    // tint 1 the entry's CMYK values) is made in the document on first use and kept; when the
    // one kept belongs to another document, its copy into the one asked for replaces it. Without
    // a document the scratch document serves. Borrowed from the object factory (the entry holds
    // a reference too).
    GOColorSpaceResource* GetSeparationSpace(GODocument* document);

private:
    double mC = 0;
    double mM = 0;
    double mY = 0;
    double mK = 0;
    bool mSpot = false;
    GString mName;
    GSharedObject<GOColorSpaceResource> mSeparationSpace;
};
