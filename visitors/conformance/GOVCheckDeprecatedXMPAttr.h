#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, with their number, the XML metadata streams reachable from the catalog whose packet
// header carries the deprecated "bytes" or "encoding" attribute.
class GOVCheckDeprecatedXMPAttr : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4387;

    GOVCheckDeprecatedXMPAttr();
    GOVCheckDeprecatedXMPAttr(const GOVCheckDeprecatedXMPAttr& other);
    ~GOVCheckDeprecatedXMPAttr() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckDeprecatedXMPAttr(GOVisitorRegistration& registration);
