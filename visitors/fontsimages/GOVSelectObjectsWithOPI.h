#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GAObject;
class GOVisitorRegistration;

// Selects the image XObjects and form XObjects that have an OPI dictionary of their own or lie
// inside a form XObject that has one.
class GOVSelectObjectsWithOPI : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2087;

    GOVSelectObjectsWithOPI();
    GOVSelectObjectsWithOPI(const GOVSelectObjectsWithOPI& other);
    ~GOVSelectObjectsWithOPI() override;

    GOVisitorBase* Clone() const override;
    // No settings of its own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool SelectImage(GOImage* image) override;
    bool SelectForm(GOForm* form) override;

    // Whether the object is an OPI dictionary.
    static bool IsOPIDictionary(const GAObject& opi);
    // The OPI dictionary of the innermost form on the walk's form stack that has one; the null
    // object when none has.
    static GAObject EnclosingOPI();
    // The object's own OPI dictionary, else the enclosing one.
    static GAObject EffectiveOPI(const GAObject& own);
};

void CreateSelectObjectsWithOPI(GOVisitorRegistration& registration);
