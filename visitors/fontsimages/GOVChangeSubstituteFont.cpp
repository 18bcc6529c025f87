#include "visitors/fontsimages/GOVChangeSubstituteFont.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVSelectByFontName.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace changesubstitutefont {

const int32_t kNameMessage = 400130;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kClipTextKind = 26;
const GBuffer kTableKey("RemapTable");
// A stored pair count above this is hostile: no action list names that many fonts.
const int32_t kMaxPairs = 100000;

GSharedObject<GValueImp> TableValue(const GOVFontRemapTable& table) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GOVFontRemapTable>(table));
}

template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// The font change to the substitute, made through the registry with its font-by-name settings.
GOVisitorBase* FontChangeTo(const GString& name) {
    GOVisitorBase* change = CreateVisitor(GOVChangeSubstituteFont::kFontChangeID);
    if (!change)
        return nullptr;
    change->SetSetting(GBuffer("Mode"), Value<int32_t>(0));
    change->SetSetting(GBuffer("FontByName_Name"), Value<GString>(name));
    change->SetSetting(GBuffer("FontByName_Type"), Value<int32_t>(2));
    change->SetSetting(GBuffer("FontByName_SubType"), Value<int32_t>(2));
    change->SetSetting(GBuffer("FontByName_Embed"), Value<bool>(false));
    change->SetSetting(GBuffer("SubsetEmbeddedComposite"), Value<bool>(true));
    change->LoadSettings();
    return change;
}

} // namespace changesubstitutefont

GOVChangeSubstituteFont::GOVChangeSubstituteFont(const GOVFontRemapTable& table)
    : mTable(table) {
    using namespace changesubstitutefont;
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kClipTextKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVChangeSubstituteFont::GOVChangeSubstituteFont(const GOVChangeSubstituteFont& other)
    : GOVDefaultChange(other), mTable(other.mTable) {}

GOVChangeSubstituteFont::~GOVChangeSubstituteFont() = default;

GOVisitorBase* GOVChangeSubstituteFont::Clone() const {
    return new GOVChangeSubstituteFont(*this);
}

void GOVChangeSubstituteFont::GetName(GString& out) const {
    LookupLocalizedString(changesubstitutefont::kNameMessage, out);
}

void GOVChangeSubstituteFont::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeSubstituteFont::PublishDefaults() {
    DeclareSetting(changesubstitutefont::kTableKey, changesubstitutefont::TableValue(mTable));
}

void GOVChangeSubstituteFont::PublishValues() {
    SetSetting(changesubstitutefont::kTableKey, changesubstitutefont::TableValue(mTable));
}

void GOVChangeSubstituteFont::LoadSettings() {
    const GSharedObject<GValueImp> setting = GetSetting(changesubstitutefont::kTableKey);
    if (const GOVFontRemapTable* table = GetValueAs<GOVFontRemapTable>(setting.Get()))
        if (table != &mTable)
            mTable = *table;
}

void GOVChangeSubstituteFont::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCountTag, mTable.Count());
    int32_t tag = kFirstPairTag;
    for (int32_t i = mTable.Next(0); i >= 0; i = mTable.Next(i + 1)) {
        record.WriteString(tag++, mTable.KeyAt(i), false);
        record.WriteString(tag++, mTable.ValueAt(i), false);
    }
}

bool GOVChangeSubstituteFont::ReadSettings(const GOTaggedRecord& record) {
    int32_t count = 0;
    if (!record.ReadLong(kCountTag, count))
        count = 0;
    if (count > changesubstitutefont::kMaxPairs)
        count = changesubstitutefont::kMaxPairs;
    // Pairs already in the table stay. The count is read only while both names of a pair are
    // there: a record that claims more pairs than it holds stops at the first missing name.
    for (int32_t k = 1; k <= count; ++k) {
        GBuffer name;
        GBuffer substitute;
        if (!record.ReadString(2 * k, name) || !record.ReadString(2 * k + 1, substitute))
            break;
        mTable.Set(name, substitute);
    }
    PublishValues();
    return true;
}

void GOVChangeSubstituteFont::BuildExpansion(GTable<GOVisitorBase*>& runList) const {
    GDict<GString, GString> pairs;
    for (int32_t i = mTable.Next(0); i >= 0; i = mTable.Next(i + 1)) {
        GString name;
        GString substitute;
        GBuffer::DetectAndDecode(mTable.KeyAt(i), name, GTable<GEncoding*>());
        GBuffer::DetectAndDecode(mTable.ValueAt(i), substitute, GTable<GEncoding*>());
        pairs.Set(name, substitute);
    }
    if (pairs.Count() == 0)
        return;
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    for (int32_t i = pairs.Next(0); i >= 0; i = pairs.Next(i + 1)) {
        std::unique_ptr<GOVisitorBase> change(changesubstitutefont::FontChangeTo(pairs.ValueAt(i)));
        if (!change)
            continue;
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
        runList.Append(new GOVSelectByFontName(pairs.KeyAt(i), false));
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
        runList.Append(change.release());
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kXor));
    }
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVChangeSubstituteFont::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GTable<GOVisitorBase*> local;
    BuildExpansion(local);
    for (int32_t i = 0; i < local.GetCount(); ++i) {
        std::unique_ptr<GOVisitorBase> visitor(local[i]);
        visitor->SetSeverity(GetSeverity());
        visitor->SetSeverityFlags(GetSeverity() != kDoNotLog);
        visitor->SetReportMode(GetReportMode());
        visitor->ExpandInto(runList);
    }
}

void CreateChangeSubstituteFont(GOVisitorRegistration&) {
    Register(new GOVChangeSubstituteFont());
}
