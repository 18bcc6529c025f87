#pragma once

#include "core/text/GString.h"
#include "visitors/services/GOVFontReplacer.h"

// The replacer of a replacement that cannot be had: every text needs replacing, and every
// replacement fails with the same message.
class GOVFailingFontReplacer : public GOVFontReplacer {
public:
    explicit GOVFailingFontReplacer(const GString& message);
    ~GOVFailingFontReplacer() override;

    bool Replace(GOTextBase& text, GString& message, int32_t option) override;
    bool NeedsReplacement(GOTextBase& text) override;

    const GString& GetMessage() const { return mMessage; }

private:
    GString mMessage;
};
