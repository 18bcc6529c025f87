/*
 * Reports transparent objects by wrapping a GOVSelectTransparency, which does the finding and owns
 * the meaning of the settings. Version, validation and the settings record are passed straight to
 * that selection. Its keyed settings are mirrored into the check by MirrorSelection, and
 * LoadSettings carries them the other way. The three Check methods share Found, which adds an
 * instance and marks the violation.
 */
#include "visitors/conformance/GOVCheckTransparency.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectTransparency.h"

namespace {
namespace checktransparency {

const int32_t kNameMessage = 492380;
const int32_t kDescriptionMessage = 492381;
const int32_t kRecordMessage = 4308300;
const uint32_t kWorkflowFlags = 0x1F000;

} // namespace checktransparency
} // namespace

GOVCheckTransparency::GOVCheckTransparency() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOAnnotation::kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(checktransparency::kWorkflowFlags);
    SetSubID(0);
    // The order matters: the selection must have published its defaults before there is anything
    // to mirror, and it must be installed before MirrorSelection, which reaches it through
    // Selection.
    auto* selection = new GOVSelectTransparency(false, false, false);
    selection->PublishDefaults();
    SetSelectVisitor(selection);
    MirrorSelection(true);
}

GOVCheckTransparency::GOVCheckTransparency(const GOVCheckTransparency& other) = default;

GOVCheckTransparency::~GOVCheckTransparency() = default;

GOVisitorBase* GOVCheckTransparency::Clone() const {
    return new GOVCheckTransparency(*this);
}

GOVSelectTransparency& GOVCheckTransparency::Selection() const {
    // The static cast holds only while the select visitor is the type installed by the
    // constructor; installing another type would break each method that uses Selection. The
    // pointer is not tested for null either.
    return *static_cast<GOVSelectTransparency*>(GetSelectVisitor());
}

void GOVCheckTransparency::MirrorSelection(bool declare) {
    const Settings& settings = Selection().GetSettings();
    // Next gives the index of an entry at or after its argument, and a negative number ends the
    // loop. Continuing from i + 1 steps past the entry just copied; passing i again would not
    // advance.
    for (int32_t i = settings.Next(0); i >= 0; i = settings.Next(i + 1)) {
        if (declare)
            DeclareSetting(settings.KeyAt(i), settings.ValueAt(i));
        else
            SetSetting(settings.KeyAt(i), settings.ValueAt(i));
    }
}

int32_t GOVCheckTransparency::GetVersion() const {
    // The record is written by the selection, so the version has to be the selection's too.
    return Selection().GetVersion();
}

bool GOVCheckTransparency::Validate(GString& why) const {
    return Selection().Validate(why);
}

void GOVCheckTransparency::GetName(GString& out) const {
    LookupLocalizedString(checktransparency::kNameMessage, out);
}

void GOVCheckTransparency::GetDescription(GString& out) const {
    LookupLocalizedString(checktransparency::kDescriptionMessage, out);
}

void GOVCheckTransparency::WriteSettings(const GOTaggedRecord& record) const {
    Selection().WriteSettings(record);
}

bool GOVCheckTransparency::ReadSettings(const GOTaggedRecord& record) {
    const bool read = Selection().ReadSettings(record);
    // Mirrors even when the read returned false, so the check's settings match whatever state the
    // selection is left in.
    MirrorSelection(false);
    return read;
}

void GOVCheckTransparency::PublishDefaults() {
    Selection().PublishDefaults();
    MirrorSelection(true);
}

void GOVCheckTransparency::PublishValues() {
    Selection().PublishValues();
    MirrorSelection(false);
}

void GOVCheckTransparency::LoadSettings() {
    GOVSelectTransparency& selection = Selection();
    const Settings& settings = GetSettings();
    // First copies the check's values under the same keys, then lets the selection take them into
    // its own state; in the reverse order it would load its old values.
    for (int32_t i = settings.Next(0); i >= 0; i = settings.Next(i + 1))
        selection.SetSetting(settings.KeyAt(i), settings.ValueAt(i));
    selection.LoadSettings();
}

void GOVCheckTransparency::ConfigurationCreated() {
    SetMessage(checktransparency::kRecordMessage);
}

// Does not look at the object: being called by a Check method is already the finding.
void GOVCheckTransparency::Found() {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckTransparency::CheckAnnotation(GOAnnotation*) {
    Found();
}

void GOVCheckTransparency::CheckPage(GOPage*) {
    Found();
}

void GOVCheckTransparency::CheckElement(GOElement*) {
    Found();
}

void CreateCheckTransparency(GOVisitorRegistration&) {
    Register(new GOVCheckTransparency());
}
