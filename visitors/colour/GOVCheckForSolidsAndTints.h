#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// "Check for solids and tints": renders each page it is given (the pages selected or holding
// selected objects, drawing the selected objects) and sorts the inks on it into those only ever
// printed solid, at or above the solidness threshold, and those printed somewhere as a tint
// below it; each page reports the first on one record and the second on another.
class GOVCheckForSolidsAndTints : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4930;
    enum : int32_t { kThresholdTag = 1 };
    // What the page showed of an ink.
    enum InkState : int32_t { kNotSeen = 0, kOnlySolid = 1, kTint = 2 };

    struct Ink {
        GBuffer mName;
        int32_t mState;
    };

    // The threshold is a fraction, 1 for 100 %.
    explicit GOVCheckForSolidsAndTints(double solidnessThreshold = 1.0);
    GOVCheckForSolidsAndTints(const GOVCheckForSolidsAndTints& other);
    ~GOVCheckForSolidsAndTints() override;

    // The resolution a page box of the area (square points, truncated) is rendered at: 72 dpi up
    // to 51,840,000, else the resolution that keeps the pixels about that many.
    static double ResolutionFor(double area);
    // The smallest byte value that counts as solid for the threshold.
    static int32_t SolidByte(double threshold);

    double GetSolidnessThreshold() const { return mSolidnessThreshold; }
    const GTable<Ink>& GetInks() const { return mInks; }
    GrRecordConfiguration* GetSolidsConfiguration() const { return mSolids; }
    GrRecordConfiguration* GetTintsConfiguration() const { return mTints; }
    GrRecordConfiguration* GetFailureConfiguration() const { return mFailure; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;

    // Renders the page and fills the ink list.
    void AnalysePage(GOPage& page);
    void CheckPage(GOPage* page) override;

private:
    void Publish(bool declare);
    void ReportInks(GrRecordConfiguration* configuration, const char* key, int32_t state);

    GTable<Ink> mInks;
    double mSolidnessThreshold;
    GrRecordConfiguration* mSolids = nullptr;
    GrRecordConfiguration* mTints = nullptr;
    GrRecordConfiguration* mFailure = nullptr;
};

void CreateCheckForSolidsAndTints(GOVisitorRegistration&);
