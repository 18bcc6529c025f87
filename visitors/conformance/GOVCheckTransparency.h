#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVSelectTransparency;
class GOVisitorRegistration;
class GString;

// Reports every transparent object: elements, pages and forms that are transparency groups and
// transparent annotations, as the plain transparency selection it carries finds them.
class GOVCheckTransparency : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3004;

    GOVCheckTransparency();
    GOVCheckTransparency(const GOVCheckTransparency& other);
    ~GOVCheckTransparency() override;

    GOVisitorBase* Clone() const override;
    // The selection's.
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckPage(GOPage* page) override;
    void CheckElement(GOElement* element) override;

private:
    const GOVSelectTransparency& Selection() const;
    void Found();
};

void CreateCheckTransparency(GOVisitorRegistration&);
