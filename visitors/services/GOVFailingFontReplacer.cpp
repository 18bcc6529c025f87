/*
 * Stores one message at construction and hands it out on every replacement attempt, reading
 * neither the text nor the option.
 */
#include "visitors/services/GOVFailingFontReplacer.h"

GOVFailingFontReplacer::GOVFailingFontReplacer(const GString& message) : mMessage(message) {}

GOVFailingFontReplacer::~GOVFailingFontReplacer() = default;

bool GOVFailingFontReplacer::Replace(GOTextBase&, GString& message, int32_t) {
    message = mMessage;
    return false;
}

bool GOVFailingFontReplacer::NeedsReplacement(GOTextBase&) {
    return true;
}
