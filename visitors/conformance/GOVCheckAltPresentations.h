/*
 * Declares a check without settings that looks at the document as a whole and at no single page or
 * annotation.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the document whose catalog's /Names holds alternate presentations.
class GOVCheckAltPresentations : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4392;

    GOVCheckAltPresentations();
    GOVCheckAltPresentations(const GOVCheckAltPresentations& other);
    ~GOVCheckAltPresentations() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Adds at most one instance per call, and does nothing for a null document or one without a
    // usable catalog.
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckAltPresentations(GOVisitorRegistration& registration);
