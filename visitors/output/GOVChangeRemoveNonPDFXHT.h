#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Removes from every content element a halftone that PDF/X and PDF/A forbid, so that the
// element prints with the device's default halftone; compliant halftones stay.
class GOVChangeRemoveNonPDFXHT : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4314;

    GOVChangeRemoveNonPDFXHT();
    GOVChangeRemoveNonPDFXHT(const GOVChangeRemoveNonPDFXHT& other);
    ~GOVChangeRemoveNonPDFXHT() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;
};

void CreateChangeRemoveNonPDFXHT(GOVisitorRegistration&);
