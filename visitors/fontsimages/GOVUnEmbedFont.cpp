/*
 * Takes the embedded font programs away from texts and reports the outcome for each text.
 * ChangeTextBase drives the work: NeedsReplacement decides whether the text can simply get the
 * copy from GetUnembeddedClone or must first be re-encoded by the replacer from GetReplacer.
 * Report then books the outcome on one of the records that ConfigurationCreated made. Copies and
 * replacers are cached per font, so texts sharing a font share them, until FinishRun empties both
 * caches.
 */
#include "visitors/fontsimages/GOVUnEmbedFont.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOVFailingFontReplacer.h"
#include "visitors/services/GOVFontReplacer.h"

namespace {
namespace unembedfont {

const int32_t kUnembedContentKinds = 83;
const int32_t kUnembedFontResourceKind = 34;
const int32_t kUnembedClipTextKind = 26;
const uint32_t kUnembedWorkflowFlags = 0x6000;
const int32_t kUnembedNameMessage = 410265;
const int32_t kFailureCategory = 15;
const int32_t kWidthChangedReason = 1114019;
const int32_t kWidthChangedText = 4301180;
const int32_t kUnreliableText = 4301179;
const int32_t kType1 = 1;
const int32_t kType3 = 2;
const int32_t kTrueType = 5;
const GBuffer kFailIfUnsafeKey("FailIfUnsafe");

// By record: the texts of id 1035, then of id 1037.
const int32_t kRecordMessages[][2] = {
    {4301060, 4301061}, {4301171, 4301174}, {4301172, 4301175},
    {4301173, 4301176}, {4301177, 4301178},
};

GSharedObject<GValueImp> FailIfUnsafeValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GString UnembedText(int32_t message) {
    GString text;
    LookupLocalizedString(message, text);
    return text;
}

} // namespace unembedfont
} // namespace

// The records start as null, so GetConfiguration gives null until ConfigurationCreated has run.
// mFailIfUnsafe has to be set before PublishDefaults declares it.
GOVUnEmbedFont::GOVUnEmbedFont(bool emulation) : mRecords(), mFailIfUnsafe(true) {
    using namespace unembedfont;
    mStrategy.AddKinds(GOObjectKindSet(kUnembedContentKinds) |
                       GOObjectKindSet(kUnembedFontResourceKind) |
                       GOObjectKindSet(kUnembedClipTextKind));
    SetID(emulation ? kEmulationVisitorID : kVisitorID);
    SetFlags(kUnembedWorkflowFlags);
    PublishDefaults();
}

GOVUnEmbedFont::GOVUnEmbedFont(const GOVUnEmbedFont& other)
    : GOVDefaultChange(other), mRecords(), mFailIfUnsafe(other.mFailIfUnsafe) {}

GOVUnEmbedFont::~GOVUnEmbedFont() = default;

GOVisitorBase* GOVUnEmbedFont::Clone() const {
    return new GOVUnEmbedFont(*this);
}

void GOVUnEmbedFont::FinishRun() {
    // The cache entries hold references to the fonts, which would otherwise stay alive after the
    // run.
    mReplacers.clear();
    mClones.clear();
    GOVDefaultChange::FinishRun();
}

int32_t GOVUnEmbedFont::GetVersion() const {
    return 2;
}

void GOVUnEmbedFont::GetName(GString& out) const {
    LookupLocalizedString(unembedfont::kUnembedNameMessage, out);
}

// The two values are stored in different shapes: true as the version table {1} without a flag,
// false as the flag alone. ReadSettings depends on this pairing.
void GOVUnEmbedFont::WriteSettings(const GOTaggedRecord& record) const {
    if (mFailIfUnsafe)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    else
        record.WriteBool(kFailIfUnsafeTag, false);
}

bool GOVUnEmbedFont::ReadSettings(const GOTaggedRecord& record) {
    // Set first because a record of version 1 carries no flag and stands for true; for other
    // versions the flag is read.
    mFailIfUnsafe = true;
    if (ReadVersions(record) != 1)
        record.ReadBool(kFailIfUnsafeTag, mFailIfUnsafe);
    PublishValues();
    return true;
}

void GOVUnEmbedFont::PublishDefaults() {
    DeclareSetting(unembedfont::kFailIfUnsafeKey, unembedfont::FailIfUnsafeValue(mFailIfUnsafe));
}

void GOVUnEmbedFont::PublishValues() {
    SetSetting(unembedfont::kFailIfUnsafeKey, unembedfont::FailIfUnsafeValue(mFailIfUnsafe));
}

void GOVUnEmbedFont::LoadSettings() {
    if (const bool* value = GetValueAs<bool>(GetSetting(unembedfont::kFailIfUnsafeKey).Get()))
        mFailIfUnsafe = *value;
}

// Gives null for an index outside the table, such as 5, which is kRecordCount, as well as for a
// record that was not created.
GrRecordConfiguration* GOVUnEmbedFont::GetConfiguration(int32_t record) const {
    return record >= 0 && record < kRecordCount ? mRecords[record] : nullptr;
}

bool GOVUnEmbedFont::NeedsReplacement(GOFontResource& font) {
    if (auto* composite = dynamic_cast<GOType0FontResource*>(&font)) {
        GFEncodingComposite& encoding = composite->GetCompositeEncoding();
        GBuffer registry;
        GBuffer ordering;
        encoding.GetRegistry(registry);
        encoding.GetOrdering(ordering);
        // These orderings settle the matter at once, whatever the CIDFont subtype or CMap.
        if (registry == GBuffer("Adobe") &&
            (ordering == GBuffer("Identity") || ordering == GBuffer("UCS")))
            return true;
        // The CMap matters for subtype 2 alone. An Adobe Japan1 font of subtype 1 returns false
        // here; one of subtype 2 goes on and needs replacement if its CMap name cannot be loaded
        // as a predefined one.
        if (composite->GetCIDFontSubtype() != 2)
            return false;
        GBuffer cmapName;
        encoding.GetCMap().GetName(cmapName);
        // Serves only to receive the CMap; whether loading succeeds is the answer.
        GFCMapCID known;
        return !GOObjectFactory::Instance()->LoadPredefinedCMap(
            GString(cmapName, GAsciiEncodingGet(), true), known);
    }
    if (font.GetFontType() == unembedfont::kType1 || font.GetFontType() == unembedfont::kTrueType ||
        font.GetFontType() == 4) {
        // An encoding that is missing or not a GFEncodingSimple makes the cast null and counts as
        // needing no replacement.
        const auto* simple = dynamic_cast<const GFEncodingSimple*>(font.GetEncoding());
        return simple && simple->GetName() == GBuffer("BuiltInEncoding");
    }
    return false;
}

// Returns null when the font could not be cloned. That result is cached too, so the attempt is not
// repeated for the font's other texts.
GOFontResource* GOVUnEmbedFont::GetUnembeddedClone(GOFontResource& font) {
    auto found = mClones.find(&font);
    if (found != mClones.end())
        return found->second.second.Get();
    // A copy of its own: a merging copy into the font's document would be the font itself, and
    // the texts left out of the selection would lose its program too.
    GOCloneStrategyDeepRes strategy(font.GetPDFObject().GetDoc(), true);
    GSharedObject<GOFontResource> clone(
        dynamic_cast<GOFontResource*>(strategy.CloneResource(&font)));
    if (!clone.IsNull())
        clone->RemoveEmbeddedFont();
    // The entry holds the original font as well as the copy: the key is a bare address, and while
    // the font is held no other font can take that address and receive the wrong copy.
    mClones.emplace(&font, std::make_pair(GSharedObject<GOFontResource>(&font), clone));
    return clone.Get();
}

// The text must have a font resource, which ChangeTextBase has checked. The result is a usable
// replacer in every case, since a failing one stands in when none can be built.
GOVFontReplacer& GOVUnEmbedFont::GetReplacer(GOTextBase& textBase) {
    using namespace unembedfont;
    GOFontResource& font = *textBase.GetFontResource();
    auto found = mReplacers.find(&font);
    if (found != mReplacers.end())
        return *found->second.second;
    std::shared_ptr<GOVFontReplacer> replacer;
    try {
        GString name;
        font.GetFontName(name, true);
        // Zero means that no search is made. A composite font of subtype 1 searches with 5 and one
        // of subtype 2 with 6, while a simple font of type 4, which NeedsReplacement can pass on,
        // keeps 0 and ends with the failing replacer.
        int32_t kind = 0;
        if (auto* composite = dynamic_cast<GOType0FontResource*>(&font)) {
            const int32_t subtype = composite->GetCIDFontSubtype();
            kind = subtype == 1 ? 5 : subtype == 2 ? 6 : 0;
        } else if (font.GetFontType() == kType1) {
            kind = 3;
        } else if (font.GetFontType() == kTrueType) {
            kind = 4;
        }
        GFFont program;
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        if (kind != 0 && factory.FindInstalledFontOfKind(name, kind, program, nullptr) &&
            !program.IsEmpty()) {
            GString text;
            textBase.GetUnicodeText(text);
            // A font resource built in the font's own document is preferred; the replacer is made
            // from the bare program when that gives none. Either way mFailIfUnsafe is handed over
            // now, so a cached replacer keeps the value it was made with.
            GSharedObject<GOFontResource> resource(factory.CreateFontResourceForProgram(
                program, font.GetPDFObject().GetDoc(), 1, text, nullptr, 0, 0));
            if (!resource.IsNull())
                replacer =
                    GOVFontReplacer::CreateForFontResource(resource, 0, 1, mFailIfUnsafe ? 1 : 0);
            else
                replacer = GOVFontReplacer::CreateForFontProgram(name, program, 1, 1, 1, 1,
                                                                 mFailIfUnsafe ? 1 : 0);
        }
    } catch (const GException&) {
        // A GException while searching or building ends in the failing replacer below, so it
        // affects the texts of this font and does not leave this method.
        replacer.reset();
    }
    if (!replacer)
        replacer = std::make_shared<GOVFailingFontReplacer>(GString(""));
    mReplacers.emplace(&font, std::make_pair(GSharedObject<GOFontResource>(&font), replacer));
    return *replacer;
}

// Runs after the text has been changed: textBase already carries its new font, while font is the
// one it had before and supplies the reported name.
void GOVUnEmbedFont::Report(int32_t record, GOTextBase& textBase, GOFontResource& font,
                            const GString& extraInfo) {
    if (record == kUnembedded) {
        // Plain success is turned into kNoSystemFont when the text's present font yields no
        // program or an empty one. The other outcomes keep their record.
        GOFontResource* current = textBase.GetFontResource();
        GFFont program;
        if (!current || !current->GetFontProgram(program) || program.IsEmpty())
            record = kNoSystemFont;
    }
    GrRecordConfiguration* configuration = GetConfiguration(record);
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    // The instance is added before its values, which belong to it.
    AddInstance(configuration);
    const GName key("FontName");
    if (IsKeyEnabled(configuration, key)) {
        GString name;
        font.GetFontName(name, true);
        AddValue(configuration, key, GrValueRef(new GrValueString(name)));
    }
    // The reason of a failure, with the same instance.
    const GName reasonKey("ExtraInfo");
    if (record == kFailed && IsKeyEnabled(configuration, reasonKey))
        AddValue(configuration, reasonKey, GrValueRef(new GrValueString(extraInfo)));
}

// Returns kChangedMask when the text was given another font or re-encoded, and 0 when it was left
// out or failed.
int32_t GOVUnEmbedFont::ChangeTextBase(GOTextBase* textBase) {
    using namespace unembedfont;
    GOFontResource* held = textBase ? textBase->GetFontResource() : nullptr;
    // A Type 3 font has no program to drop: its glyphs are its own.
    if (!held || held->GetFontType() == kType3 || !held->IsEmbedded())
        return 0;
    // Setting the new font can release the text's reference to the old one, which Report still
    // needs for the name, so it is held here.
    const GSharedObject<GOFontResource> font(held);
    int32_t record = kUnembedded;
    int32_t result = kChangedMask;
    GString extraInfo;
    if (!NeedsReplacement(*font)) {
        GOFontResource* clone = GetUnembeddedClone(*font);
        // Without a copy the text keeps its font, and nothing is reported.
        if (!clone)
            return 0;
        textBase->SetFontResource(clone);
    } else {
        GString reason;
        const bool replaced = GetReplacer(*textBase).Replace(*textBase, reason, 0);
        // The replacer tells of a width change through its reason text, so the comparison works
        // only while both sides take it from the same localized message. The reason counts after a
        // success too, where it selects kWidthChanged.
        const bool widthChanged = reason == UnembedText(kWidthChangedReason);
        if (replaced) {
            record = widthChanged ? kWidthChanged : kUnembedded;
        } else if (widthChanged || mFailIfUnsafe) {
            // A width change fails even with mFailIfUnsafe cleared. Any other refusal fails when
            // the flag is set; when it is cleared, the text gets the un-embedded copy and is
            // recorded as kEncodingUnreliable.
            record = kFailed;
            result = 0;
            extraInfo = UnembedText(widthChanged ? kWidthChangedText : kUnreliableText);
        } else {
            GOFontResource* clone = GetUnembeddedClone(*font);
            if (!clone)
                return 0;
            textBase->SetFontResource(clone);
            record = kEncodingUnreliable;
        }
    }
    Report(record, *textBase, *font, extraInfo);
    return result;
}

void GOVUnEmbedFont::ConfigurationCreated() {
    using namespace unembedfont;
    // Picks the message column by id: for 1037 the record kFailed, index 4, gets message 4301178,
    // and for 1035 it gets 4301177.
    const int32_t variant = GetID() == kEmulationVisitorID ? 1 : 0;
    for (int32_t i = 0; i < kRecordCount; ++i) {
        // The failure record is created from the report mode and a category of its own, the other
        // records from the severity. A record that comes back null gets no message and is skipped
        // by Report.
        mRecords[i] = i == kFailed ? CreateRecordConfiguration(GetReportMode(), kFailureCategory)
                                   : CreateDefaultRecordConfiguration(GetSeverity());
        if (mRecords[i])
            SetRecordMessage(mRecords[i], kRecordMessages[i][variant]);
    }
}

void CreateUnEmbedFont(GOVisitorRegistration&) {
    Register(new GOVUnEmbedFont(false));
    Register(new GOVUnEmbedFont(true));
}
