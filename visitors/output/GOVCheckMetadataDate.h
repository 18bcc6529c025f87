#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document whose XMP metadata has no MetadataDate (a document without XMP metadata
// included) and marks the shared PDF/X state violated.
class GOVCheckMetadataDate : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4398;

    GOVCheckMetadataDate();
    GOVCheckMetadataDate(const GOVCheckMetadataDate& other);
    ~GOVCheckMetadataDate() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckMetadataDate(GOVisitorRegistration& registration);
