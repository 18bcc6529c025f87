#pragma once

#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceReplacingVisitor.h"
#include "pdf/objects/GADoc.h"

#include <unordered_map>

class GOColorSpaceResource;
class GOResource;
class GOResourceManager;

// Replaces the colour spaces equal to the default spaces of a resources dictionary by the
// matching device spaces, so that the operators of a content written back name device spaces
// while the resources keep the defaults. Compound spaces are rebuilt around the replaced space.
// An image XObject in a replaced space is converted once: every element of it gets the same
// converted copy.
class GOReplaceWithDeviceCS : public GOColorSpaceReplacingVisitor {
public:
    // For each family asked for: the manager's default space of that family (possibly none) and
    // a device space of the family over a new name object in the manager's document.
    GOReplaceWithDeviceCS(GOResourceManager& resources, bool replaceCMYK, bool replaceRGB,
                          bool replaceGray);
    ~GOReplaceWithDeviceCS() override;

    // A stencil mask's fill colour moves into the replacement space. Any other image drops its
    // colour-space override and takes the converted copy of its image XObject.
    void VisitImage(GOImage* image) override;

    // A space equivalent to a default (CMYK, then RGB, then gray), or a Separation, DeviceN or
    // space on a base built on one; never a coloured tiling pattern.
    bool RegisterReplacement(GOColorSpaceResource* space) override;

    const GADoc& GetDocument() const { return mDoc; }

private:
    GSharedObject<GOColorSpaceResource> mDefaultCMYK;
    GSharedObject<GOColorSpaceResource> mDefaultRGB;
    GSharedObject<GOColorSpaceResource> mDefaultGray;
    GSharedObject<GOColorSpaceResource> mDeviceCMYK;
    GSharedObject<GOColorSpaceResource> mDeviceRGB;
    GSharedObject<GOColorSpaceResource> mDeviceGray;
    GADoc mDoc;
    // Each image XObject resource met, held, with its converted copy.
    struct Converted {
        GSharedObject<GOResource> mOriginal;
        GSharedObject<GOResource> mCopy;
    };
    std::unordered_map<const GOResource*, Converted> mConvertedImages;
};
