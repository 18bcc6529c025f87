/*
 * Makes the ProcSet entries of a document's resource dictionaries follow one option and records
 * what changed. VisitDocument must come first: it gives the option to the document's parameters
 * and picks the record that Report uses. Pages and forms are then updated in place, while Type 3
 * fonts and tiling patterns are changed in a copy that the processing strategy puts in their
 * place. Those replacements are not reported where they are made, but in ChangeElement, for an
 * element that was switched to one.
 */
#include "visitors/editing/GOVChangeProcSet.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAWriteProcSetValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changeprocset {

const int32_t kNameMessage = 471668;
// The descriptions of options 0 to 2, then of any other option.
const int32_t kOptionMessages[] = {471669, 471670, 471671, 471672};
const int32_t kAddedMessage = 4313788;
const int32_t kRemovedMessage = 4313789;
const uint32_t kWorkflowFlags = 201457632;
const int32_t kTilingPatternSpaceKind = 57;
const int32_t kType3FontKind = 40;
const GBuffer kOptionKey("WriteProcSet");
const int32_t kGlyphCodes = 256;

// Wraps the option under its enum type. LoadSettings asks for exactly this type, so the two must
// change together.
GSharedObject<GValueImp> OptionValue(GADocParams::WriteProcSet option) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::WriteProcSet>(option));
}

// A null manager counts as unchanged, so callers can pass on what a getter returns without a test
// of their own.
bool Update(GOResourceManager* resources) {
    return resources && resources->UpdateProcSet();
}

} // namespace changeprocset

GOVChangeProcSet::GOVChangeProcSet(GADocParams::WriteProcSet option) : mOption(option) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changeprocset::kTilingPatternSpaceKind) |
                       GOObjectKindSet(changeprocset::kType3FontKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changeprocset::kWorkflowFlags);
}

// The record pointers are left out of the list on purpose of the copy: they start as null and
// ConfigurationCreated fills them.
GOVChangeProcSet::GOVChangeProcSet(const GOVChangeProcSet& other)
    : GOVDefaultChange(other), mOption(other.mOption) {}

GOVChangeProcSet::~GOVChangeProcSet() = default;

GOVisitorBase* GOVChangeProcSet::Clone() const {
    return new GOVChangeProcSet(*this);
}

void GOVChangeProcSet::GetName(GString& out) const {
    LookupLocalizedString(changeprocset::kNameMessage, out);
}

void GOVChangeProcSet::GetDescription(GString& out) const {
    const int32_t option = mOption;
    // ReadSettings takes any number, so the index is limited here: option 2 reads entry 2, while 7
    // or -1 reads entry 3.
    LookupLocalizedString(changeprocset::kOptionMessages[option >= 0 && option <= 2 ? option : 3],
                          out);
}

void GOVChangeProcSet::PublishDefaults() {
    DeclareSetting(changeprocset::kOptionKey, changeprocset::OptionValue(mOption));
}

void GOVChangeProcSet::PublishValues() {
    SetSetting(changeprocset::kOptionKey, changeprocset::OptionValue(mOption));
}

// When no value of the enum type is found, the current option stays.
void GOVChangeProcSet::LoadSettings() {
    if (const GADocParams::WriteProcSet* option = GetValueAs<GADocParams::WriteProcSet>(
            GetSetting(changeprocset::kOptionKey).Get()))
        mOption = *option;
}

void GOVChangeProcSet::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOptionTag, mOption);
}

// The option is 0 if ReadLong leaves the variable untouched. Publishing afterwards keeps the
// setting equal to the member; otherwise a later LoadSettings would bring back the older value.
bool GOVChangeProcSet::ReadSettings(const GOTaggedRecord& record) {
    int32_t option = 0;
    record.ReadLong(kOptionTag, option);
    mOption = GADocParams::WriteProcSet(option);
    PublishValues();
    return true;
}

// The visitor's own configuration serves for additions. Removals get a second one with the same
// severity and category, so the two differ in their message.
void GOVChangeProcSet::ConfigurationCreated() {
    SetMessage(changeprocset::kAddedMessage);
    mAdded = GetRecordConfiguration();
    mRemoved = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mRemoved, changeprocset::kRemovedMessage);
}

void GOVChangeProcSet::VisitDocument(GODocument* document) {
    GOVDefaultChange::VisitDocument(document);
    GADoc doc = document->GetPDFDoc();
    doc.GetParams().mWriteProcSet = mOption;
    // Cleared for each document, so that the choice made for the previous one cannot carry over.
    mActive = nullptr;
    if (mOption == GADocParams::kProcSetAdd) {
        mActive = mAdded;
    } else if (mOption == GADocParams::kProcSetRemove) {
        mActive = mRemoved;
    } else if (mOption == GADocParams::kProcSetByVersion) {
        int32_t major = 0;
        int32_t minor = 0;
        // Version 2.x selects the removal record and 1.0 to 1.3 the addition record. For 1.4, for
        // example, neither branch applies and mActive stays null, so Report adds nothing.
        doc.GetVersion(major, minor);
        if (major == 2)
            mActive = mRemoved;
        else if (major == 1 && minor >= 0 && minor <= 3)
            mActive = mAdded;
    }
}

// Affects the report alone: callers return 3 for a change even if there is no active record or it
// is disabled.
void GOVChangeProcSet::Report() {
    if (mActive && IsRecordEnabled(mActive))
        AddInstance(mActive);
}

int32_t GOVChangeProcSet::ChangePage(GOPage* page) {
    if (!changeprocset::Update(page->GetResources()))
        return 0;
    Report();
    return 3;
}

int32_t GOVChangeProcSet::ChangeForm(GOForm* form) {
    if (!changeprocset::Update(form->GetResourceManager()))
        return 0;
    form->NotifyChanged();
    Report();
    return 3;
}

void GOVChangeProcSet::EnterType3FontResource(GOType3FontResource* font) {
    GOVDefaultChange::EnterType3FontResource(font);
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return;
    // The work is done on a deep copy, so the font being walked keeps its resources if nothing has
    // to change.
    GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(font));
    auto* copied = dynamic_cast<GOType3FontResource*>(copy.Get());
    if (!copied)
        return;
    bool changed = changeprocset::Update(copied->GetResources());
    // The counter is wider than the code it is cast to, because a uint8_t could never reach 256
    // and the loop would not end. Update stands before the || so that it still runs for glyphs
    // after the first changed one.
    for (int32_t code = 0; code < changeprocset::kGlyphCodes; ++code)
        if (GOType3GlyphContent* glyph = copied->GetGlyphContentForCode(uint8_t(code)))
            changed = changeprocset::Update(glyph->GetResourceManager()) || changed;
    if (!changed)
        return;
    GetProcessingStrategy().TranslateObject(font, copied, false);
}

// Returns 0 even after a replacement, since the change is counted at the element that uses the
// pattern. A null space fails the cast and ends here too.
int32_t GOVChangeProcSet::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    auto* pattern = dynamic_cast<GOTilingColorSpace*>(space);
    GODocument* document = GOContextStack::CurrentDocument();
    if (!pattern || !document)
        return 0;
    GOCloneStrategyShallow strategy(document->GetPDFDoc());
    const GSharedObject<GOResource> copy(strategy.CloneResource(pattern));
    auto* copied = dynamic_cast<GOTilingColorSpace*>(copy.Get());
    if (!copied || !changeprocset::Update(copied->GetResourceManager()))
        return 0;
    GetProcessingStrategy().TranslateObject(pattern, copied, false);
    return 0;
}

int32_t GOVChangeProcSet::ChangeElement(GOElement*) {
    // Set when the walk has just switched a resource of this element to its replacement.
    if (!GetProcessingStrategy().TestAndClearStop())
        return 0;
    Report();
    return 3;
}

// One prototype is enough, as its option can be changed through the settings or a record.
void CreateChangeProcSet(GOVisitorRegistration&) {
    Register(new GOVChangeProcSet(GADocParams::kProcSetAdd));
}
