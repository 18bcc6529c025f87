#include "visitors/fontsimages/GOVCheckFontEmbedded.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"

namespace {
namespace checkfontembedded {

const int32_t kEmbeddedCheckContentKinds = 83;
const int32_t kEmbeddedCheckClipTextKind = 26;
const uint32_t kCheckFontEmbeddedWorkflowFlags = 0x2000;
const int32_t kCheckFontEmbeddedNameMessage = 410445;
const int32_t kMustBeEmbeddedDescription = 410448;
const int32_t kMustNotBeEmbeddedDescription = 410444;
const GBuffer kCheckMustBeEmbeddedKey("MustBeEmbedded");

struct EmbeddedIdRow {
    int32_t id;
    bool mustBeEmbedded;
    bool variant;
    int32_t message;
};
const EmbeddedIdRow kEmbeddedIdRows[] = {
    {1180, true, false, 4301054},
    {1182, true, true, 4301055},
    {1181, false, true, 4301058},
    {1183, false, false, 4301059},
};

GSharedObject<GValueImp> CheckMustBeEmbeddedValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkfontembedded
} // namespace

GOVCheckFontEmbedded::GOVCheckFontEmbedded(bool mustBeEmbedded, bool variant)
    : mMustBeEmbedded(mustBeEmbedded) {
    using namespace checkfontembedded;
    SetID(IdOf(mustBeEmbedded, variant));
    AttachSelect();
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kEmbeddedCheckContentKinds) |
                                  GOObjectKindSet(kEmbeddedCheckClipTextKind));
    PublishDefaults();
    SetFlags(kCheckFontEmbeddedWorkflowFlags);
    SetSubID(0);
}

GOVCheckFontEmbedded::GOVCheckFontEmbedded(const GOVCheckFontEmbedded& other) = default;

GOVCheckFontEmbedded::~GOVCheckFontEmbedded() = default;

GOVisitorBase* GOVCheckFontEmbedded::Clone() const {
    return new GOVCheckFontEmbedded(*this);
}

int32_t GOVCheckFontEmbedded::IdOf(bool mustBeEmbedded, bool variant) {
    for (const checkfontembedded::EmbeddedIdRow& row : checkfontembedded::kEmbeddedIdRows)
        if (row.mustBeEmbedded == mustBeEmbedded && row.variant == variant)
            return row.id;
    return 0;
}

int32_t GOVCheckFontEmbedded::GetVersion() const {
    return 1;
}

void GOVCheckFontEmbedded::GetName(GString& out) const {
    LookupLocalizedString(checkfontembedded::kCheckFontEmbeddedNameMessage, out);
}

void GOVCheckFontEmbedded::GetDescription(GString& out) const {
    LookupLocalizedString(mMustBeEmbedded ? checkfontembedded::kMustBeEmbeddedDescription
                                          : checkfontembedded::kMustNotBeEmbeddedDescription,
                          out);
}

void GOVCheckFontEmbedded::AttachSelect() {
    SetSelectVisitor(new GOVSelectFontEmbedded(!mMustBeEmbedded));
}

void GOVCheckFontEmbedded::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kMustBeEmbeddedTag, mMustBeEmbedded);
}

bool GOVCheckFontEmbedded::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kMustBeEmbeddedTag, mMustBeEmbedded);
    AttachSelect();
    PublishValues();
    return true;
}

void GOVCheckFontEmbedded::PublishDefaults() {
    DeclareSetting(checkfontembedded::kCheckMustBeEmbeddedKey,
                   checkfontembedded::CheckMustBeEmbeddedValue(mMustBeEmbedded));
}

void GOVCheckFontEmbedded::PublishValues() {
    SetSetting(checkfontembedded::kCheckMustBeEmbeddedKey,
               checkfontembedded::CheckMustBeEmbeddedValue(mMustBeEmbedded));
}

void GOVCheckFontEmbedded::LoadSettings() {
    if (const bool* value =
            GetValueAs<bool>(GetSetting(checkfontembedded::kCheckMustBeEmbeddedKey).Get()))
        mMustBeEmbedded = *value;
    AttachSelect();
    // Loaded settings take the plain id of their test.
    SetID(IdOf(mMustBeEmbedded, !mMustBeEmbedded));
}

void GOVCheckFontEmbedded::CheckTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    // A clone whose subset is still being gathered is not settled yet.
    if (!font || font->IsPendingSubset())
        return;
    GOVFontNameFinding::Log(*this, textBase);
    SetViolated();
}

void GOVCheckFontEmbedded::ConfigurationCreated() {
    for (const checkfontembedded::EmbeddedIdRow& row : checkfontembedded::kEmbeddedIdRows)
        if (row.id == GetID())
            SetMessage(row.message);
}

void CreateCheckFontEmbedded(GOVisitorRegistration&) {
    Register(new GOVCheckFontEmbedded(false, false));
    Register(new GOVCheckFontEmbedded(true, false));
    Register(new GOVCheckFontEmbedded(true, true));
    Register(new GOVCheckFontEmbedded(false, true));
}
