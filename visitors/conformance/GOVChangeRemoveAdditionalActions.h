/*
 * Declares a change that has no settings and no fields of its own, so a copy carries just the base
 * class state. Its three change hooks answer 3 for a removal and 0 for none.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the additional actions (/AA) of annotations, pages, the catalog and every form field.
class GOVChangeRemoveAdditionalActions : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4968;

    GOVChangeRemoveAdditionalActions();
    GOVChangeRemoveAdditionalActions(const GOVChangeRemoveAdditionalActions& other);
    ~GOVChangeRemoveAdditionalActions() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangePage(GOPage* page) override;
    // Handles the catalog and the form fields together, because the fields are reached from the
    // catalog's AcroForm.
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemoveAdditionalActions(GOVisitorRegistration& registration);
