#pragma once

#include "fonts/management/GFReport.h"

// Forwards every recording to a target report it does not own; without a target problems are
// dropped. Its own lists stay empty.
class GFReportAdapter : public GFReport {
public:
    explicit GFReportAdapter(GFReport* target = nullptr);
    ~GFReportAdapter() override;

    void SetTarget(GFReport* target) { mTarget = target; }
    GFReport* GetTarget() const { return mTarget; }

    void Clear() override;
    void ReportError(const GLocalizedMessage& message) override;
    void ReportWarning(const GLocalizedMessage& message) override;

private:
    GFReport* mTarget;
};
