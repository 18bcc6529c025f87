/*
 * Selects the objects whose user flags carry the bit that a store of named selections holds for a
 * name. The name is what records and settings keep; FindBit derives the bit from it again after a
 * record, the settings or a run context is taken in, so the name and the store may arrive in
 * either order. While the bit is 0, nothing is selected and Validate fails.
 */
#include "visitors/document/GOVSelectRestore.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObject.h"
#include "model/GOPage.h"
#include "model/elements/GONamedSelections.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectrestore {

const int32_t kNameMessage = 474610;
const int32_t kDescriptionMessage = 474611;
const int32_t kUnknownSelectionMessage = 474612;
const int32_t kUndefinedMessage = 474613;
const GBuffer kSelectionNameKey("SelectionName");

} // namespace selectrestore
} // namespace

GOVSelectRestore::GOVSelectRestore() : mBit(0) {
    SetID(kVisitorID);
    PublishDefaults();
}

GOVSelectRestore::GOVSelectRestore(const GOVSelectRestore& other)
    : GOVDefaultSelect(other), mBit(0), mName(other.mName) {}

GOVSelectRestore::~GOVSelectRestore() = default;

GOVisitorBase* GOVSelectRestore::Clone() const {
    return new GOVSelectRestore(*this);
}

int32_t GOVSelectRestore::GetVersion() const {
    return 1;
}

void GOVSelectRestore::GetName(GString& out) const {
    LookupLocalizedString(selectrestore::kNameMessage, out);
}

GString GOVSelectRestore::DisplayNameOf(const GString& name) const {
    if (!name.IsEmpty())
        return name;
    GString undefined;
    LookupLocalizedString(selectrestore::kUndefinedMessage, undefined);
    return undefined;
}

GString GOVSelectRestore::GetDisplayName() {
    // The store's name for the bit wins over the kept one, so this call can change mName and with
    // it what WriteSettings saves.
    if (mStore.Get() && mBit != 0)
        mName = mStore.Get()->GetName(mBit);
    return DisplayNameOf(mName);
}

void GOVSelectRestore::GetDescription(GString& out) const {
    // The same lookup as in GetDisplayName, but into a local, because a const method cannot update
    // mName.
    const GString name = mStore.Get() && mBit != 0 ? mStore.Get()->GetName(mBit) : GString(mName);
    LookupLocalizedString(selectrestore::kDescriptionMessage, out);
    out.ReplaceArgs(DisplayNameOf(name));
}

bool GOVSelectRestore::Validate(GString& why) const {
    if (mBit == 0) {
        LookupLocalizedString(selectrestore::kUnknownSelectionMessage, why);
        return false;
    }
    return true;
}

void GOVSelectRestore::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kSelectionNameTag, mName);
}

void GOVSelectRestore::FindBit() {
    mBit = mStore.Get() ? mStore.Get()->FindId(mName) : 0;
}

bool GOVSelectRestore::ReadSettings(const GOTaggedRecord& record) {
    GString name;
    // A record without the name is still accepted; the name becomes empty.
    if (!record.ReadText(kSelectionNameTag, name))
        name = GString();
    mName = name;
    // Must precede PublishValues: GetDisplayName, called there, would otherwise go by the old bit
    // and replace the name just read.
    FindBit();
    PublishValues();
    return true;
}

void GOVSelectRestore::SetRunContext(GOVRunContext* context) {
    // A null context drops the store, and FindBit then clears the bit, so no bit of an earlier
    // store stays in use.
    mStore = context ? context->GetNamedSelections() : GSharedObject<GONamedSelections>();
    FindBit();
}

void GOVSelectRestore::PublishDefaults() {
    DeclareSetting(selectrestore::kSelectionNameKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mName)));
}

void GOVSelectRestore::PublishValues() {
    SetSetting(selectrestore::kSelectionNameKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GetDisplayName())));
}

void GOVSelectRestore::LoadSettings() {
    const GString* name = GetValueAs<GString>(GetSetting(selectrestore::kSelectionNameKey).Get());
    mName = name ? *name : GString();
    FindBit();
}

bool GOVSelectRestore::SelectPage(GOPage* page) {
    // Done before the test and whatever its answer, so a page that is not itself selected gets its
    // state back too.
    if (mStore.Get())
        mStore.Get()->RestoreState(mBit, *page);
    return SelectObject(page);
}

bool GOVSelectRestore::SelectObject(GOObject* object) {
    // With bit 4, flags 6 match (6 & 4 is 4) and flags 3 do not (3 & 4 is 0).
    return mBit != 0 && (object->GetUserFlags() & mBit) != 0;
}

bool GOVSelectRestore::SelectOnLeaveObject(GOObject* object) {
    return SelectObject(object);
}

void CreateSelectRestore(GOVisitorRegistration&) {
    Register(new GOVSelectRestore);
}
