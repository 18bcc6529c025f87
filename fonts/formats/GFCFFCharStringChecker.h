#pragma once

#include "fonts/formats/GFCFFCharStringProcessor.h"

// A charstring interpreter that is told when each glyph's outermost charstring has ended.
class GFCFFCharStringChecker : public GFCFFCharStringProcessor {
public:
    explicit GFCFFCharStringChecker(const GFCFFFontSet* fontSet);
    ~GFCFFCharStringChecker() override;

    bool ProcessCharString(const GFCFFIndex* index, int32_t element, int32_t fontDict) override;
    virtual void OnGlyphEnd() = 0;
};

// The operator's name in the checkers' messages: "hstem", "dotsection", or "operator" followed
// by the code for one without a name.
void GetCharStringOperatorName(uint16_t code, GBuffer& out);
