#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// "Check for color management presence": a check without hooks, settings or selection of its
// own. Like the other actions that deal with colour management it can report a failure of its
// own, so that its pane offers the report mode.
class GOVCheckICMPresent : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3166;

    GOVCheckICMPresent();
    GOVCheckICMPresent(const GOVCheckICMPresent& other);
    ~GOVCheckICMPresent() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool CanReportFailure() const override;
};

void CreateCheckICMPresent(GOVisitorRegistration& registration);
