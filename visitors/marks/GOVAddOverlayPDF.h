#pragma once

#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;
class GODocument;
class GOVisitorRegistration;
class GrRecordConfiguration;

// "Overlay PDF": the pages of another PDF file onto the selected pages, the first selected page
// getting source page 1, the next source page 2 and so on, each as a form placed into a page box
// or a fixed rectangle, scaled by one of six policies, anchored at one of nine points, with an
// opacity and in front of or behind the page content. When the source runs out of pages it stops,
// repeats its last page or starts again. The source is opened once per document; an encrypted
// one with "Password", or else with what the user types when asked. The password lives in memory
// for the run only: it is neither published as a setting nor written to a record nor reported.
class GOVAddOverlayPDF : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4900;
    enum : int32_t { kStopAfterLast = 0, kRepeatLast = 1, kRepeatAll = 2 };
    enum : int32_t {
        kSourcePathTag = 0,
        kRepetitionPolicyTag = 1,
        kSourcePageBoxTag = 2,
        kAreaEntryStyleTag = 3,
        kOverlayRegionTag = 4,
        kTargetPageBoxTag = 5,
        kScalingOptionTag = 6,
        kAlignmentOptionTag = 7,
        kAlphaPercentageTag = 8,
        kUnderlayTag = 9,
    };

    GOVAddOverlayPDF();
    // The settings; no source, strategy, counters or records.
    GOVAddOverlayPDF(const GOVAddOverlayPDF& other);
    ~GOVAddOverlayPDF() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void FinishRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t AddOnVisitDocument(GODocument* document, AddedObjects& added) override;
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The fit flags of a "ScalingOption".
    static int32_t FitFlagsOf(int32_t scalingOption);

    GrRecordConfiguration* GetInvalidPathRecord() const { return mInvalidPath; }
    GrRecordConfiguration* GetAlreadyOpenRecord() const { return mAlreadyOpen; }
    GrRecordConfiguration* GetPasswordRecord() const { return mNoPassword; }
    bool HasSource() const { return mSource != nullptr; }

    // The settings, public as the panes and tests read them.
    GPathName mSourcePath;
    GBuffer mPassword;
    int32_t mRepetitionPolicy = kStopAfterLast;
    int32_t mSourcePageBox = 1;
    bool mAreaEntryStyle = false;
    GRectBase<double> mOverlayRegion;
    int32_t mTargetPageBox = 1;
    int32_t mScalingOption = 1;
    int32_t mAlignmentOption = 0;
    double mAlphaPercentage = 1.0;
    bool mUnderlaySourceContent = false;

private:
    void LoadSource();
    std::unique_ptr<GODocument> OpenSource();

    std::unique_ptr<GODocument> mSource;
    std::unique_ptr<GOCloneStrategy> mStrategy;
    int32_t mNextPage = 0;
    int32_t mPageCount = 0;
    bool mReady = false;
    GRectBase<double> mRegion;
    GrRecordConfiguration* mInvalidPath = nullptr;
    GrRecordConfiguration* mAlreadyOpen = nullptr;
    GrRecordConfiguration* mNoPassword = nullptr;
};

void CreateAddOverlayPDF(GOVisitorRegistration&);
