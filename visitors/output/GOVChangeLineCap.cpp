/*
 * Sets one line cap on stroked paths and texts and counts an instance for each object it really
 * changes. The cap is held in mValue; ReadSettings filters what a record brings, while
 * LoadSettings takes the setting's number as it is, so code that uses mValue as an index has to
 * check it first.
 */
#include "visitors/output/GOVChangeLineCap.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changelinecap {

const int32_t kNameMessage = 410000;
const int32_t kDescriptionMessage = 410001;
// Indexed by the cap itself: butt (0) gives 410002, projecting square (2) gives 410004.
const int32_t kValueMessages[] = {410002, 410003, 410004};
const int32_t kRecordMessage = 4308137;
const uint32_t kWorkflowFlags = 0x4000;
const GBuffer kValueKey("LineCap");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

bool IsKnownValue(int32_t value) {
    return value >= 0 && value <= 2;
}

} // namespace changelinecap

GOVChangeLineCap::GOVChangeLineCap(int32_t value) : mValue(value) {
    // Every content is walked: forms, patterns, glyphs, soft masks and appearances.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changelinecap::kWorkflowFlags);
}

GOVChangeLineCap::~GOVChangeLineCap() = default;

GOVisitorBase* GOVChangeLineCap::Clone() const {
    // Uses the implicit copy constructor, so a new member is copied along unless one is written by
    // hand.
    return new GOVChangeLineCap(*this);
}

void GOVChangeLineCap::GetName(GString& out) const {
    LookupLocalizedString(changelinecap::kNameMessage, out);
}

void GOVChangeLineCap::GetDescription(GString& out) const {
    LookupLocalizedString(changelinecap::kDescriptionMessage, out);
    GString value;
    // A value of 5 would read past the three entries. An unknown value leaves the text empty, and
    // the description is completed with that.
    if (changelinecap::IsKnownValue(mValue))
        LookupLocalizedString(changelinecap::kValueMessages[mValue], value);
    out.ReplaceArgs(value);
}

void GOVChangeLineCap::PublishDefaults() {
    DeclareSetting(changelinecap::kValueKey, changelinecap::LongValue(mValue));
}

void GOVChangeLineCap::PublishValues() {
    SetSetting(changelinecap::kValueKey, changelinecap::LongValue(mValue));
}

void GOVChangeLineCap::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(changelinecap::kValueKey).Get());
    // Falls back to butt (0) when there is no integer to read; the previous cap is not kept.
    mValue = value ? *value : 0;
}

void GOVChangeLineCap::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kLineCapTag, mValue);
}

bool GOVChangeLineCap::ReadSettings(const GOTaggedRecord& record) {
    // A value that is no line cap of the format leaves the member as it was.
    int32_t value = 0;
    record.ReadLong(kLineCapTag, value);
    if (changelinecap::IsKnownValue(value))
        mValue = value;
    // Runs for a rejected value too, so the setting shows the cap that is still in force.
    PublishValues();
    return true;
}

void GOVChangeLineCap::ConfigurationCreated() {
    SetMessage(changelinecap::kRecordMessage);
}

int32_t GOVChangeLineCap::ChangePath(GOPath* path) {
    // A cap shows only on strokes, so filled-only paths stay untouched. The equality test keeps
    // objects that already comply out of the instance count.
    if (!path->IsStroked() || path->GetLineCap() == mValue)
        return 0;
    path->SetLineCap(mValue);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeLineCap::ChangeText(GOText* text) {
    if (!text->IsTextStroked() || text->GetLineCap() == mValue)
        return 0;
    text->SetLineCap(mValue);
    AddOwnInstance();
    return 3;
}

void CreateChangeLineCap(GOVisitorRegistration&) {
    Register(new GOVChangeLineCap(0));
}
