/*
 * Looks up the use error of a list for the stored use kind and fetches its text for a nonzero
 * code.
 */
#include "ui/profileeditor/GpevEmbeddedActionListVerifier.h"

#include "core/text/GString.h"
#include "profiles/items/GpetActionListUse.h"
#include "ui/actionlisteditor/GmvActionListUse.h"

bool GpevEmbeddedActionListVerifier::Verify(GmActionList& list, GString& message) {
    const int32_t code = GetActionListUseError(mUseKind, list);
    if (code != 0)
        GetActionListUseErrorText(code, message);
    return code != 0;
}
