/*
 * Declares a check whose test lies in the select visitor set by its constructor, not in
 * CheckElement. The class adds no data members, so its settings methods have nothing to store, and
 * CreateCheckBlendModes registers one instance of it with the framework.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every element that uses a blend-mode name outside the seventeen standard ones.
class GOVCheckBlendModes : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4391;

    GOVCheckBlendModes();
    GOVCheckBlendModes(const GOVCheckBlendModes& other);
    ~GOVCheckBlendModes() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;
};

void CreateCheckBlendModes(GOVisitorRegistration&);
