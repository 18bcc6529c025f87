#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Sets the halftone origin of every element of the page and form contents back to the default
// (none), as PDF/X and PDF/A want it.
class GOVChangeRemoveHalftoneOrigin : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4961;

    GOVChangeRemoveHalftoneOrigin();
    GOVChangeRemoveHalftoneOrigin(const GOVChangeRemoveHalftoneOrigin& other);
    ~GOVChangeRemoveHalftoneOrigin() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;
};

void CreateChangeRemoveHalftoneOrigin(GOVisitorRegistration&);
