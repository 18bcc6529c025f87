#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "model/elements/GOElement.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/colour/GOVChangeDeviceNRemap.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/ink/GOVSpotRenameReports.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class GString;
class GrRecordConfiguration;

// What the two spot-library remap fixes share: a Separation space whose colorant has a library
// colour is replaced by a new Separation space made from that colour (with its CMYK or Lab
// alternate); the colorants of a DeviceN space get DeviceN remap rules onto such spaces, and the
// objects painting with the space are remapped by one DeviceN remap at the end of each page.
// What became of each colorant is reported on the objects that paint with the space.
class GOVChangeRemapLibraryColorsBase : public GOVDefaultChange {
public:
    GOVChangeRemapLibraryColorsBase();
    // The record configurations; the run state starts empty.
    GOVChangeRemapLibraryColorsBase(const GOVChangeRemapLibraryColorsBase& other);
    ~GOVChangeRemapLibraryColorsBase() override;

    GrRecordConfiguration* GetNoRemappingConfiguration() const { return mNoRemappingRecord; }
    GrRecordConfiguration* GetNameExistsConfiguration() const { return mNameExistsRecord; }
    GrRecordConfiguration* GetUnavailableConfiguration() const { return mUnavailableRecord; }

    bool Validate(GString& why) const override;
    void PublishDefaults() override { Publish(true); }
    void PublishValues() override { Publish(false); }
    void FinishRun() override;
    void VisitDocument(GODocument* document) override;
    void LeavePage(GOPage* page) override;

    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeInlineImage(GOInlineImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

protected:
    // How a colorant name fares in the library.
    enum Lookup : int32_t {
        // Not a colorant this fix handles: nothing happens and nothing is recorded.
        kNotHandled = 0,
        // Handled; the colour found, or null when the library has none for it.
        kHandled = 1,
    };

    virtual void Publish(bool declare) = 0;
    // The colour of the colorant; the space is the Separation space the name comes from (null
    // for a DeviceN colorant), for fixes that test its alternate.
    virtual Lookup FindColor(const GBuffer& name, GOColorSpaceResource* separation,
                             const GCColorLibInfo*& color) = 0;
    // Whether the run has any library colours at all.
    virtual bool HasLibraryColors() const = 0;
    // The colour model of the new spaces (0 any, 1 CMYK, 2 Lab).
    virtual int32_t GetTargetModel() const = 0;
    // The values of one record on its configuration, after its instance.
    virtual void LogRecordValues(GrRecordConfiguration* configuration,
                                 const SpotRenameRecord& record) = 0;

    // Makes the configurations of the three record messages after the own one's.
    void MakeConfigurations(int32_t remapped, int32_t noRemapping, int32_t nameExists);
    // A new Separation space in the current document for the colour, by the target model;
    // null when the colour has no values that the model can use.
    GOColorSpaceResource* MakeLibrarySpace(const GCColorLibInfo& color);
    void LogName(GrRecordConfiguration* configuration, const char* key, const GBuffer& name);
    void LogLibrary(GrRecordConfiguration* configuration, const char* key,
                    const GString& displayName);

    static GBuffer Utf8(const GString& text);
    static GString DisplayName(const GString& library, int32_t model);

private:
    int32_t RemapSeparation(GOColorSpaceResource& space);
    int32_t RemapDeviceN(GOColorSpaceResource& space);
    int32_t Report(GOColorSpaceResource* space, bool replaced);
    // The element is collected when its colour's base is a DeviceN space with rules; then it
    // reports as though it took a replacement.
    bool CollectDeviceN(GOElement& element, GOColorSpaceResource* space);
    // The fill and the stroke space in turn (null: not painted).
    int32_t ReportPainted(GOElement& element, GOColorSpaceResource* fill,
                          GOColorSpaceResource* stroke);

    GrRecordConfiguration* mNoRemappingRecord = nullptr;
    GrRecordConfiguration* mNameExistsRecord = nullptr;
    GrRecordConfiguration* mUnavailableRecord = nullptr;

    // Per run.
    bool mFailure = false;
    GOVSpotRenameReports mReports;
    // The new spaces Separation spaces were replaced by, by the old space's PDF object.
    std::map<const void*,
             std::pair<GSharedObject<GOColorSpaceResource>, GSharedObject<GOColorSpaceResource>>>
        mReplaced;
    // The rules of each DeviceN space, by its PDF object, kept for the run: a space is handled
    // once, and every page using it remaps by its rules.
    struct SpaceRules {
        GSharedObject<GOColorSpaceResource> space;
        std::vector<std::pair<GBuffer, GODeviceNRemapRule>> rules;
    };
    std::map<const void*, SpaceRules> mSpaceRules;
    // Per page: the rules of the DeviceN spaces met and the objects to remap.
    GOVChangeDeviceNRemap::RuleTable mRules;
    // The page's content owns them until the page ends.
    std::vector<GOElement*> mCollected;
    std::set<const void*> mCollectedOnce;
};
