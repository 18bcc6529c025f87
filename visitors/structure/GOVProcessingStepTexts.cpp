/*
 * Looks the message up into out first, because the names are then filled into that text in place;
 * a null type fills the group name alone.
 */
#include "visitors/structure/GOVProcessingStepTexts.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

void GOVProcessingStepText(int32_t messageId, const GBuffer& group, const GBuffer* type,
                           GString& out) {
    LookupLocalizedString(messageId, out);
    const GString groupText(group, GUtf8EncodingGet(), false);
    if (type)
        out.ReplaceArgs(groupText, GString(*type, GUtf8EncodingGet(), false));
    else
        out.ReplaceArgs(groupText);
}
