/*
 * Decides for each text whether its font needs a ToUnicode map under the configured PDF/A level
 * and, if so, tests that map against the codes the text uses. CheckTextBase asks
 * IsToUnicodeRequired first, then fetches the map and walks the text, sending what it finds to
 * Report. The level in mPDFAVersion is the one setting: WriteSettings and ReadSettings move it to
 * and from a stored record, PublishValues and LoadSettings to and from the published settings.
 * ConfigurationCreated makes the record configurations that Report fills.
 */
#include "visitors/conformance/GOVCheckFontToUnicode.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFCMapUnicodeImp.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstring>

namespace {
namespace checkfonttounicode {

const int32_t kAllContentKinds = 83;
const int32_t kTextKinds = 26;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 473670;
const int32_t kNoMapMessage = 4310770;
const int32_t kForbiddenMessage = 4310771;
const int32_t kMissingMessage = 4310772;
const GBuffer kVersionKey("PDFAVersion");

// These numbers go into stored records and the published setting, so renumbering them would change
// the meaning of saved settings.
enum : int32_t { kPDFA1a = 0, kPDFA1b = 1, kPDFA2a = 2, kPDFA2b = 3, kPDFA2u = 4 };
enum : int32_t { kType1 = 1, kType3 = 2, kTrueType = 5 };

GSharedObject<GValueImp> ToUnicodeCheckVersionValue(int32_t version) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(version));
}

bool IsStandardSimpleName(const GBuffer& name) {
    return name == GBuffer("WinAnsiEncoding") || name == GBuffer("MacRomanEncoding") ||
           name == GBuffer("MacExpertEncoding");
}

// The character collections whose CIDs the rule takes as known text: Adobe-GB1, -CNS1,
// -Japan1 and -Korea1.
bool IsStandardCollection(const GBuffer& registry, const GBuffer& ordering) {
    // Both parts must match: Adobe with the ordering Identity is not accepted, so a font using it
    // needs a map.
    return registry == GBuffer("Adobe") &&
           (ordering == GBuffer("GB1") || ordering == GBuffer("CNS1") ||
            ordering == GBuffer("Japan1") || ordering == GBuffer("Korea1"));
}

// Some code the text uses has no Unicode value through the encoding.
bool HasCodeWithoutUnicode(GOTextBase& text, GFEncoding& encoding) {
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        GBuffer bytes;
        glyphs.GetCode(bytes);
        GBuffer unicode;
        // Fewer than two bytes cannot hold a UTF-16 unit, so a lookup that succeeds with such a
        // result still counts as no value.
        if (!encoding.CodeToUnicode(GShortString(bytes), unicode) || unicode.Length() < 2)
            return true;
    }
    return false;
}

// Whether the UTF-16 text (machine order) holds U+0000, U+FEFF or U+FFFE.
bool HasForbiddenUnit(const GBuffer& text) {
    // Length counts bytes, so half of it is the number of units, and an odd last byte is ignored.
    // For 4 bytes, at takes 1 and 0 and reads offsets 2 and 0; for an empty text it starts at -1
    // and the loop is skipped.
    for (int32_t at = (text.Length() / 2) - 1; at >= 0; --at) {
        uint16_t unit = 0;
        // Copied instead of cast, since the data need not be aligned for uint16_t.
        std::memcpy(&unit, text.Data() + 2 * at, sizeof unit);
        if (unit == 0x0000 || unit == 0xFEFF || unit == 0xFFFE)
            return true;
    }
    return false;
}

} // namespace checkfonttounicode
} // namespace

GOVCheckFontToUnicode::GOVCheckFontToUnicode(int32_t pdfaVersion)
    : mPDFAVersion(pdfaVersion), mNoMap(nullptr), mMissingEntry(nullptr),
      mForbiddenValues(nullptr) {
    using namespace checkfonttounicode;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kTextKinds));
    SetID(kVisitorID);
    DeclareSetting(kVersionKey, ToUnicodeCheckVersionValue(mPDFAVersion));
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// Record configurations are made per run.
GOVCheckFontToUnicode::GOVCheckFontToUnicode(const GOVCheckFontToUnicode& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mPDFAVersion(other.mPDFAVersion), mNoMap(nullptr), mMissingEntry(nullptr),
      mForbiddenValues(nullptr) {}

GOVCheckFontToUnicode::~GOVCheckFontToUnicode() = default;

GOVisitorBase* GOVCheckFontToUnicode::Clone() const {
    return new GOVCheckFontToUnicode(*this);
}

int32_t GOVCheckFontToUnicode::GetVersion() const {
    return 1;
}

void GOVCheckFontToUnicode::GetName(GString& out) const {
    LookupLocalizedString(checkfonttounicode::kNameMessage, out);
}

void GOVCheckFontToUnicode::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mPDFAVersion);
}

bool GOVCheckFontToUnicode::ReadSettings(const GOTaggedRecord& record) {
    // Reset first, so that the former level cannot survive a record without this tag.
    mPDFAVersion = 0;
    record.ReadLong(kVersionTag, mPDFAVersion);
    // The published setting must follow the member, or a later LoadSettings would bring the old
    // level back.
    PublishValues();
    return true;
}

void GOVCheckFontToUnicode::PublishDefaults() {
    DeclareSetting(checkfonttounicode::kVersionKey,
                   checkfonttounicode::ToUnicodeCheckVersionValue(mPDFAVersion));
}

void GOVCheckFontToUnicode::PublishValues() {
    SetSetting(checkfonttounicode::kVersionKey,
               checkfonttounicode::ToUnicodeCheckVersionValue(mPDFAVersion));
}

void GOVCheckFontToUnicode::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(checkfonttounicode::kVersionKey).Get());
    mPDFAVersion = value ? *value : 0;
}

// Answers for a text and not for its font alone: where glyph names decide, the codes this text
// uses are tested, so one font may need a map for one text and none for another.
bool GOVCheckFontToUnicode::IsToUnicodeRequired(GOTextBase& text, int32_t pdfaVersion) {
    using namespace checkfonttounicode;
    GOFontResource* font = text.GetFontResource();
    if (!font || pdfaVersion == kPDFA1b || pdfaVersion == kPDFA2b)
        return false;
    const int32_t type = font->GetFontType();
    const bool partTwo = pdfaVersion == kPDFA2a || pdfaVersion == kPDFA2u;
    // Only the part 2 levels exempt a TrueType font for not being symbolic; under PDF/A-1a the
    // same font goes on to the encoding test.
    if (partTwo && type == kTrueType && !font->HasFlags(GOFontResource::kFlagSymbolic))
        return false;
    GFEncoding* encoding = font->GetEncoding();
    if (auto* simple = dynamic_cast<GFEncodingSimple*>(encoding)) {
        // Differences can give codes other glyphs than the base encoding does, so a standard name
        // exempts the font only without them.
        if (IsStandardSimpleName(simple->GetBaseEncodingName()) && !simple->HasDifferences())
            return false;
        // Glyph names can replace the map for Type 1 fonts, and for Type 3 fonts under part 2
        // only. A Type 3 font with Differences needs a map outright at level 0, but at level 4
        // only if some used code has no Unicode value.
        const bool byGlyphNames = type == kType1 || (partTwo && type == kType3);
        if (!byGlyphNames)
            return true;
        return HasCodeWithoutUnicode(text, *simple);
    }
    if (auto* composite = dynamic_cast<GFEncodingComposite*>(encoding)) {
        GBuffer registry;
        GBuffer ordering;
        composite->GetRegistry(registry);
        composite->GetOrdering(ordering);
        return !IsStandardCollection(registry, ordering);
    }
    // Reached when the font has no encoding or one of another class; no map is demanded then.
    return false;
}

void GOVCheckFontToUnicode::CheckTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return;
    if (!IsToUnicodeRequired(*textBase, mPDFAVersion))
        return;
    GString fontName;
    font->GetFontName(fontName, true);
    GFEncoding* encoding = font->GetEncoding();
    GFCMapUnicode cmap;
    const GFCMapUnicodeImp* map = nullptr;
    // An empty map and an implementation of another class both leave map null, so they are
    // reported like a missing map.
    if (encoding && encoding->GetToUnicodeCMap(cmap) && !cmap.IsEmpty())
        map = dynamic_cast<const GFCMapUnicodeImp*>(cmap.GetImp());
    if (!map) {
        Report(mNoMap, fontName);
        return;
    }
    bool missing = false;
    bool forbidden = false;
    GOTextIterator glyphs = textBase->CreateTextIterator();
    // Each flag lets its kind of problem be reported once, and the walk ends early only when both
    // are set. With two unmapped codes followed by one mapped to U+FEFF, it reports at the first,
    // passes the second, reports at the third and stops.
    while (glyphs.Next()) {
        GBuffer bytes;
        glyphs.GetCode(bytes);
        GBuffer text;
        if (!map->CodeToUnicodeText(GShortString(bytes), text)) {
            if (!missing) {
                missing = true;
                Report(mMissingEntry, fontName);
            }
            if (forbidden)
                break;
            continue;
        }
        if (!checkfonttounicode::HasForbiddenUnit(text) || forbidden)
            continue;
        forbidden = true;
        // The forbidden values go with the finding's own instance, not with one more.
        Report(mForbiddenValues, fontName, "0,FEFF,FFFE");
        if (missing)
            break;
    }
}

void GOVCheckFontToUnicode::Report(GrRecordConfiguration* configuration, const GString& fontName,
                                   const char* forbiddenValues) {
    if (configuration && IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        const GName key("FontName");
        if (IsKeyEnabled(configuration, key))
            AddValue(configuration, key, GrValueRef(new GrValueString(fontName)));
        const GName valuesKey("ForbiddenValues");
        if (forbiddenValues && IsKeyEnabled(configuration, valuesKey))
            AddValue(configuration, valuesKey,
                     GrValueRef(new GrValueString(GString(forbiddenValues))));
    }
    // Outside the block, so the text counts as violated even when the record is disabled or could
    // not be created.
    SetViolated();
}

void GOVCheckFontToUnicode::ConfigurationCreated() {
    using namespace checkfonttounicode;
    const auto make = [this](int32_t message) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (configuration)
            SetRecordMessage(configuration, message);
        return configuration;
    };
    mNoMap = make(kNoMapMessage);
    mMissingEntry = make(kMissingMessage);
    mForbiddenValues = make(kForbiddenMessage);
}

void CreateCheckFontToUnicode(GOVisitorRegistration&) {
    Register(new GOVCheckFontToUnicode(0));
}
