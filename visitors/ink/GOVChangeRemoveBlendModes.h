#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reduces every list of alternative blend modes of an element in any content to its first
// entry; a single mode is left alone.
class GOVChangeRemoveBlendModes : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4935;

    GOVChangeRemoveBlendModes();
    GOVChangeRemoveBlendModes(const GOVChangeRemoveBlendModes& other);
    ~GOVChangeRemoveBlendModes() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;
};

void CreateChangeRemoveBlendModes(GOVisitorRegistration&);
