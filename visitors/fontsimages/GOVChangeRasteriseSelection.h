#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GString;

// The fix that replaces the selected content objects of each page by raster images of the
// groups they form. This class holds its settings, their storage and its texts; the page work
// (collecting, grouping and rendering the groups) is not built yet, so the fix is not registered
// and changes nothing.
class GOVChangeRasteriseSelection : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4883;
    enum BlendToType : int32_t {
        kBlendToPageSpace = 0,
        kBlendToGray = 1,
        kBlendToRGB = 2,
        kBlendToCMYK = 3,
    };
    enum InsertCopyType : int32_t {
        kInsertOnTop = 0,
        kInsertAtBottom = 1,
        kInsertAboveGroup = 2,
        kInsertBelowGroup = 3,
    };
    enum : int32_t {
        kResolutionTag = 1,
        kCompressionTypeTag = 2,
        kCompressionQualityTag = 3,
        kAntiAliasingTag = 4,
        kIndexImagesTag = 5,
        kBlendToTag = 6,
        kBlendToTypeTag = 7,
        kBlendToAlternativeTypeTag = 8,
        kIgnoreBlendAndOverprintTag = 9,
        kIgnoreOptionalContentTag = 10,
        kForceIntoSingleImageTag = 11,
        kCreateCopyTag = 12,
        kInsertCopyTag = 13,
        kForceIntoSeparateImagesTag = 14,
    };

    GOVChangeRasteriseSelection();
    GOVChangeRasteriseSelection(const GOVChangeRasteriseSelection& other);
    ~GOVChangeRasteriseSelection() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Forcing everything into one image needs one colour space to blend it in.
    bool Validate(GString& why) const override;
    // Every object is taken off the last-added mark first, so that afterwards the new images
    // are the last added objects.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    int32_t GetResolution() const { return mResolution; }
    int32_t GetCompressionType() const { return mCompressionType; }
    int32_t GetCompressionQuality() const { return mCompressionQuality; }
    bool GetAntiAliasing() const { return mAntiAliasing; }
    bool GetIndexImages() const { return mIndexImages; }
    bool GetBlendTo() const { return mBlendTo; }
    int32_t GetBlendToType() const { return mBlendToType; }
    int32_t GetBlendToAlternativeType() const { return mBlendToAlternativeType; }
    bool GetIgnoreBlendAndOverprint() const { return mIgnoreBlendAndOverprint; }
    bool GetIgnoreOptionalContent() const { return mIgnoreOptionalContent; }
    bool GetForceIntoSingleImage() const { return mForceIntoSingleImage; }
    bool GetForceIntoSeparateImages() const { return mForceIntoSeparateImages; }
    bool GetCreateCopy() const { return mCreateCopy; }
    int32_t GetInsertCopy() const { return mInsertCopy; }

    // The message of the text that names the blend target of the type.
    static int32_t BlendTargetMessage(int32_t blendToType);

private:
    void ResetSettings();

    int32_t mResolution;
    int32_t mCompressionType;
    int32_t mCompressionQuality;
    bool mAntiAliasing;
    bool mIndexImages;
    bool mBlendTo;
    int32_t mBlendToType;
    int32_t mBlendToAlternativeType;
    bool mIgnoreBlendAndOverprint;
    bool mIgnoreOptionalContent;
    bool mForceIntoSingleImage;
    bool mForceIntoSeparateImages;
    bool mCreateCopy;
    int32_t mInsertCopy;
};

QZV_VALUE_TYPE_CODE(1049, GOVChangeRasteriseSelection::BlendToType);
QZV_VALUE_TYPE_CODE(1048, GOVChangeRasteriseSelection::InsertCopyType);
