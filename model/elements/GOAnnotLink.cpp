/*
 * Classifies a link by the /S name of its action, read afresh from the dictionary on each call.
 */
#include "model/elements/GOAnnotLink.h"

#include "core/text/GName.h"
#include "pdf/objects/GAName.h"

GOAnnotLink::GOAnnotLink(const GADict& dictionary) : GOAnnotation(dictionary) {}

int32_t GOAnnotLink::GetExternalLinkKind() const {
    GADict action;
    if (!GetAction(action))
        return kNotExternal;
    const GName key("S");
    // Checked before GetName, so an action without /S counts as not external.
    if (action.Get(key).IsNull())
        return kNotExternal;
    const GAName type = action.GetName(key);
    if (type.EqualsChars("GoToR"))
        return kGoToRemote;
    if (type.EqualsChars("Launch"))
        return kLaunch;
    if (type.EqualsChars("URI"))
        return kURI;
    return kNotExternal;
}
