#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every element whose halftone breaks the PDF/X and PDF/A rule (a named halftone, a
// type other than 1 and 5, or a type 5 with a component that breaks it). Objects inside
// soft-mask groups are not looked at.
class GOVCheckPDFXHalftone : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4313;

    GOVCheckPDFXHalftone();
    GOVCheckPDFXHalftone(const GOVCheckPDFXHalftone& other);
    ~GOVCheckPDFXHalftone() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;
};

void CreateCheckPDFXHalftone(GOVisitorRegistration&);
