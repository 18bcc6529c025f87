#pragma once

#include "model/resources/GOColorSpaceReplacingVisitor.h"
#include "pdf/objects/GADoc.h"

class GOColorSpaceResource;

// Replaces the device spaces DeviceCMYK, DeviceRGB and DeviceGray of a content by the default
// spaces of its resources, everywhere a colour space is used in it, so that the model works with
// the colours as they are meant. Compound spaces (Indexed, Separation, DeviceN, patterns on a
// base) are rebuilt around the replaced device space; coloured tiling patterns stay.
class GOReplaceWithDefaultCS : public GOColorSpaceReplacingVisitor {
public:
    // A space is kept only when its component count fits its role (4 CMYK, 3 RGB, 1 gray);
    // otherwise, or for none, that family is not replaced. The spaces are borrowed: the caller
    // keeps them alive while the visitor lives.
    GOReplaceWithDefaultCS(GOColorSpaceResource* defaultCMYK, GOColorSpaceResource* defaultRGB,
                           GOColorSpaceResource* defaultGray, const GADoc& doc);
    ~GOReplaceWithDefaultCS() override;

    // The element paints with the replacement (its colour-space override); the image XObject
    // stays. A stencil mask's fill colour moves into the replacement space.
    void VisitImage(GOImage* image) override;

    // A device space with a default of its family, or a Separation, DeviceN or space on a base
    // built on one; never a coloured tiling pattern.
    bool RegisterReplacement(GOColorSpaceResource* space) override;

    GOColorSpaceResource* GetDefaultCMYK() const { return mDefaultCMYK; }
    GOColorSpaceResource* GetDefaultRGB() const { return mDefaultRGB; }
    GOColorSpaceResource* GetDefaultGray() const { return mDefaultGray; }
    const GADoc& GetDocument() const { return mDoc; }

private:
    GOColorSpaceResource* mDefaultCMYK;
    GOColorSpaceResource* mDefaultRGB;
    GOColorSpaceResource* mDefaultGray;
    GADoc mDoc;
};
