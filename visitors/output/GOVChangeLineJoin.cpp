/*
 * Sets one line join on stroked paths and texts in the contents chosen by the constructor, and
 * counts each object it alters. The join passes from a record or the named setting into mValue,
 * and from there into the elements. A second run with the same join finds the values equal and
 * changes nothing.
 */
#include "visitors/output/GOVChangeLineJoin.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changelinejoin {

const int32_t kNameMessage = 410005;
const int32_t kDescriptionMessage = 410006;
const int32_t kValueMessages[] = {410007, 410008, 410009};
const int32_t kRecordMessage = 4308138;
const uint32_t kWorkflowFlags = 0x4000;
const GBuffer kValueKey("LineJoin");

// This function and IsKnownValue have external linkage. The name of the namespace keeps them apart
// from the functions of the same name for the line cap, so it has to stay distinct.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

bool IsKnownValue(int32_t value) {
    return value >= 0 && value <= 2;
}

} // namespace changelinejoin

GOVChangeLineJoin::GOVChangeLineJoin(int32_t value) : mValue(value) {
    // Page, form and soft-mask contents only: glyphs, tiling patterns and appearances keep theirs.
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changelinejoin::kWorkflowFlags);
}

GOVChangeLineJoin::~GOVChangeLineJoin() = default;

GOVisitorBase* GOVChangeLineJoin::Clone() const {
    return new GOVChangeLineJoin(*this);
}

void GOVChangeLineJoin::GetName(GString& out) const {
    LookupLocalizedString(changelinejoin::kNameMessage, out);
}

void GOVChangeLineJoin::GetDescription(GString& out) const {
    LookupLocalizedString(changelinejoin::kDescriptionMessage, out);
    GString value;
    // LoadSettings does not check the range, so the array index is checked here: 2 reads 410009,
    // while 3 leaves the argument empty.
    if (changelinejoin::IsKnownValue(mValue))
        LookupLocalizedString(changelinejoin::kValueMessages[mValue], value);
    out.ReplaceArgs(value);
}

void GOVChangeLineJoin::PublishDefaults() {
    // Declares the key from the constructor; later changes go through PublishValues, which sets
    // the same key.
    DeclareSetting(changelinejoin::kValueKey, changelinejoin::LongValue(mValue));
}

void GOVChangeLineJoin::PublishValues() {
    SetSetting(changelinejoin::kValueKey, changelinejoin::LongValue(mValue));
}

void GOVChangeLineJoin::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(changelinejoin::kValueKey).Get());
    // A null result means bevel or round gives way to miter (0).
    mValue = value ? *value : 0;
}

void GOVChangeLineJoin::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kLineJoinTag, mValue);
}

bool GOVChangeLineJoin::ReadSettings(const GOTaggedRecord& record) {
    // A value that is no line join of the format leaves the member as it was.
    int32_t value = 0;
    record.ReadLong(kLineJoinTag, value);
    // With a present join of 1, a record holding 2 switches to bevel, while one holding 7 keeps
    // round.
    if (changelinejoin::IsKnownValue(value))
        mValue = value;
    PublishValues();
    return true;
}

void GOVChangeLineJoin::ConfigurationCreated() {
    SetMessage(changelinejoin::kRecordMessage);
}

int32_t GOVChangeLineJoin::ChangePath(GOPath* path) {
    if (!path->IsStroked() || path->GetLineJoin() == mValue)
        return 0;
    path->SetLineJoin(mValue);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeLineJoin::ChangeText(GOText* text) {
    // The render mode decides whether glyph outlines are stroked; without a stroke the join has no
    // visible effect and the text is left alone.
    if (!text->IsTextStroked() || text->GetLineJoin() == mValue)
        return 0;
    text->SetLineJoin(mValue);
    AddOwnInstance();
    return 3;
}

void CreateChangeLineJoin(GOVisitorRegistration&) {
    Register(new GOVChangeLineJoin(0));
}
