#pragma once

#include "visitors/framework/GotXMPTypeCheck_Text.h"

// An optional sign followed by decimal digits with exactly one point ("12." and ".5" pass, "12"
// does not); the empty text and a lone sign fail.
class GotXMPTypeCheck_Real : public GotXMPTypeCheck_Text {
public:
    GotXMPTypeCheck_Real() = default;
    ~GotXMPTypeCheck_Real() override;

    bool TestText(const GString& text) const override;
};
