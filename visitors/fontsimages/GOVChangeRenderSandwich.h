#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GAFilter;
class GMatrix;
class GOColorSpaceResource;
class GOContentObject;
class GOPage;
class GOVisitorRegistration;
class GString;
class GprRenderedImage;

// Turns the page content into images while the text stays live: run after run of objects that
// may go into one image is rendered, placed where its first object stood (its transparent
// pixels coloured by a low-resolution backdrop of the page) and removed. Text, objects clipped
// by text, line art on request and objects that must stay live to keep the painting order stay
// above or below the images in their former order.
class GOVChangeRenderSandwich : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4761;
    enum : int32_t {
        kResolutionTag = 1,
        kCompressionTypeTag = 2,
        kCompressionQualityTag = 3,
        kKeepLineArtTag = 4,
        kRemoveOverprintTag = 5,
        kUsePageBlendSpaceTag = 6,
        kOutputSpaceTag = 7,
        kAntiAliasingTag = 8,
    };

    GOVChangeRenderSandwich();
    GOVChangeRenderSandwich(const GOVChangeRenderSandwich& other);
    ~GOVChangeRenderSandwich() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;

    // The lowest settings version that holds the settings.
    int32_t StoredVersion() const;

    int32_t GetResolution() const { return mResolution; }
    int32_t GetCompressionType() const { return mCompressionType; }
    int32_t GetCompressionQuality() const { return mCompressionQuality; }
    bool GetKeepLineArt() const { return mKeepLineArt; }
    bool GetRemoveOverprint() const { return mRemoveOverprint; }
    int32_t GetAntiAliasing() const { return mAntiAliasing; }
    bool GetUsePageBlendSpace() const { return mUsePageBlendSpace; }
    int32_t GetOutputSpace() const { return mOutputSpace; }

private:
    void ResetSettings();
    GSharedObject<GOColorSpaceResource> GetOutputSpace(GOPage& page) const;
    std::unique_ptr<GprRenderedImage> RenderBackground(GOPage& page,
                                                       GOColorSpaceResource& space) const;
    void ReplaceSelection(GOPage& page, GOContentObject* first, const GMatrix& placement,
                          GprRenderedImage& backdrop, GOColorSpaceResource& space) const;
    GAFilter MakeCompressionFilter() const;
    GAFilter MakeZipFilter() const;

    int32_t mResolution;
    int32_t mCompressionType;
    int32_t mCompressionQuality;
    bool mKeepLineArt;
    bool mRemoveOverprint;
    int32_t mAntiAliasing;
    bool mUsePageBlendSpace;
    int32_t mOutputSpace;
};

void CreateChangeRenderSandwich(GOVisitorRegistration& registration);
