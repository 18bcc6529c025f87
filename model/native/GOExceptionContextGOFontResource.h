#pragma once

#include "core/streams/GExceptionContext.h"

#include <cstdint>

class GOFontResource;

// Names the font resource being worked on while its program, encoding or widths are loaded.
// Making the name may itself fail and ask for the context again: that inner request gets
// "<Missing font name>" instead of recursing.
class GOExceptionContextGOFontResource : public GExceptionContext {
public:
    explicit GOExceptionContextGOFontResource(const GOFontResource& font) : mFont(&font) {}
    ~GOExceptionContextGOFontResource() override;

    GLocalizedMessage GetMessage() const override;

private:
    const GOFontResource* mFont;
    mutable int32_t mCounter = 1;
};

// Pushes the entry for the font; the caller pops it with PopExceptionContext.
void PushExceptionContextFontResource(const GOFontResource& font);
