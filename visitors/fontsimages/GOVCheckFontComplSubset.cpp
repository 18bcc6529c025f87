#include "visitors/fontsimages/GOVCheckFontComplSubset.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "report/values/GrValueString.h"
#include "visitors/fontsimages/GOVSelectFontComplSubset.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkfontcomplsubset {

const int32_t kComplSubsetContentKinds = 83;
const int32_t kComplSubsetClipTextKind = 26;
const uint32_t kCheckComplSubsetWorkflowFlags = 0x2000;
const int32_t kComplSubsetType3 = 2;
const GBuffer kMustBeSubsettedKey("MustBeSubsetted");

// By the composite flag: name, description, its "not " and the two report texts (subset
// required, complete required).
struct ComplSubsetTexts {
    int32_t name;
    int32_t description;
    int32_t negation;
    int32_t notSubset;
    int32_t notComplete;
};
const ComplSubsetTexts kSimpleTexts = {410545, 410546, 410547, 4301062, 4301063};
const ComplSubsetTexts kCompositeTexts = {473280, 473281, 473282, 4301165, 4309543};

const ComplSubsetTexts& TextsOf(bool composite) {
    return composite ? kCompositeTexts : kSimpleTexts;
}

GSharedObject<GValueImp> MustBeSubsettedValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkfontcomplsubset
} // namespace

GOVCheckFontComplSubset::GOVCheckFontComplSubset(bool mustBeSubsetted, bool composite)
    : mMustBeSubsetted(mustBeSubsetted), mComposite(composite), mConfiguration(nullptr) {
    using namespace checkfontcomplsubset;
    SetID(mustBeSubsetted ? kSubsetID : kCompleteID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kComplSubsetClipTextKind) |
                                  GOObjectKindSet(kComplSubsetContentKinds));
    PublishDefaults();
    SetFlags(kCheckComplSubsetWorkflowFlags);
    SetSubID(0);
}

GOVCheckFontComplSubset::GOVCheckFontComplSubset(const GOVCheckFontComplSubset& other)
    : GOVDefaultCheck(other), mMustBeSubsetted(other.mMustBeSubsetted),
      mComposite(other.mComposite), mPendingFonts(other.mPendingFonts), mConfiguration(nullptr) {}

GOVCheckFontComplSubset::~GOVCheckFontComplSubset() = default;

GOVisitorBase* GOVCheckFontComplSubset::Clone() const {
    return new GOVCheckFontComplSubset(*this);
}

int32_t GOVCheckFontComplSubset::GetVersion() const {
    return 1;
}

void GOVCheckFontComplSubset::GetName(GString& out) const {
    LookupLocalizedString(checkfontcomplsubset::TextsOf(mComposite).name, out);
}

void GOVCheckFontComplSubset::GetDescription(GString& out) const {
    const checkfontcomplsubset::ComplSubsetTexts& texts = checkfontcomplsubset::TextsOf(mComposite);
    LookupLocalizedString(texts.description, out);
    GString negation;
    if (!mMustBeSubsetted)
        LookupLocalizedString(texts.negation, negation);
    out.ReplaceArgs(negation);
}

void GOVCheckFontComplSubset::ClearPendingFonts() {
    mPendingFonts.clear();
}

void GOVCheckFontComplSubset::PrepareRun() {
    GOVDefaultCheck::PrepareRun();
    ClearPendingFonts();
}

void GOVCheckFontComplSubset::FinishRun() {
    ClearPendingFonts();
    GOVDefaultCheck::FinishRun();
}

void GOVCheckFontComplSubset::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kMustBeSubsettedTag, mMustBeSubsetted);
    record.WriteBool(kCompositeTag, mComposite);
}

bool GOVCheckFontComplSubset::ReadSettings(const GOTaggedRecord& record) {
    mComposite = false;
    if (record.Has(kMustBeSubsettedTag))
        record.ReadBool(kMustBeSubsettedTag, mMustBeSubsetted);
    if (record.Has(kCompositeTag))
        record.ReadBool(kCompositeTag, mComposite);
    SetSelectVisitor(new GOVSelectFontComplSubset(mMustBeSubsetted));
    PublishValues();
    return true;
}

void GOVCheckFontComplSubset::PublishDefaults() {
    DeclareSetting(checkfontcomplsubset::kMustBeSubsettedKey,
                   checkfontcomplsubset::MustBeSubsettedValue(mMustBeSubsetted));
}

void GOVCheckFontComplSubset::PublishValues() {
    SetSetting(checkfontcomplsubset::kMustBeSubsettedKey,
               checkfontcomplsubset::MustBeSubsettedValue(mMustBeSubsetted));
}

void GOVCheckFontComplSubset::LoadSettings() {
    if (const bool* value =
            GetValueAs<bool>(GetSetting(checkfontcomplsubset::kMustBeSubsettedKey).Get()))
        mMustBeSubsetted = *value;
}

void GOVCheckFontComplSubset::CheckTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font || font->GetFontType() == checkfontcomplsubset::kComplSubsetType3 ||
        !font->IsEmbedded())
        return;
    if (font->IsPendingSubset()) {
        mPendingFonts.emplace_back(font);
        return;
    }
    if (mMustBeSubsetted == font->IsSubset() || !mConfiguration || !IsRecordEnabled(mConfiguration))
        return;
    AddInstance(mConfiguration);
    const GName key("FontName");
    if (IsKeyEnabled(mConfiguration, key)) {
        GString name;
        font->GetFontName(name, true);
        AddValue(mConfiguration, key, GrValueRef(new GrValueString(name)));
    }
}

void GOVCheckFontComplSubset::LeaveDocument(GODocument* document) {
    GOVDefaultCheck::LeaveDocument(document);
    GTable<GString> names;
    for (const GSharedObject<GOFontResource>& font : mPendingFonts) {
        if (mMustBeSubsetted == font->IsSubset())
            continue;
        GString name;
        font->GetFontName(name, true);
        names.Append(name);
    }
    if (names.GetCount() > 0 && mConfiguration)
        LogStringTable(mConfiguration, GName("FontName"), names);
}

void GOVCheckFontComplSubset::ConfigurationCreated() {
    const int32_t id = GetID();
    if (id != kSubsetID && id != kCompleteID)
        return;
    const checkfontcomplsubset::ComplSubsetTexts& texts = checkfontcomplsubset::TextsOf(mComposite);
    mConfiguration = CreateDefaultRecordConfiguration(GetSeverity());
    if (mConfiguration)
        SetRecordMessage(mConfiguration, id == kSubsetID ? texts.notSubset : texts.notComplete);
}

void CreateCheckFontComplSubset(GOVisitorRegistration&) {
    Register(new GOVCheckFontComplSubset(true, false));
    Register(new GOVCheckFontComplSubset(false, false));
}
