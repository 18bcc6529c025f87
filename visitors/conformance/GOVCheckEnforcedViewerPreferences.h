/*
 * Declares a document check without settings of its own: what it looks for is fixed in code, and
 * the two settings methods carry no data. CheckDocument does the work and ConfigurationCreated
 * supplies the message.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the document whose viewer preferences enforce entries (an /Enforce array).
class GOVCheckEnforcedViewerPreferences : public GOVDefaultCheck,
                                          public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4947;

    GOVCheckEnforcedViewerPreferences();
    GOVCheckEnforcedViewerPreferences(const GOVCheckEnforcedViewerPreferences& other);
    ~GOVCheckEnforcedViewerPreferences() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // A null document, or one whose catalog is invalid or null, yields no finding.
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckEnforcedViewerPreferences(GOVisitorRegistration& registration);
