#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the elements that are drawn under a clip (a clip path, clip text or group of clips).
class GOVSelectClippedObjects : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4764;

    GOVSelectClippedObjects();
    GOVSelectClippedObjects(const GOVSelectClippedObjects& other);
    ~GOVSelectClippedObjects() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;
};

void CreateSelectClippedObjects(GOVisitorRegistration&);
