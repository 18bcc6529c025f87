#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/services/GOVFontReplacer.h"

// Re-encodes texts into one given font resource.
class GOVSingleFontReplacer : public GOVFontReplacer {
public:
    // The message of a text whose writing mode the replacement font does not share.
    static constexpr int32_t kIncompatibleWritingMode = 4310060;

    // The reference is taken over from the holder, which is empty afterwards. The first flag is
    // the glyph option (every character must have a glyph in the font), the second the width
    // option (a replacement that changes the width of the text is refused).
    GOVSingleFontReplacer(GSharedObject<GOFontResource>& holder, bool glyphOption,
                          bool widthOption);
    ~GOVSingleFontReplacer() override;

    // False with "Incompatible writing mode" for a text of the other writing mode; otherwise the
    // text is re-encoded into the font and the outcome's message, when there is one, given. A
    // GException gives its message text and false.
    bool Replace(GOTextBase& text, GString& message, int32_t option) override;
    // True unless the text already uses the font.
    bool NeedsReplacement(GOTextBase& text) override;

    GOFontResource* GetFont() const { return mFont.Get(); }

private:
    GSharedObject<GOFontResource> mFont;
};
