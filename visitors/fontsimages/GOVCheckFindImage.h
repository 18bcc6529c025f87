#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/library/GOVComputerVisionImageFinder.h"

#include <cstdint>

class GMatrix;
class GOPage;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Looks for a reference image (the visual content, a piece of a page the user grabbed and
// labelled) where each page holds selected objects, through the computer-vision hooks; reports
// every match, the absence of one, or every match when their number meets a comparison. Without
// an engine it reports once per document that it cannot run.
class GOVCheckFindImage : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4899;
    enum LogType : int32_t { kLogFound = 0, kLogNotFound = 1, kLogFoundByAmount = 2 };
    enum : int32_t {
        kLogTypeTag = 1,
        kAmountOperatorTag = 2,
        kAmountValueTag = 3,
        kResolutionTag = 4,
        kLabelTag = 5,
        kVisualContentTag = 6,
        kRestrictSizeTag = 7,
        kBetweenSizeTag = 8,
        kMinSizeTag = 9,
        kMaxSizeTag = 10,
        kRestrictRotationTag = 11,
        kRotationRangeTag = 12,
        kRestrictThresholdTag = 13,
        kThresholdOperatorTag = 14,
        kThresholdValueTag = 15,
    };
    // Answers of SetVisualContent.
    enum : int32_t { kContentSet = 0, kContentRefused = 1, kNoEngine = 2 };

    GOVCheckFindImage();
    GOVCheckFindImage(const GOVCheckFindImage& other);
    ~GOVCheckFindImage() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;

    void VisitDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;

    // Takes a grabbed raster and its page area as the reference when the engine accepts it.
    int32_t SetVisualContent(const GBuffer& raster, const GRectBase<double>& area);
    const GBuffer& GetVisualContent() const { return mVisualContent; }
    void ClearFoundArea() { mFoundArea = GRectBase<double>(); }

    // What the finder is asked for, from the settings: the size bounds in pixels (ordered) with
    // the between flag, the similarity range in percent and the rotation range in degrees.
    void SizeFilter(int32_t& minPixels, int32_t& maxPixels, bool& between) const;
    GRange SimilarityRange() const;
    GRange RotationFilter() const;
    // The boxes of the matches in report order: ascending first x, then first y.
    static GTable<GRectBase<int32_t>> OrderedBoxes(const GTable<FindImageMatch>& matches);

    int32_t GetLogType() const { return mLogType; }
    int32_t GetAmountOperator() const { return mAmountOperator; }
    int32_t GetAmountValue() const { return mAmountValue; }
    int32_t GetResolution() const { return mResolution; }
    const GString& GetLabel() const { return mLabel; }
    bool GetRestrictSize() const { return mRestrictSize; }
    bool GetBetweenSize() const { return mBetweenSize; }
    double GetMinSize() const { return mMinSize; }
    double GetMaxSize() const { return mMaxSize; }
    bool GetRestrictRotation() const { return mRestrictRotation; }
    const GRange& GetRotationRange() const { return mRotationRange; }
    bool GetRestrictThreshold() const { return mRestrictThreshold; }
    int32_t GetThresholdOperator() const { return mThresholdOperator; }
    int32_t GetThresholdValue() const { return mThresholdValue; }
    GrRecordConfiguration* GetFoundRecord() const { return mFoundRecord; }
    GrRecordConfiguration* GetNotFoundRecord() const { return mNotFoundRecord; }
    GrRecordConfiguration* GetNotLoadableRecord() const { return mNotLoadableRecord; }
    GrRecordConfiguration* GetTooLittleRecord() const { return mTooLittleRecord; }
    GrRecordConfiguration* GetLibraryMissingRecord() const { return mLibraryMissingRecord; }

private:
    void ResetForReading();
    void MakeFinder();
    void Report(const GTable<FindImageMatch>& matches, const GMatrix& imageToPage);

    int32_t mLogType;
    int32_t mAmountOperator;
    int32_t mAmountValue;
    int32_t mResolution;
    GString mLabel;
    GBuffer mVisualContent;
    bool mRestrictSize;
    bool mBetweenSize;
    double mMinSize;
    double mMaxSize;
    bool mRestrictRotation;
    GRange mRotationRange;
    bool mRestrictThreshold;
    int32_t mThresholdOperator;
    int32_t mThresholdValue;
    // All borrowed from the report database.
    GrRecordConfiguration* mFoundRecord = nullptr;
    GrRecordConfiguration* mNotFoundRecord = nullptr;
    GrRecordConfiguration* mNotLoadableRecord = nullptr;
    GrRecordConfiguration* mTooLittleRecord = nullptr;
    GrRecordConfiguration* mLibraryMissingRecord = nullptr;
    GRectBase<double> mFoundArea;
    GOVComputerVisionImageFinderHandle mFinder;
};

QZV_VALUE_TYPE_CODE(1065, GOVCheckFindImage::LogType);

void CreateCheckFindImage(GOVisitorRegistration& registration);
