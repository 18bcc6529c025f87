/*
 * Moves texts into one fixed font resource by checking the writing mode and then leaving the
 * re-encoding to the text's own ChangeFont.
 */
#include "visitors/services/GOVSingleFontReplacer.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"

GOVSingleFontReplacer::GOVSingleFontReplacer(GSharedObject<GOFontResource>& holder,
                                             bool glyphOption, bool widthOption)
    : mFont(holder) {
    holder = GSharedObject<GOFontResource>();
    SetFirstOption(glyphOption);
    SetSecondOption(widthOption);
}

GOVSingleFontReplacer::~GOVSingleFontReplacer() = default;

bool GOVSingleFontReplacer::Replace(GOTextBase& text, GString& message, int32_t) {
    message = GString();
    try {
        if (mFont.IsNull())
            return false;
        if (text.IsVertical() != mFont->IsVertical()) {
            message = GetLocalizedString(kIncompatibleWritingMode);
            return false;
        }
        int32_t code = GOTextBase::kChangeFontOk;
        // The first option goes in inverted, the second as it is. The code is looked at apart from
        // the result, so a text that was replaced can still come back with a message.
        const bool replaced =
            text.ChangeFont(mFont.Get(), !GetFirstOption(), GetSecondOption(), code);
        if (code != GOTextBase::kChangeFontOk)
            GOTextBase::GetChangeFontMessage(code, message);
        return replaced;
    } catch (const GException& e) {
        message = e.GetMessageText();
        return false;
    }
}

// Compares resource objects, not font names: a text set in another resource of the same font still
// needs replacement.
bool GOVSingleFontReplacer::NeedsReplacement(GOTextBase& text) {
    return text.GetFontResource() != mFont.Get();
}
