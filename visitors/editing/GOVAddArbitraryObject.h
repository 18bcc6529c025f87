#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSmartPtr.h"
#include "model/GOObjectTable.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>

class GMatrix;
class GODocument;
class GOVisitorRegistration;
class GrRecordConfiguration;

// "Add copied graphics": copies of a grabbed sample, or of the first page of a PDF file, on
// every selected page. The copies are brought from the page's displayed orientation and user
// units back into page space, turned and scaled as set, and placed in a page box inset by
// margins, once or in rows and columns, optionally away from a second region, in front of or
// behind the page content.
class GOVAddArbitraryObject : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 2013;
    enum GraphicsSource : int32_t { kGrabbedSample = 0, kSourceFile = 1 };
    enum : int32_t {
        kForegroundTag = 1,
        kRelativeToObjectTag = 2,
        kRelativeToPageTag = 3,
        kLeftMarginTag = 4,
        kBottomMarginTag = 5,
        kDegreesTag = 6,
        kMatrixTag = 7,
        kPageBoxTag = 8,
        kScaleTag = 9,
        kUsePageRotationTag = 10,
        kUsePageScalingTag = 11,
        kRightMarginTag = 12,
        kTopMarginTag = 13,
        kRepeatTypeTag = 14,
        kRepeatFlagTag = 16,
        kFixedNumberTag = 18,
        kDistanceTag = 20,
        kDistanceTypeTag = 22,
        kBetweenTypeTag = 24,
        kUseIgnoreRegionTag = 26,
        kIgnoreLeftMarginTag = 27,
        kIgnoreRightMarginTag = 28,
        kIgnoreBottomMarginTag = 29,
        kIgnoreTopMarginTag = 30,
        kIgnorePageBoxTag = 31,
        kEnsureFormTag = 32,
        kCenterHorizontalTag = 33,
        kCenterVerticalTag = 34,
        kGraphicsSourceTag = 35,
        kSourceFileTag = 36,
    };
    // The repository key of the object table.
    static constexpr int32_t kObjectsTag = 2147483632;

    GOVAddArbitraryObject();
    // Copies the settings and shares the object table; no record configurations.
    GOVAddArbitraryObject(const GOVAddArbitraryObject& other);
    ~GOVAddArbitraryObject() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    int32_t OperandCount() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The versions a record of the current settings lists, 1 first.
    GTable<int32_t> StoredVersions() const;
    // The table the run places: null before PrepareRun.
    const GSmartPtr<GOObjectTable>& GetRunObjects() const { return mRunObjects; }
    // Clones of every object of the first page of the file, made in the document with equal
    // resources merged; an empty table for an empty path or a file that does not exist. A file
    // the host has open raises GOSimpleException 4311468.
    static GSmartPtr<GOObjectTable> LoadSourceObjects(const GPathName& path, GODocument& document);
    // Brings the objects from the page's displayed orientation and units into page space, then
    // turns them by degrees and scales them by scale per cent.
    static void TransformObjects(GOPage& page, const GTable<GOContentObject*>& objects,
                                 bool usePageRotation, bool usePageScaling, double degrees,
                                 double scale);

    // The records of the region problems: overlap, margins too large, region too small; null
    // before the record configuration is made.
    GrRecordConfiguration* GetOverlapRecord() const { return mOverlapRecord; }
    GrRecordConfiguration* GetMarginsRecord() const { return mMarginsRecord; }
    GrRecordConfiguration* GetRegionRecord() const { return mRegionRecord; }

    using RepeatRecord = GOVAddGraphicElementsAndRepeatSupport::RepeatRecord;

    // The settings, public as the panes and tests read them.
    bool mForeground = true;
    int32_t mRelativeToObject = 0;
    int32_t mRelativeToPage = 0;
    double mLeftMargin = 0;
    double mRightMargin = 0;
    double mBottomMargin = 0;
    double mTopMargin = 0;
    double mDegrees = 0;
    double mScale = 100;
    GSmartPtr<GOObjectTable> mObjects;
    GOPage::PageBoxType mPageBox = GOPage::kCropBox;
    bool mUsePageRotation = true;
    bool mUsePageScaling = true;
    bool mEnsurePasteAsXObject = false;
    RepeatRecord mHorizontal;
    RepeatRecord mVertical;
    bool mUseIgnoreRegion = false;
    GOPage::PageBoxType mIgnorePageBox = GOPage::kCropBox;
    double mIgnoreLeftMargin = 0;
    double mIgnoreRightMargin = 0;
    double mIgnoreBottomMargin = 0;
    double mIgnoreTopMargin = 0;
    bool mUseCenterForMarginHorizontal = false;
    bool mUseCenterForMarginVertical = false;
    GraphicsSource mGraphicsSource = kGrabbedSample;
    GPathName mSourceFilePath;

private:
    bool IsBound(const char* key) const;

    GSmartPtr<GOObjectTable> mRunObjects;
    GrRecordConfiguration* mOverlapRecord = nullptr;
    GrRecordConfiguration* mMarginsRecord = nullptr;
    GrRecordConfiguration* mRegionRecord = nullptr;
};

QZV_VALUE_TYPE_CODE(1063, GOVAddArbitraryObject::GraphicsSource);

// Registers the prototype.
void CreateAddArbitraryObject(GOVisitorRegistration&);
