#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document whose file has bytes in front of its PDF header; the attached header
// select finds them. No settings.
class GOVCheckHeaderGarbage : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4514;

    GOVCheckHeaderGarbage();
    GOVCheckHeaderGarbage(const GOVCheckHeaderGarbage& other);
    ~GOVCheckHeaderGarbage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Runs for a document the select picked.
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckHeaderGarbage(GOVisitorRegistration& registration);
