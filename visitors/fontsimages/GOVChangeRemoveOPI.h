#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the OPI dictionary of each image XObject and form XObject that has one of its own; an
// OPI dictionary of an enclosing form goes when that form itself is visited.
class GOVChangeRemoveOPI : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2075;

    GOVChangeRemoveOPI();
    GOVChangeRemoveOPI(const GOVChangeRemoveOPI& other);
    ~GOVChangeRemoveOPI() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeForm(GOForm* form) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemoveOPI(GOVisitorRegistration& registration);
