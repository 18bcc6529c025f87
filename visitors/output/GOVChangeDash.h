#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every stroked path and every text whose render mode strokes the dash pattern asked for,
// its lengths and phase taken in page space; an empty array makes the lines solid.
class GOVChangeDash : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1012;
    enum : int32_t { kPhaseTag = 1, kCountTag = 2, kFirstEntryTag = 10 };
    // More entries than this in a stored record leave the pattern as it was.
    static constexpr int32_t kMaxStoredEntries = 4096;

    GOVChangeDash(const GTable<double>& dashes, double phase);
    ~GOVChangeDash() override;

    const GTable<double>& GetDashArray() const { return mDashes; }
    double GetDashPhase() const { return mPhase; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;

private:
    // Fills the pattern in the coordinates of the current page's objects; true when it differs
    // from the object's \p dashes and \p phase.
    bool Differs(const GTable<double>& dashes, double phase, GTable<double>& converted,
                 double& convertedPhase) const;

    GTable<double> mDashes;
    double mPhase;
};

// Registers the prototype: solid, phase 0.
void CreateChangeDash(GOVisitorRegistration&);
