/*
 * Reports the elements handed to CheckElement and leaves the decision which ones are too close to
 * the page edge to an attached select visitor. The check keeps no setting of its own: version,
 * validation, stored record and the setting calls all go to that select. Both constructors that
 * build a new check therefore attach a select before Init runs, and the later calls rely on it
 * being there. ConfigurationCreated supplies the message.
 */
#include "visitors/document/GOVCheckCloseToPageEdge.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectCloseToPageEdge.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVCheckCloseToPageEdgeName = 494350;
const int32_t kGOVCheckCloseToPageEdgeDescription = 494351;
const int32_t kGOVCheckCloseToPageEdgeMessage = 4309715;
const uint32_t kGOVCheckCloseToPageEdgeFlags = 0x4020;

} // namespace

GOVCheckCloseToPageEdge::GOVCheckCloseToPageEdge() {
    // Must come before Init, which calls PublishDefaults, and that uses GetSelectVisitor() without
    // a null test.
    SetSelectVisitor(new GOVSelectCloseToPageEdge());
    Init();
}

GOVCheckCloseToPageEdge::GOVCheckCloseToPageEdge(double safetyLeft, double safetyRight,
                                                 double safetyTop, double safetyBottom,
                                                 bool safetyMirror, int32_t extensionChoice,
                                                 double extensionLeft, double extensionRight,
                                                 double extensionTop, double extensionBottom,
                                                 bool extensionMirror, bool dubiousCheck) {
    // The order must match the select's constructor exactly. Neighbouring margins are all doubles,
    // so two swapped ones would still compile.
    SetSelectVisitor(new GOVSelectCloseToPageEdge(safetyLeft, safetyRight, safetyTop, safetyBottom,
                                                  safetyMirror, extensionChoice, extensionLeft,
                                                  extensionRight, extensionTop, extensionBottom,
                                                  extensionMirror, dubiousCheck));
    Init();
}

// A copy runs neither Init nor SetSelectVisitor, so its id, flags and select are whatever the base
// class copies.
GOVCheckCloseToPageEdge::GOVCheckCloseToPageEdge(const GOVCheckCloseToPageEdge& other) = default;

GOVCheckCloseToPageEdge::~GOVCheckCloseToPageEdge() = default;

void GOVCheckCloseToPageEdge::Init() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVCheckCloseToPageEdgeFlags);
}

GOVisitorBase* GOVCheckCloseToPageEdge::Clone() const {
    return new GOVCheckCloseToPageEdge(*this);
}

// The stored record is written by the select, so its version has to be the select's too; a number
// kept here could drift from the data.
int32_t GOVCheckCloseToPageEdge::GetVersion() const {
    return GetSelectVisitor()->GetVersion();
}

void GOVCheckCloseToPageEdge::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckCloseToPageEdgeName, out);
}

void GOVCheckCloseToPageEdge::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVCheckCloseToPageEdgeDescription, out);
}

bool GOVCheckCloseToPageEdge::Validate(GString& why) const {
    return GetSelectVisitor()->Validate(why);
}

void GOVCheckCloseToPageEdge::WriteSettings(const GOTaggedRecord& record) const {
    GetSelectVisitor()->WriteSettings(record);
}

bool GOVCheckCloseToPageEdge::ReadSettings(const GOTaggedRecord& record) {
    return GetSelectVisitor()->ReadSettings(record);
}

GSharedObject<GValueImp> GOVCheckCloseToPageEdge::GetSetting(const GBuffer& key) const {
    return GetSelectVisitor()->GetSetting(key);
}

// The value goes straight to the select, so there is no second copy here that could go stale.
GSharedObject<GValueImp>
GOVCheckCloseToPageEdge::SetSetting(const GBuffer& key, const GSharedObject<GValueImp>& value) {
    return GetSelectVisitor()->SetSetting(key, value);
}

bool GOVCheckCloseToPageEdge::HasSetting(const GBuffer& key) const {
    return GetSelectVisitor()->HasSetting(key);
}

void GOVCheckCloseToPageEdge::PublishDefaults() {
    GetSelectVisitor()->PublishDefaults();
}

void GOVCheckCloseToPageEdge::PublishValues() {
    GetSelectVisitor()->PublishValues();
}

void GOVCheckCloseToPageEdge::LoadSettings() {
    GetSelectVisitor()->LoadSettings();
}

void GOVCheckCloseToPageEdge::ConfigurationCreated() {
    SetMessage(kGOVCheckCloseToPageEdgeMessage);
}

// Makes no distance test itself: an element that arrives counts as a hit, and null adds nothing.
void GOVCheckCloseToPageEdge::CheckElement(GOElement* element) {
    if (element != nullptr)
        AddOwnInstance();
}

void CreateCheckCloseToPageEdge(GOVisitorRegistration&) {
    Register(new GOVCheckCloseToPageEdge());
}
