#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

class GOColorSpaceResource;

// A colour as visitors keep it in their settings: CMYK fractions, or a spot colour of a name
// with those fractions as its tint values. The colour-space resource a visitor makes for the
// colour is cached here; a new name drops it.
class GOVColorSpaceSetting {
public:
    GOVColorSpaceSetting();
    GOVColorSpaceSetting(const GOVColorSpaceSetting& other);
    GOVColorSpaceSetting& operator=(const GOVColorSpaceSetting& other);
    ~GOVColorSpaceSetting();

    double mCyan = 0;
    double mMagenta = 0;
    double mYellow = 0;
    double mBlack = 0;

    bool IsNamed() const { return mNamed; }
    // The spot colour's name as UTF-8 bytes; empty unless named.
    const GBuffer& GetName() const { return mName; }
    // Stores the name, makes the colour a named one and drops the cached colour space.
    void SetProfileName(const GBuffer& name);

    const GSharedObject<GOColorSpaceResource>& GetColorSpace() const { return mColorSpace; }
    void SetColorSpace(const GSharedObject<GOColorSpaceResource>& space);

private:
    bool mNamed = false;
    GBuffer mName;
    GSharedObject<GOColorSpaceResource> mColorSpace;
};
