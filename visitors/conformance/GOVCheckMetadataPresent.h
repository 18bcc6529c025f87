/*
 * Declares a check made once per document and without options, together with the function that
 * registers its prototype.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document whose catalog has no /Metadata entry, whatever a present entry holds.
class GOVCheckMetadataPresent : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4734;

    GOVCheckMetadataPresent();
    GOVCheckMetadataPresent(const GOVCheckMetadataPresent& other);
    ~GOVCheckMetadataPresent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Writes nothing, and ReadSettings ignores its record, so an option added later needs both
    // methods changed together and a new version number.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckMetadataPresent(GOVisitorRegistration& registration);
