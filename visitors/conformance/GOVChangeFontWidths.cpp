/*
 * Repairs font widths from the side of the texts that use them. ChangeTextBase looks up a text's
 * font in mReplacements, has Examine judge it on first sight, and switches the text to the rebuilt
 * copy if there is one. Examine picks the simple or the composite test by font type and hands a
 * failing font to Rebuild, which makes the copy and stores the old-to-new width differences in
 * mCorrections. Those differences are applied to each text before its font is switched. The one
 * option, on vertical fonts, lives both in a member and in a published setting.
 */
#include "visitors/conformance/GOVChangeFontWidths.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFCMapCIDWalk.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOFontDictBuilders.h"
#include "model/resources/GOSimpleFontResource.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "report/database/GrRecordConfiguration.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace changefontwidths {

const int32_t kNameMessage = 494402;
const int32_t kFixedMessage = 4310202;
const int32_t kSubsetInProgressMessage = 4310204;
const int32_t kFailureCategory = 15;
const uint32_t kWorkflowFlags = 0x6000;
const int32_t kClippingObjectKind = 47;
const int32_t kTableSizeHint = 5;
// Thousandths of the em; a difference of exactly this much passes.
const double kTolerance = 5.0;

enum : int32_t { kType1 = 1, kType3 = 2, kType0 = 3, kMMType1 = 4, kTrueType = 5 };

const GBuffer kFixVerticalKey("FixVerticalWidth");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// An exact comparison: 500.0 and -1000.0 are whole, 500.5 is not.
bool IsWholeWidth(double width) {
    return width == std::round(width);
}

} // namespace changefontwidths

GOVChangeFontWidths::GOVChangeFontWidths(bool fixVerticalWidth)
    : mReplacements(changefontwidths::kTableSizeHint),
      mCorrections(changefontwidths::kTableSizeHint), mFixVerticalWidth(fixVerticalWidth) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changefontwidths::kClippingObjectKind));
    SetID(kVisitorID);
    // Within the constructor this call runs the class's own version, and the member it publishes
    // is already initialised.
    PublishDefaults();
    SetFlags(changefontwidths::kWorkflowFlags);
}

GOVChangeFontWidths::GOVChangeFontWidths(const GOVChangeFontWidths& other)
    : GOVDefaultChange(other), mReplacements(other.mReplacements), mCorrections(other.mCorrections),
      mFixVerticalWidth(other.mFixVerticalWidth) {}

GOVChangeFontWidths::~GOVChangeFontWidths() = default;

GOVisitorBase* GOVChangeFontWidths::Clone() const {
    return new GOVChangeFontWidths(*this);
}

int32_t GOVChangeFontWidths::GetVersion() const {
    return 2;
}

void GOVChangeFontWidths::GetName(GString& out) const {
    LookupLocalizedString(changefontwidths::kNameMessage, out);
}

void GOVChangeFontWidths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeFontWidths::PublishDefaults() {
    DeclareSetting(changefontwidths::kFixVerticalKey,
                   changefontwidths::BoolValue(mFixVerticalWidth));
}

void GOVChangeFontWidths::PublishValues() {
    SetSetting(changefontwidths::kFixVerticalKey, changefontwidths::BoolValue(mFixVerticalWidth));
}

void GOVChangeFontWidths::LoadSettings() {
    // A setting that holds no bool leaves the member as it is.
    if (const bool* fix = GetValueAs<bool>(GetSetting(changefontwidths::kFixVerticalKey).Get()))
        mFixVerticalWidth = *fix;
}

void GOVChangeFontWidths::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mFixVerticalWidth ? 2 : 1});
    if (mFixVerticalWidth)
        record.WriteBool(kFixVerticalTag, true);
}

bool GOVChangeFontWidths::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first because a version-1 record has no tag for the option; without this, a visitor
    // built with the option on would keep it on.
    mFixVerticalWidth = false;
    if (ReadVersions(record) == 2)
        record.ReadBool(kFixVerticalTag, mFixVerticalWidth);
    // The published setting has to follow the member, or a later LoadSettings would bring the old
    // value back.
    PublishValues();
    return true;
}

void GOVChangeFontWidths::ConfigurationCreated() {
    using namespace changefontwidths;
    SetMessage(kFixedMessage);
    // A second record next to the visitor's own one, used by Rebuild for the fonts it refuses.
    mFailure = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
    if (mFailure)
        SetRecordMessage(mFailure, kSubsetInProgressMessage);
}

void GOVChangeFontWidths::FinishRun() {
    mCorrections.clear();
    GOVDefaultChange::FinishRun();
}

int32_t GOVChangeFontWidths::GetRebuiltCount() const {
    int32_t count = 0;
    // An entry with a null copy stands for a font that was examined and left alone.
    for (const auto& entry : mReplacements)
        count += entry.second.rebuilt.IsNull() ? 0 : 1;
    return count;
}

int32_t GOVChangeFontWidths::ChangeTextBase(GOTextBase* text) {
    GOFontResource* font = text ? text->GetFontResource() : nullptr;
    if (font == nullptr)
        return 0;
    // The map is keyed by address. Each entry also holds a reference to its source font, so that
    // address cannot pass to another font while the entry exists.
    auto found = mReplacements.find(font);
    if (found == mReplacements.end()) {
        // Remembered before the examination, so that a font that cannot be examined is not
        // tried again for every text.
        found =
            mReplacements.emplace(font, Replacement{GSharedObject<GOFontResource>(font), {}}).first;
        // The iterator stays valid across this call, since neither Examine nor the steps below it
        // touch mReplacements. Code added there must keep to that.
        found->second.rebuilt = Examine(*font);
    }
    const GSharedObject<GOFontResource> rebuilt = found->second.rebuilt;
    if (rebuilt.IsNull())
        return 0;
    const auto correction = mCorrections.find(rebuilt.Get());
    // The spacing is adjusted while the text still has the font that the differences were measured
    // from; the switch comes after.
    if (correction != mCorrections.end())
        ApplyWidthDeltas(*correction->second, *text);
    text->SetFontResource(rebuilt.Get());
    AddOwnInstance();
    return 3;
}

GSharedObject<GOFontResource> GOVChangeFontWidths::Examine(GOFontResource& font) {
    using namespace changefontwidths;
    GFFont program;
    // A font without a usable program has nothing to compare its widths with, so it is left alone
    // and stays so for later texts.
    if (!font.GetFontProgram(program))
        return {};
    bool rebuild = false;
    switch (font.GetFontType()) {
    case kType1:
    case kMMType1:
    case kTrueType:
        rebuild = SimpleFontNeedsRebuild(font);
        break;
    case kType0:
        rebuild = CompositeFontNeedsRebuild(font);
        break;
    default:
        // Type 3 widths come from their glyph procedures, not from a program.
        break;
    }
    return rebuild ? Rebuild(font) : GSharedObject<GOFontResource>();
}

// Compares the declared width of each code with the advance of its glyph and stops at the first
// code that is too far off. A declared 506 against a program's 500 asks for a rebuild, while 505
// passes.
bool GOVChangeFontWidths::SimpleFontNeedsRebuild(GOFontResource& font) {
    auto* simple = dynamic_cast<GOSimpleFontResource*>(&font);
    if (simple == nullptr)
        return false;
    const GSharedObject<GFEncodingSimple> encoding = simple->GetSimpleEncoding();
    if (encoding.IsNull())
        return false;
    for (int32_t code = 0; code < 256; ++code) {
        GFGlyph glyph;
        // Codes without a real glyph of the program have nothing to agree with.
        if (simple->GetCodeStatus(uint8_t(code)) != 0 || !encoding->TryGetGlyphByCode(code, glyph))
            continue;
        if (std::fabs(simple->GetWidth(uint8_t(code)) - glyph.GetWidth()) >
            changefontwidths::kTolerance)
            return true;
    }
    return false;
}

bool GOVChangeFontWidths::CompositeFontNeedsRebuild(GOFontResource& font) {
    auto* composite = dynamic_cast<GOType0FontResource*>(&font);
    if (composite == nullptr)
        return false;
    const bool vertical = composite->IsVertical();
    // Without the option a vertical font is passed over whole, before even its default advance is
    // looked at.
    if (vertical && !mFixVerticalWidth)
        return false;
    const double defaultWidth =
        vertical ? composite->GetDefaultVerticalAdvance() : composite->GetDefaultWidth();
    // This alone is enough for a rebuild: a default of 1000.5 ends the test here, while 1000 goes
    // on to the single CIDs.
    if (!changefontwidths::IsWholeWidth(defaultWidth))
        return true;
    GFEncodingComposite& encoding = composite->GetCompositeEncoding();
    GFCMapCIDWalk walk(encoding.GetCMap(), 1, false);
    while (walk.Next()) {
        const int32_t cid = walk.GetCID();
        GFGlyph glyph;
        // CIDs without a glyph, or with an empty one, have no advance to compare.
        if (!encoding.TryGetGlyphForCID(cid, glyph) || glyph.IsEmpty())
            continue;
        // Both sides must come from the same writing direction: vertical advances are compared
        // with vertical ones, widths with widths.
        const double declared =
            vertical ? composite->GetVerticalAdvance(cid) : composite->GetGlyphWidth(cid);
        const double advance = vertical ? glyph.GetVerticalAdvance() : glyph.GetWidth();
        if (std::fabs(declared - advance) > changefontwidths::kTolerance)
            return true;
    }
    return false;
}

// Copies the font, writes the program's widths into the copy, and then measures how far the copy's
// widths differ from the original's. Null at any step means that the font is left as it is.
GSharedObject<GOFontResource> GOVChangeFontWidths::Rebuild(GOFontResource& font) {
    if (font.IsMarkedForEmbedding()) {
        // ChangeTextBase remembers the null result, so a refused font is reported once and not
        // once for each text that uses it.
        if (IsRecordEnabled(mFailure))
            AddInstance(mFailure);
        return {};
    }
    // A copy in the font's own document: the dictionary and every other user of it stay as
    // they are.
    GAObject copy = font.GetPDFObject();
    GADeepCloneStrategy deep;
    copy.Clone(deep, font.GetPDFObject().GetDoc());
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // A missing factory, a null result and a resource of another type all end up as null here.
    GSharedObject<GOFontResource> rebuilt(
        factory ? dynamic_cast<GOFontResource*>(factory->GetFontResource(copy)) : nullptr);
    if (rebuilt.IsNull())
        return {};
    auto deltas = std::make_shared<GOVWidthDeltaMap>();
    // The composite comparison needs the original as a Type 0 font too, so that branch is taken
    // only when both casts succeed.
    auto* source = dynamic_cast<GOType0FontResource*>(&font);
    if (auto* simple = dynamic_cast<GOSimpleFontResource*>(rebuilt.Get())) {
        const GSharedObject<GFEncodingSimple> encoding = simple->GetSimpleEncoding();
        if (encoding.IsNull())
            return {};
        WriteSimpleWidths(GADict(copy), *encoding);
        // The resource was made before the new widths were written. Its caches have to go before
        // the comparison, or widths read earlier could be taken for the new ones.
        simple->ReleaseCaches();
        CompareSimpleFontWidths(*deltas, font, *simple);
    } else if (auto* composite = dynamic_cast<GOType0FontResource*>(rebuilt.Get());
               composite && source) {
        WriteCIDWidths(composite->GetDescendantFont(), composite->GetCompositeEncoding());
        // The same order as for simple fonts: write, release, then compare.
        composite->ReleaseCaches();
        CompareType0FontWidths(*deltas, *source, *composite);
    } else {
        return {};
    }
    // Reached only when every step succeeded. The key is a bare pointer, kept valid by the
    // reference that ChangeTextBase stores from the return value.
    mCorrections[rebuilt.Get()] = deltas;
    return rebuilt;
}

void CreateChangeFontWidths(GOVisitorRegistration&) {
    Register(new GOVChangeFontWidths(true));
}
