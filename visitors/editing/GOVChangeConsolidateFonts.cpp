/*
 * Moves texts whose fonts are equivalent onto one shared font resource, the first of its kind met
 * in the run, and logs a refusal for a font that can't take part. ExpandInto surrounds the working
 * clone with selection and embedding steps, so that fonts are un-embedded before it runs and
 * embedded after it. ChangeTextBase checks a text's font against the installed program, then
 * searches mTargets for an equivalent and adds the font there if it finds none. The embedding type
 * exists both as mEmbeddingType and as a published setting, and the publish and load methods carry
 * it between the two.
 */
#include "visitors/editing/GOVChangeConsolidateFonts.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueStringID.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectTextWithEmbeddableFont.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

namespace consolidatefonts {

const int32_t kNameMessage = 494962;
const int32_t kViaMessage = 494963;
// The words of re-subsetting (0) and re-embedding (1).
const int32_t kTypeMessages[] = {494965, 494964};
const int32_t kConsolidatedMessage = 4314965;
// The refusal records' messages, in the order of GOVChangeConsolidateFonts::Refusal.
const int32_t kRefusalMessages[] = {4314966, 4314967, 4314968, 4314969, 4314970};
const uint32_t kWorkflowFlags = 24576;
const int32_t kClipTextKind = 26;
const int32_t kFontResourceKind = 34;
const GBuffer kEmbeddingTypeKey("EmbeddingType");
const char* const kFontsKey = "FontsForConsolidation";
const char* const kEmbeddingTypeName = "NewEmbeddingType";

// LoadSettings asks for exactly an int32_t, so the type wrapped here and the type asked for there
// have to change together.
GSharedObject<GValueImp> TypeValue(int32_t type) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(type));
}

} // namespace consolidatefonts

// The refusal pointers start as null, which Refuse tests for, and stay so until
// ConfigurationCreated fills them. PublishDefaults declares the setting from mEmbeddingType, so
// the member must be set before it is called.
GOVChangeConsolidateFonts::GOVChangeConsolidateFonts(int32_t embeddingType)
    : mEmbeddingType(embeddingType), mRefusals() {
    using namespace consolidatefonts;
    mStrategy.AddKinds(GOObjectKindSet(kClipTextKind) |
                       GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kFontResourceKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVChangeConsolidateFonts::GOVChangeConsolidateFonts(const GOVChangeConsolidateFonts& other)
    : GOVDefaultChange(other), mEmbeddingType(other.mEmbeddingType), mRefusals() {}

GOVChangeConsolidateFonts::~GOVChangeConsolidateFonts() = default;

GOVisitorBase* GOVChangeConsolidateFonts::Clone() const {
    return new GOVChangeConsolidateFonts(*this);
}

void GOVChangeConsolidateFonts::GetName(GString& out) const {
    LookupLocalizedString(consolidatefonts::kNameMessage, out);
}

void GOVChangeConsolidateFonts::GetDescription(GString& out) const {
    using namespace consolidatefonts;
    // The type is used as an index into the two entries of kTypeMessages below, and ReadSettings
    // takes a number without a range check, so any other value gets the plain name.
    if (mEmbeddingType != kResubset && mEmbeddingType != kReembed) {
        LookupLocalizedString(kNameMessage, out);
        return;
    }
    LookupLocalizedString(kViaMessage, out);
    GString word;
    LookupLocalizedString(kTypeMessages[mEmbeddingType], word);
    out.ReplaceArgs(word);
}

void GOVChangeConsolidateFonts::PublishDefaults() {
    DeclareSetting(consolidatefonts::kEmbeddingTypeKey, consolidatefonts::TypeValue(mEmbeddingType));
}

void GOVChangeConsolidateFonts::PublishValues() {
    SetSetting(consolidatefonts::kEmbeddingTypeKey, consolidatefonts::TypeValue(mEmbeddingType));
}

void GOVChangeConsolidateFonts::LoadSettings() {
    // If the setting yields no int32_t, the present type stays.
    if (const int32_t* type =
            GetValueAs<int32_t>(GetSetting(consolidatefonts::kEmbeddingTypeKey).Get()))
        mEmbeddingType = *type;
}

void GOVChangeConsolidateFonts::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kEmbeddingTypeTag, mEmbeddingType);
}

bool GOVChangeConsolidateFonts::ReadSettings(const GOTaggedRecord& record) {
    // Going back to the default first means that a record without the tag, or a failed read, gives
    // re-subsetting and not whatever type was held before.
    mEmbeddingType = kResubset;
    int32_t type = kResubset;
    if (record.Has(kEmbeddingTypeTag) && record.ReadLong(kEmbeddingTypeTag, type))
        mEmbeddingType = type;
    PublishValues();
    return true;
}

// The steps work on a stack of selections. Counting one up for each duplicate or selection and one
// down for each And or remove, the depth rises by at most four and ends where it began, so a step
// added here has to keep that balance.
void GOVChangeConsolidateFonts::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using Op = GOVSelectOperator;
    runList.Append(new Op(Op::kDuplicateTop));
    runList.Append(new Op(Op::kDuplicateTop));
    // The embedded fonts are selected ahead of the un-embedding step, because afterwards they
    // could no longer be told apart by being embedded.
    runList.Append(new GOVSelectFontEmbedded(true));
    runList.Append(new Op(Op::kAnd));
    runList.Append(new GOVSelectOperatorRoll(2, 1));
    runList.Append(new Op(Op::kDuplicateTop));
    runList.Append(new GOVSelectTextWithEmbeddableFont());
    runList.Append(new Op(Op::kAnd));
    runList.Append(new GOVUnEmbedFont(false));
    runList.Append(new Op(Op::kRemoveTop));
    // The clone carries the embedding type along and comes after un-embedding, so its comparison
    // of font objects sees them in that state.
    runList.Append(Clone());
    runList.Append(new Op(Op::kRemoveTop));
    runList.Append(new GOVSelectTextWithEmbeddableFont());
    runList.Append(new Op(Op::kAnd));
    // Only kReembed gives 2; every other type, including one outside the enum, is treated as
    // re-subsetting and gives 3.
    runList.Append(new GOVChangeEmbedFont(mEmbeddingType == kReembed ? 2 : 3, true, 1));
    runList.Append(new Op(Op::kRemoveTop));
}

void GOVChangeConsolidateFonts::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // Targets belong to a single run: a font kept from an earlier one could otherwise be set on
    // texts of another document.
    mTargets.clear();
}

void GOVChangeConsolidateFonts::FinishRun() {
    // The table holds shared references, so clearing it here also lets go of the fonts once the
    // run is over.
    mTargets.clear();
    GOVDefaultChange::FinishRun();
}

void GOVChangeConsolidateFonts::ConfigurationCreated() {
    using namespace consolidatefonts;
    SetMessage(kConsolidatedMessage);
    // The index serves both as Refusal and as position in kRefusalMessages, so a new refusal needs
    // its enumerator and its message at the same place.
    for (int32_t i = 0; i < kRefusalCount; ++i) {
        mRefusals[i] = CreateDefaultRecordConfiguration(GetSeverity());
        if (mRefusals[i])
            SetRecordMessage(mRefusals[i], kRefusalMessages[i]);
    }
}

GrRecordConfiguration* GOVChangeConsolidateFonts::GetRefusal(int32_t refusal) const {
    return refusal >= 0 && refusal < kRefusalCount ? mRefusals[refusal] : nullptr;
}

// Logs the font's name under the refusal's own record, or does nothing if that record was not
// created. The index is not checked here, so callers must pass an enumerator below kRefusalCount.
void GOVChangeConsolidateFonts::Refuse(int32_t refusal, GOFontResource& font) {
    GBuffer name;
    font.GetFontNameBytes(name, false);
    if (GrRecordConfiguration* configuration = mRefusals[refusal])
        LogBuffer(configuration, GName(consolidatefonts::kFontsKey), name);
}

int32_t GOVChangeConsolidateFonts::ChangeTextBase(GOTextBase* textBase) {
    using namespace consolidatefonts;
    GOFontResource* held = textBase ? textBase->GetFontResource() : nullptr;
    if (!held)
        return 0;
    // The reference keeps the font alive after SetFontResource has replaced it in the text, since
    // its name is still read for the record below.
    const GSharedObject<GOFontResource> font(held);
    GString name;
    font->GetFontName(name, true);
    GFFont program;
    // The name check applies only if an installed program is found; without one, CanEmbed alone
    // decides.
    if (font->FindInstalledFontProgram(program)) {
        GString normalized(name);
        NormalizeFontName(normalized);
        GTable<GString> names;
        program.GetNames(names);
        // Both sides are normalised before comparing, so spellings that normalise alike count as
        // the same name. One match among the program's names is enough.
        bool carries = false;
        for (int32_t i = 0; i < names.GetCount() && !carries; ++i) {
            GString own(names[i]);
            NormalizeFontName(own);
            carries = own == normalized;
        }
        if (!carries) {
            Refuse(kUnusable, *font);
            return 0;
        }
    }
    int32_t reason = 0;
    if (!font->CanEmbed(reason)) {
        // For example, reason 2 becomes kNotAllowed, whose value 2 picks message 4314968, while a
        // reason such as 7 ends as kReasonUnknown.
        const int32_t refusal = reason == 1   ? kNotFound
                                : reason == 2 ? kNotAllowed
                                : reason == 3 ? kCMapNotFound
                                              : kReasonUnknown;
        Refuse(refusal, *font);
        return 0;
    }
    GOFontResource* target = nullptr;
    // The first equivalent font wins. If texts use A, then B equivalent to A, then A again, the
    // first puts A in the table, the second is switched to A, and the third finds its own font and
    // is left as it is.
    for (const GSharedObject<GOFontResource>& known : mTargets)
        if (known->GetPDFObject().IsEquivalent(font->GetPDFObject())) {
            target = known.Get();
            break;
        }
    if (target) {
        if (target != font.Get())
            textBase->SetFontResource(target);
    } else {
        mTargets.push_back(font);
    }
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (configuration && IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        const GName typeKey(kEmbeddingTypeName);
        // The comparison gives 0 or 1, so this index stays inside kTypeMessages even for a type
        // outside the enum.
        if (IsKeyEnabled(configuration, typeKey))
            AddValue(configuration, typeKey,
                     GrValueRef(new GrValueStringID(kTypeMessages[mEmbeddingType == kReembed])));
        const GName fontsKey(kFontsKey);
        if (IsKeyEnabled(configuration, fontsKey)) {
            GBuffer bytes;
            font->GetFontNameBytes(bytes, false);
            AddValue(configuration, fontsKey, GrValueRef(new GrValueBuffer(bytes)));
        }
    }
    return 3;
}

void CreateChangeConsolidateFonts(GOVisitorRegistration&) {
    Register(new GOVChangeConsolidateFonts());
}
