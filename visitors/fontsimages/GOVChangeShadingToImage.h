#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOColorSpaceResource;
class GOColorValue;
class GOImage;
class GOShading;
class GOShadingResource;
class GOVisitorRegistration;
class GprRenderedImage;
class GString;

// Turns smooth shadings painted by the sh operator into images: each shading of a gray, RGB or
// CMYK family is rendered over its box cut by its container at the chosen resolution (a soft
// mask where it paints nothing), the image is inserted where the shading stood when its content
// ends, and the shadings of a page or tiling pattern are deleted when that content ends. Fill
// and stroke colours of paths and texts, and the colour of image masks, in a shading pattern
// become coloured tiling patterns of one image of the shading over the object's area.
class GOVChangeShadingToImage : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4847;
    enum : int32_t { kResolutionTag = 0, kCompressionTypeTag = 1, kCompressionQualityTag = 2 };

    GOVChangeShadingToImage(int32_t resolution, int32_t compressionType, int32_t quality);
    GOVChangeShadingToImage(const GOVChangeShadingToImage& other);
    ~GOVChangeShadingToImage() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;

    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;

    void EnterContent(GOContent* content) override;
    void EnterFormContent(GOFormContent* content) override;
    void EnterType3GlyphContent(GOType3GlyphContent* content) override;
    void EnterPageContent(GOPageContent* content) override;
    void EnterTilingPatternContent(GOTilingPatternContent* content) override;
    void LeaveContent(GOContent* content) override;
    void LeaveFormContent(GOFormContent* content) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* content) override;
    void LeavePageContent(GOPageContent* content) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* content) override;

    // A coloured tiling pattern of one image of the shading pattern's shading over the area (in
    // the page's default space) grown by 2 units and cut by the page's MediaBox; null for any
    // other space, an unsupported shading or an empty area.
    GOColorSpaceResource* ConvertShadingPattern(GOColorSpaceResource* space,
                                                const GRectBase<double>& area) const;

    // A shading of a gray, RGB or CMYK family (device, calibrated or ICC-based).
    static bool IsSupportedShading(GOShadingResource* shading);
    // The shading element alone rendered over the area (in the element's space) at the
    // resolution on the device through the matrix; transparent where it does not paint unless
    // a background is given. The element passes to the raster's scratch page.
    std::shared_ptr<GprRenderedImage> RenderShading(std::unique_ptr<GOShading> element,
                                                    const GRectBase<double>& area,
                                                    const GOColorValue* background,
                                                    const GMatrix& matrix) const;
    // An image of the raster's colours, with the raster's alpha as soft mask when it has no
    // background colour.
    std::unique_ptr<GOImage> MakeImage(GprRenderedImage& raster) const;

    int32_t GetResolution() const { return mResolution; }
    int32_t GetCompressionType() const { return mCompressionType; }
    int32_t GetCompressionQuality() const { return mCompressionQuality; }

private:
    struct PendingImage {
        GOShading* shading;
        GRectBase<double> area;
        std::shared_ptr<GprRenderedImage> raster;
    };

    // The painted colour of the object in the pattern's tiling replacement, when it has one.
    template <typename Object>
    bool ConvertColor(Object& object, bool fill);

    void PushContentLevel();
    void InsertPendingImages();
    void PushRemovalLevel();
    void DeleteRemovedShadings();

    int32_t mResolution;
    int32_t mCompressionType;
    int32_t mCompressionQuality;
    std::vector<std::vector<PendingImage>> mPending;
    std::vector<std::vector<GOShading*>> mRemovals;
    bool mConverting;
};

void CreateChangeShadingToImage(GOVisitorRegistration& registration);
