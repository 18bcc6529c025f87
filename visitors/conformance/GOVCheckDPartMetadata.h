/*
 * Declares a check that works on the document as a whole through CheckDocument and has no hook for
 * pages or elements. It keeps no data members, so clones are equal to the original as far as this
 * class goes, and its settings methods carry nothing.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document that carries a document-part hierarchy (/DPartRoot).
class GOVCheckDPartMetadata : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4940;

    GOVCheckDPartMetadata();
    GOVCheckDPartMetadata(const GOVCheckDPartMetadata& other);
    ~GOVCheckDPartMetadata() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckDPartMetadata(GOVisitorRegistration& registration);
