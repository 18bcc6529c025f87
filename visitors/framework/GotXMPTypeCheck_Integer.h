#pragma once

#include "visitors/framework/GotXMPTypeCheck_Text.h"

// An optional sign followed by decimal digits only; the empty text and a lone sign pass.
class GotXMPTypeCheck_Integer : public GotXMPTypeCheck_Text {
public:
    GotXMPTypeCheck_Integer() = default;
    ~GotXMPTypeCheck_Integer() override;

    bool TestText(const GString& text) const override;
};
