#pragma once

#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <cstdint>

class GOColorSpaceResource;
class GOColorSpec;

// Finds out, for the CMYK, RGB and Gray families, what a content does with the default colour
// spaces of its resources: whether a default is present, whether colours of the default's type
// are used and whether the device space itself is used. The content generator decides from the
// answers whether defaults are kept, dropped or turned back into device colours. Internal: no
// visitor id, no settings.
class GOVGetDefaultAndDeviceColorspaceUsage : public GOVDefault {
public:
    enum Family : int32_t { kCMYK = 0, kRGB = 1, kGray = 2, kFamilyCount = 3 };

    // The flags belong to the caller and are all set false here.
    GOVGetDefaultAndDeviceColorspaceUsage(bool* cmykDefaultPresent, bool* cmykDefaultTypeUsed,
                                          bool* deviceCMYKUsed, bool* rgbDefaultPresent,
                                          bool* rgbDefaultTypeUsed, bool* deviceRGBUsed,
                                          bool* grayDefaultPresent, bool* grayDefaultTypeUsed,
                                          bool* deviceGrayUsed);
    ~GOVGetDefaultAndDeviceColorspaceUsage() override;

    // Sets each reference that holds its own family's device space to none.
    static void DropDeviceDefaults(GSharedObject<GOColorSpaceResource>& defaultCMYK,
                                   GSharedObject<GOColorSpaceResource>& defaultRGB,
                                   GSharedObject<GOColorSpaceResource>& defaultGray);

    void EnterContent(GOContent* content) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterForm(GOForm* form) override;
    void VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    void VisitPath(GOPath* path) override;
    void VisitText(GOText* text) override;
    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // Closed once every family has no default or uses both its default type and its device
    // space; elements are looked at only while it is open.
    bool IsSearchOpen() const;

private:
    enum Flag : int32_t { kPresent = 0, kDefaultTypeUsed = 1, kDeviceUsed = 2, kFlagCount = 3 };

    void VisitSpace(GOColorSpaceResource* space, int32_t depth);
    void VisitElementSpaces(const GOColorSpec& fill, const GOColorSpec& stroke);

    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    bool* mFlags[kFamilyCount][kFlagCount];
    GSharedObject<GOColorSpaceResource> mDefaults[kFamilyCount];
};
