#pragma once

#include "core/containers/GTable.h"
#include "core/localization/GLocalizedMessage.h"

#include <cstdint>

// The sink into which readers, converters and subsetters of font programs record problems
// instead of failing at the first one: errors and warnings, each kept in the order recorded.
// Derived sinks change what recording means (throw, forward).
class GFReport {
public:
    GFReport();
    GFReport(const GFReport& other) = default;
    GFReport& operator=(const GFReport& other) = default;
    virtual ~GFReport();

    virtual void Clear();
    virtual void ReportError(const GLocalizedMessage& message);
    virtual void ReportWarning(const GLocalizedMessage& message);

    bool HasErrors() const { return mErrors.GetCount() > 0; }
    // Every error of the other report, then every warning, through this report's own recording.
    void Merge(const GFReport& other);
    void ReportCode(int32_t code);
    void ReportWarningCode(int32_t code);

    const GTable<GLocalizedMessage>& GetErrors() const { return mErrors; }
    const GTable<GLocalizedMessage>& GetWarnings() const { return mWarnings; }

private:
    GTable<GLocalizedMessage> mErrors;
    GTable<GLocalizedMessage> mWarnings;
};
