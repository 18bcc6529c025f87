#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the elements and clips whose own matrix mirrors (a negative determinant), wherever
// they lie.
class GOVSelectFlipped : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4208;

    GOVSelectFlipped();
    ~GOVSelectFlipped() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;
    bool SelectClipText(GOClipText* clipText) override;
    bool SelectClipPath(GOClipPath* clipPath) override;
};

void CreateSelectFlipped(GOVisitorRegistration&);
