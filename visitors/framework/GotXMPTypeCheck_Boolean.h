#pragma once

#include "visitors/framework/GotXMPTypeCheck_Text.h"

// "True" or "False", written exactly so.
class GotXMPTypeCheck_Boolean : public GotXMPTypeCheck_Text {
public:
    GotXMPTypeCheck_Boolean() = default;
    ~GotXMPTypeCheck_Boolean() override;

    bool TestText(const GString& text) const override;
};
