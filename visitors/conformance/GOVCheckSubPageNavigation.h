/*
 * Declares a page check without settings, built on the framework's default check and the PDF/X
 * partial check; the test itself sits in CheckPage, while the other overrides supply name,
 * version, copying and message.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each page with sub-page navigation (/PresSteps).
class GOVCheckSubPageNavigation : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4393;

    GOVCheckSubPageNavigation();
    GOVCheckSubPageNavigation(const GOVCheckSubPageNavigation& other);
    ~GOVCheckSubPageNavigation() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Returns true without reading anything, matching WriteSettings, which puts nothing in the
    // record.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckPage(GOPage* page) override;
    void ConfigurationCreated() override;
};

void CreateCheckSubPageNavigation(GOVisitorRegistration& registration);
