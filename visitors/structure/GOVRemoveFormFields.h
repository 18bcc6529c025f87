#pragma once

#include "visitors/library/GOVDefaultRemove.h"

#include <cstdint>

class GOVisitorRegistration;

// Deletes the selected widget annotations and the catalog's interactive form, whatever the
// selection says of the document.
class GOVRemoveFormFields : public GOVDefaultRemove {
public:
    static constexpr int32_t kVisitorID = 3163;

    GOVRemoveFormFields();
    GOVRemoveFormFields(const GOVRemoveFormFields& other);
    ~GOVRemoveFormFields() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    // Duplicate the selection, select widgets, AND, itself, drop the top.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;

    void VisitDocument(GODocument* document) override;
    void LeaveDocument(GODocument* document) override;
    int32_t RemoveAnnotation(GOAnnotation* annotation) override;
};

void CreateRemoveFormFields(GOVisitorRegistration& registration);
