#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GMatrix;
class GOVisitorRegistration;

// Selects the elements and clips whose axes, as the page shows them, are more than about one
// degree from perpendicular (the cosine between them above 0.01745).
class GOVSelectSkewed : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4225;

    GOVSelectSkewed();
    ~GOVSelectSkewed() override;

    // False inside glyph, pattern and soft-mask contents, and for an axis of length 0.
    static bool IsSkewed(const GMatrix& matrix);

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;
    bool SelectClipText(GOClipText* clipText) override;
    bool SelectClipPath(GOClipPath* clipPath) override;
};

void CreateSelectSkewed(GOVisitorRegistration&);
