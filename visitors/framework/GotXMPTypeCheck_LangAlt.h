#pragma once

#include "visitors/framework/GotXMPTypeCheck_Array.h"

// A language alternative: an alternative of texts, each with its language.
class GotXMPTypeCheck_LangAlt : public GotXMPTypeCheck_Array {
public:
    // Items are checked as texts.
    GotXMPTypeCheck_LangAlt();
    ~GotXMPTypeCheck_LangAlt() override;

    bool TestOptions(uint32_t bits) const override;
};
