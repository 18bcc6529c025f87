#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document whose trailer lacks one of its two file identifiers, unless new ones have
// already been asked of its next save.
class GOVCheckDocumentID : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4316;

    GOVCheckDocumentID();
    GOVCheckDocumentID(const GOVCheckDocumentID& other);
    ~GOVCheckDocumentID() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckDocumentID(GOVisitorRegistration& registration);
