/*
 * Moves filled paths and clipping paths to a fill rule by comparing each object's current rule
 * with the stored fill type. ChangePath and ChangeClipPath both ask NewRule, and only a non-zero
 * answer is written to the object and counted with AddOwnInstance. The fill type is held twice, in
 * mNewFillType and in a published setting: PublishValues copies the member to the setting,
 * LoadSettings copies the setting back.
 */
#include "visitors/editing/GOVChangeFillType.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changefilltype {

const int32_t kNameMessage = 400155;
const int32_t kDescriptionMessage = 400156;
const int32_t kNonZeroWord = 471141;
const int32_t kEvenOddWord = 471142;
const int32_t kRecordMessage = 4301141;
const int32_t kFillText = 4301142;
const int32_t kEOFillText = 4301144;
const uint32_t kWorkflowFlags = 4096;
const int32_t kClippingObjectKind = 47;
// The model's rules.
const int32_t kNonzeroRule = 1;
const int32_t kEvenOddRule = 2;
const GBuffer kFillTypeKey("NewFillType");

// The stored type must stay int32_t, because LoadSettings asks for the value as exactly that type
// and keeps the old member when the request yields null.
GSharedObject<GValueImp> Value(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace changefilltype

namespace cft = changefilltype;

GOVChangeFillType::GOVChangeFillType(int32_t newFillType) : mNewFillType(newFillType) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(cft::kClippingObjectKind));
    SetID(kVisitorID);
    SetFlags(cft::kWorkflowFlags);
    // Publishes mNewFillType as the declared default, so it has to follow the member's
    // initialisation.
    PublishDefaults();
}

GOVChangeFillType::~GOVChangeFillType() = default;

GOVisitorBase* GOVChangeFillType::Clone() const {
    return new GOVChangeFillType(*this);
}

void GOVChangeFillType::GetName(GString& out) const {
    LookupLocalizedString(cft::kNameMessage, out);
}

void GOVChangeFillType::GetDescription(GString& out) const {
    LookupLocalizedString(cft::kDescriptionMessage, out);
    GString word;
    LookupLocalizedString(mNewFillType == kNonZeroWinding ? cft::kNonZeroWord : cft::kEvenOddWord,
                          word);
    out.ReplaceArgs(word);
}

void GOVChangeFillType::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kNewFillTypeTag, mNewFillType);
}

bool GOVChangeFillType::ReadSettings(const GOTaggedRecord& record) {
    // An absent tag reads as 0, non-zero winding.
    record.ReadLong(kNewFillTypeTag, mNewFillType);
    // Without this the published setting would still show the fill type from before the record was
    // read.
    PublishValues();
    return true;
}

void GOVChangeFillType::PublishDefaults() {
    DeclareSetting(cft::kFillTypeKey, cft::Value(mNewFillType));
}

void GOVChangeFillType::PublishValues() {
    SetSetting(cft::kFillTypeKey, cft::Value(mNewFillType));
}

void GOVChangeFillType::LoadSettings() {
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(cft::kFillTypeKey).Get()))
        mNewFillType = *type;
}

void GOVChangeFillType::ConfigurationCreated() {
    SetMessage(cft::kRecordMessage);
    if (HasRecordConfiguration())
        LogStringIDInRecord(GetRecordConfiguration(), GName("RequiredFillType"),
                            mNewFillType != kNonZeroWinding ? cft::kEOFillText : cft::kFillText);
}

// The setting counts from 0 and the model's rules from 1, so the two must not be compared
// directly. With setting 0, rule 2 becomes 1 and rule 1 gives 0, no change. With setting 5 both
// tests can pass, so 2 becomes 1 and 1 becomes 2. A rule other than 1 or 2 also gives 0.
int32_t GOVChangeFillType::NewRule(int32_t rule) const {
    if (rule == cft::kEvenOddRule && mNewFillType != kEvenOdd)
        return cft::kNonzeroRule;
    if (rule == cft::kNonzeroRule && mNewFillType != kNonZeroWinding)
        return cft::kEvenOddRule;
    return 0;
}

int32_t GOVChangeFillType::ChangePath(GOPath* path) {
    // An unfilled path is left alone, since SetPaintFill is meant for paths that already paint a
    // fill.
    if (!path || !path->IsFilled())
        return 0;
    const int32_t rule = NewRule(path->GetFillRule());
    if (rule == 0)
        return 0;
    path->SetPaintFill(rule);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeFillType::ChangeClipPath(GOClipPath* clipPath) {
    if (!clipPath)
        return 0;
    // A clipping path needs no test for being filled: its rule decides the clipped area, not any
    // paint.
    const int32_t rule = NewRule(clipPath->GetFillRule());
    if (rule == 0)
        return 0;
    clipPath->SetFillRule(rule);
    AddOwnInstance();
    return 3;
}

void CreateChangeFillType(GOVisitorRegistration&) {
    Register(new GOVChangeFillType(GOVChangeFillType::kNonZeroWinding));
}
