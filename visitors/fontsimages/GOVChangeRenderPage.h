#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Replaces what a page shows by one opaque bitmap: the page's MediaBox rendered at a resolution
// over white, placed on top of the content that stays (annotations and content hidden by
// default), while every visible content object is removed.
class GOVChangeRenderPage : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4744;
    enum : int32_t {
        kResolutionTag = 1,
        kCompressionTypeTag = 2,
        kCompressionQualityTag = 3,
        kApplyOverprintTag = 4,
        kUsePageBlendSpaceTag = 5,
        kOutputSpaceTag = 6,
        kAntiAliasingTag = 7,
    };

    GOVChangeRenderPage();
    GOVChangeRenderPage(const GOVChangeRenderPage& other);
    ~GOVChangeRenderPage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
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
    bool GetApplyOverprint() const { return mApplyOverprint; }
    int32_t GetAntiAliasing() const { return mAntiAliasing; }
    bool GetUsePageBlendSpace() const { return mUsePageBlendSpace; }
    int32_t GetOutputSpace() const { return mOutputSpace; }

private:
    void ResetForReading();

    int32_t mResolution;
    int32_t mCompressionType;
    int32_t mCompressionQuality;
    bool mApplyOverprint;
    int32_t mAntiAliasing;
    bool mUsePageBlendSpace;
    int32_t mOutputSpace;
};

void CreateChangeRenderPage(GOVisitorRegistration& registration);
