/*
 * Turns the result of GetText into an answer: TestText judges a text that was found, kOtherForm is
 * the wrong form, and every other result counts as absent. Subclasses narrow the accepted texts
 * through TestText.
 */
#include "visitors/framework/GotXMPTypeCheck_Text.h"

#include "core/text/GString.h"
#include "model/resources/GOXMPMetadata.h"

GotXMPTypeCheck_Text::~GotXMPTypeCheck_Text() = default;

int32_t GotXMPTypeCheck_Text::Check(const GOXMPMetadata& metadata, const GBuffer& ns,
                                    const GBuffer& path) const {
    GString text;
    switch (metadata.GetText(ns, path, text)) {
    case GOXMPMetadata::kFound:
        return TestText(text) ? kRightForm : kWrongForm;
    case GOXMPMetadata::kOtherForm:
        return kWrongForm;
    default:
        return kAbsent;
    }
}

bool GotXMPTypeCheck_Text::TestText(const GString&) const {
    return true;
}
