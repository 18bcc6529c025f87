#pragma once

#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GOVisitorRegistration;

// Closes the innermost report context that a GOVSetReportContext opened. Like the set, it
// touches no object and acts when the run prepares its logging.
class GOVResetReportContext : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4327;

    GOVResetReportContext();
    GOVResetReportContext(const GOVResetReportContext& other);
    ~GOVResetReportContext() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // Nothing is stored besides the identity header.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Pops the current report database's innermost context; makes no configuration.
    void PrepareRecordConfiguration() override;
};

void CreateResetReportContext(GOVisitorRegistration& registration);
