#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/bleed/GOVDefaultBleedAroundContour.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

class GODocument;
class GOResource;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Checks, page by page, that the artwork reaches "Offset" beyond the contour the user selected
// as line art: the band between the contour and its outward offset is rendered and the
// installed missing-bleed hook finds where it is not covered. A finding carries a picture that
// greys the page out and shows the uncovered places in the highlight colour. Without the hook
// the check reports once per document that it cannot run.
class GOVCheckBleedAroundContour : public GOVDefaultBleedAroundContour<GOVDefaultCheck> {
public:
    static constexpr int32_t kVisitorID = 4920;
    enum : int32_t {
        kOffsetTag = 0,
        kUseInnerOffsetTag = 1,
        kInnerOffsetTag = 2,
        kMarginTag = 3,
        kWhiteToleranceTag = 4,
        kMinSizeTag = 5,
        kColorRTag = 6,
        kColorGTag = 7,
        kColorBTag = 8,
    };
    static constexpr double kDefaultOffset = 3 * 2.834645669291339;
    static constexpr double kDefaultMargin = 0.01 * 2.834645669291339;

    // Of the configurations made when the record configuration was created.
    enum Finding : int32_t {
        kMissingBleed = 0,
        kNoComputerVision,
        kNotLineArt,
        kNotClosed,
        kTooFewNodes,
        kFilled,
        kNoLineArt,
        kSelfCrossing,
        kCrossing,
        kPageTooLarge,
        kFindingCount
    };

    GOVCheckBleedAroundContour();
    ~GOVCheckBleedAroundContour() override;

    double GetOffset() const { return mOffset; }
    void SetOffset(double offset) { mOffset = offset; }
    bool GetUseInnerOffset() const { return mUseInnerOffset; }
    void SetUseInnerOffset(bool use) { mUseInnerOffset = use; }
    double GetInnerOffset() const { return mInnerOffset; }
    void SetInnerOffset(double offset) { mInnerOffset = offset; }
    double GetMargin() const { return mMargin; }
    void SetMargin(double margin) { mMargin = margin; }
    double GetWhiteTolerance() const { return mWhiteTolerance; }
    void SetWhiteTolerance(double fraction) { mWhiteTolerance = fraction; }
    double GetMinSize() const { return mMinSize; }
    void SetMinSize(double size) { mMinSize = size; }
    double GetColor(int32_t channel) const;
    void SetColor(double red, double green, double blue);
    GrRecordConfiguration* GetConfiguration(int32_t finding) const;

    // The sample step of a page with that media box (display space): the offset over n = 2
    // ceil(m) samples (36 above 18 points), m the smaller distance in use, unless the media box's
    // area over 100000000 is larger. 0 (n = 0) when m is not above 0: no finite step.
    double SampleStep(const GRectBase<double>& mediaBox, int32_t* samples = nullptr) const;
    // 1 when the highlight colour is black, else 0: the grey of the picture's background.
    double BackgroundGrey() const;

    // The picture of a finding: the media box (page space) filled with grey 0.7 in the blend
    // modes Multiply and Saturation, then each region's image (display space rectangles mapped
    // back through the inverse page matrix) with the background colour keyed out. An image whose
    // samples the engine does not give is left out.
    static GOResource* MakeHighlightForm(GODocument& document, const GRectBase<double>& mediaBox,
                                         const GMatrix& pageMatrix,
                                         const GTable<GRectBase<double>>& regions,
                                         const GTable<GOVComputerVisionImageHandle>& images,
                                         double background);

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

    bool IsComputerVisionAvailable() const override;
    void VisitDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;

private:
    void ResetForReading();

    double mOffset;
    bool mUseInnerOffset;
    double mInnerOffset;
    double mMargin;
    double mWhiteTolerance;
    double mMinSize;
    double mColor[3];
    GrRecordConfiguration* mConfigurations[kFindingCount];
};

// Registers the prototype with the creator's values.
void CreateCheckBleedAroundContour(GOVisitorRegistration&);
