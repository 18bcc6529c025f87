/*
 * Declares a check without settings that works form by form and keeps no members of its own, which
 * is why a default copy is enough for Clone.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each form element whose form XObject is a reference XObject (its dictionary has Ref).
class GOVCheckReferenceXObjects : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4389;

    GOVCheckReferenceXObjects();
    GOVCheckReferenceXObjects(const GOVCheckReferenceXObjects& other);
    ~GOVCheckReferenceXObjects() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Writing and reading are both empty of content: nothing goes into the record, and any record
    // is accepted.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckForm(GOForm* form) override;
    void ConfigurationCreated() override;
};

void CreateCheckReferenceXObjects(GOVisitorRegistration& registration);
