#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Turns the selected widgets' appearances into page content and then removes the form: the
// page keeps the look of the filled-in form.
class GOVChangeFlattenFormFields : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4806;

    GOVChangeFlattenFormFields();
    GOVChangeFlattenFormFields(const GOVChangeFlattenFormFields& other);
    ~GOVChangeFlattenFormFields() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Duplicate, select widgets, AND, itself, the annotation flattening, the form-field
    // removal, drop the top.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
};

void CreateChangeFlattenFormFields(GOVisitorRegistration& registration);
