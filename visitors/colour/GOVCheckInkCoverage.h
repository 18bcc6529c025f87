#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOVInkCoverageScanner.h"

#include <cstdint>
#include <memory>

class GOPage;
class GOVisitorRegistration;
class GString;
class GprRenderedImage;
class GrRecordConfiguration;

// "Check ink coverage (total page check)": renders each page box and reports, as one area of the
// page with a highlighting view, where the ink coverage averaged over a square window stands in
// the comparison's relation to the reference: the total of the inks, or each ink by itself, in
// percent of one ink. Large windows are measured on a coarse rendering whose pixels are half a
// window wide; suspects thinner than two coarse pixels are confirmed at 72 dpi.
class GOVCheckInkCoverage : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4731;
    enum : int32_t {
        kReferenceCoverageTag = 1,
        kCompareOperatorTag = 2,
        kWindowSideTag = 3,
        kPageBoxTypeTag = 4,
        kInkCoverageOptionTag = 5,
        kIgnoreModeTag = 6,
    };

    GOVCheckInkCoverage();
    GOVCheckInkCoverage(int32_t referenceCoverage, int32_t compareOperator, double windowSide,
                        int32_t pageBoxType, int32_t inkCoverageOption, bool ignorePaperWhite);
    // The settings only: no areas, no failure record.
    GOVCheckInkCoverage(const GOVCheckInkCoverage& other);
    ~GOVCheckInkCoverage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;

    void VisitPage(GOPage* page) override;
    void CheckPage(GOPage* page) override;

    int32_t GetReferenceCoverage() const { return mReferenceCoverage; }
    int32_t GetCompareOperator() const { return mCompareOperator; }
    double GetWindowSide() const { return mWindowSide; }
    int32_t GetPageBoxType() const { return mPageBoxType; }
    int32_t GetInkCoverageOption() const { return mInkCoverageOption; }
    bool GetIgnorePaperWhite() const { return mIgnorePaperWhite; }
    GrRecordConfiguration* GetFailureRecord() const { return mFailure; }
    // The areas of the last finding, in page space.
    const GTable<GRectBase<double>>& GetAreas() const { return mAreas; }
    // The box a page is rendered in: the page-box code, any code outside 1 to 5 the MediaBox.
    int32_t RenderedBoxType() const;

private:
    struct Measure;

    void Declare(bool declare);
    // The rendering of the box at the resolution and its hits: all of them, or with confirm
    // only whether there is one.
    void MeasureInkCoverage(GOPage& page, const GRectBase<double>& box, double resolution,
                            int32_t window, bool confirm, Measure& out) const;
    void ReportInkCoverage(GOPage& page, const GRectBase<double>& box, Measure& measure);
    void ReportFailure(const GException& exception);

    GrRecordConfiguration* mFailure = nullptr;
    int32_t mReferenceCoverage;
    int32_t mCompareOperator;
    double mWindowSide;
    int32_t mPageBoxType;
    int32_t mInkCoverageOption;
    bool mIgnorePaperWhite;
    GTable<GRectBase<double>> mAreas;
    int32_t mSerial = 0;
};

void CreateCheckInkCoverage(GOVisitorRegistration&);
