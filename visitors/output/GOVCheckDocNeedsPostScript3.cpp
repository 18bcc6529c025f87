/*
 * Reports PostScript 3 dependent objects through one hook per object type, each of which just adds
 * an instance. The decision lies in the select visitor that the constructor installs, so the hooks
 * ignore their argument. There are no settings, hence nothing here rebuilds the selector later.
 */
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectPostScript3Objects.h"

namespace {

const int32_t kGOVCheckDocNeedsPostScript3NameMessage = 492775;
const int32_t kGOVCheckDocNeedsPostScript3RecordMessage = 4308501;
const uint32_t kFlags = 0x1F000;
const int32_t kGOVCheckDocNeedsPostScript3SubID = 0;
const int32_t kGOVCheckDocNeedsPostScript3ClippingObjectKind = 47;

} // namespace

GOVCheckDocNeedsPostScript3::GOVCheckDocNeedsPostScript3() {
    // The union widens the default strategy beyond kAllContents by one further kind. Without this
    // call the strategy would keep only the kinds it had from the base class.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(kGOVCheckDocNeedsPostScript3ClippingObjectKind));
    SetID(kVisitorID);
    SetFlags(kFlags);
    SetSubID(kGOVCheckDocNeedsPostScript3SubID);
    SetSelectVisitor(new GOVSelectPostScript3Objects);
}

GOVCheckDocNeedsPostScript3::GOVCheckDocNeedsPostScript3(const GOVCheckDocNeedsPostScript3& other) =
    default;

GOVCheckDocNeedsPostScript3::~GOVCheckDocNeedsPostScript3() = default;

GOVisitorBase* GOVCheckDocNeedsPostScript3::Clone() const {
    return new GOVCheckDocNeedsPostScript3(*this);
}

void GOVCheckDocNeedsPostScript3::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckDocNeedsPostScript3NameMessage, out);
}

void GOVCheckDocNeedsPostScript3::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckDocNeedsPostScript3::WriteSettings(const GOTaggedRecord&) const {}

// Returns true because having nothing to read is a success; the selector from the constructor
// stays in place.
bool GOVCheckDocNeedsPostScript3::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckDocNeedsPostScript3::ConfigurationCreated() {
    SetMessage(kGOVCheckDocNeedsPostScript3RecordMessage);
}

// This hook and the ones below must not add conditions of their own, or the findings would drift
// from what the selector picks.
void GOVCheckDocNeedsPostScript3::CheckShading(GOShading*) {
    AddOwnInstance();
}

void GOVCheckDocNeedsPostScript3::CheckInlinePS(GOInlinePS*) {
    AddOwnInstance();
}

void GOVCheckDocNeedsPostScript3::CheckImage(GOImage*) {
    AddOwnInstance();
}

void GOVCheckDocNeedsPostScript3::CheckText(GOText*) {
    AddOwnInstance();
}

void GOVCheckDocNeedsPostScript3::CheckPSXObject(GOPSXObject*) {
    AddOwnInstance();
}

void GOVCheckDocNeedsPostScript3::CheckPath(GOPath*) {
    AddOwnInstance();
}

void GOVCheckDocNeedsPostScript3::CheckClipText(GOClipText*) {
    AddOwnInstance();
}

void CreateCheckDocNeedsPostScript3(GOVisitorRegistration&) {
    Register(new GOVCheckDocNeedsPostScript3);
}
