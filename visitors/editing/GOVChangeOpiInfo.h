#pragma once

#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/services/OPIInfo.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Rewrites the OPI dictionaries of images and forms from its OPI record: the file name of each
// version the record carries goes into a copy of that version's dictionary. The registered
// action's record carries no version, so it changes no dictionary and reports each image and
// form that has one.
class GOVChangeOpiInfo : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2061;

    GOVChangeOpiInfo();
    ~GOVChangeOpiInfo() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeForm(GOForm* form) override;

private:
    int32_t Apply(const GAObject& opi);

    OPIInfo mInfo;
};

// Registers the prototype: 0.
void CreateChangeOpiInfo(GOVisitorRegistration&);
