#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every page that carries separation information (SeparationInfo in its dictionary),
// the mark of a pre-separated document, which PDF/X does not allow. The separated-page select
// finds the pages; each finding marks the shared PDF/X state violated. No settings.
class GOVCheckSeparatedPage : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3205;

    GOVCheckSeparatedPage();
    // Shares the PDF/X state; the copy gets a clone of the select.
    GOVCheckSeparatedPage(const GOVCheckSeparatedPage& other);
    ~GOVCheckSeparatedPage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;
};

void CreateCheckSeparatedPage(GOVisitorRegistration& registration);
