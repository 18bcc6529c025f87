/*
 * Supplies the defaults a visitor class may override: the stored id, version 1 and a placeholder
 * name.
 */
#include "visitors/framework/GOVisitorIdentity.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

GOVisitorIdentity::~GOVisitorIdentity() = default;

int32_t GOVisitorIdentity::GetID() const {
    return mID;
}

int32_t GOVisitorIdentity::GetVersion() const {
    return 1;
}

void GOVisitorIdentity::GetName(GString& out) const {
    LookupLocalizedString(kUnknownActionMessage, out);
}

void GOVisitorIdentity::GetDescription(GString& out) const {
    // Through the virtual GetName, so a class that overrides only its name is described by it.
    GetName(out);
}

void GOVisitorIdentity::SetID(int32_t id) {
    mID = id;
}

int32_t GOVisitorIdentity::MaxID() const {
    return kMaxID;
}
