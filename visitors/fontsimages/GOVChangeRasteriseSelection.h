#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>
#include <vector>

class GException;
class GOColorSpaceResource;
class GOContent;
class GOContentObject;
class GOOCGroupBase;
class GOPage;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// The fix that replaces the selected content objects of each page by raster images of the
// groups they form: objects that can be merged without changing how the page looks share one
// image, whose soft mask is their coverage; objects that cannot be rasterised stay and are
// reported with the reason.
class GOVChangeRasteriseSelection : public GOVDefaultChange {
public:
    struct ObjectRecord;
    struct ObjectGroup;
    // The reasons an object is left alone (or removed, 9), in report order of their records.
    enum Reason : int32_t {
        kNoReason = 0,
        kFormChildBlocked = 1,
        kColourSpaceRefused = 2,
        kStrokeFillSpacesDiffer = 3,
        kOverprintOverOthers = 4,
        kBlendModeOverOthers = 5,
        kGroupOverOthers = 6,
        kGroupSpaceDiffers = 7,
        kLoneImage = 8,
        kInvisibleRemoved = 9,
        kRenderingFailed = 10,
        kColouredType3Glyphs = 11,
    };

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
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;

    // Collects, groups, rasterises and removes the selected objects of the page.
    void EnterPageContent(GOPageContent* content) override;

    // Reports that the object was left alone with the reason, or, removed, was taken away (its
    // area names it then).
    void ReportReason(GOContentObject* object, int32_t reason, bool removed);
    // Reports the failure of a group's rendering once for each of its objects.
    void ReportException(const GException& exception, const GTable<GOContentObject*>& objects);
    // The record of a reason (1 to 11); null before the records are made.
    GrRecordConfiguration* GetReasonRecord(int32_t reason) const;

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
    // The page's blend space, or null.
    GSharedObject<GOColorSpaceResource> BlendSpace(GOPage& page) const;
    void GroupRecords(std::vector<std::unique_ptr<ObjectRecord>>& records,
                      std::vector<std::unique_ptr<ObjectGroup>>& groups, GOContent* pageContent,
                      bool relaxed);
    void DecideGroups(std::vector<std::unique_ptr<ObjectGroup>>& groups,
                      const GTable<GTable<GOOCGroupBase*>>& ocLists);
    void RemoveRasterised(const std::vector<std::unique_ptr<ObjectRecord>>& records,
                          const std::vector<std::unique_ptr<ObjectGroup>>& groups,
                          GOContent* pageContent);
    // Renders the group into an image with its coverage as soft mask and places it; false when
    // making the image failed (reported).
    bool RasteriseGroup(ObjectGroup& group, const GTable<GOOCGroupBase*>& optionalContent);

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
    // Not owned: the report database holds them. The main record is the own record.
    GrRecordConfiguration* mReasonRecords[11];
    GOContentObject* mCurrentObject;
    GRectBase<double> mRemovedArea;
};

void CreateChangeRasteriseSelection(GOVisitorRegistration& registration);

QZV_VALUE_TYPE_CODE(1049, GOVChangeRasteriseSelection::BlendToType);
QZV_VALUE_TYPE_CODE(1048, GOVChangeRasteriseSelection::InsertCopyType);
