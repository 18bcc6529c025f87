/*
 * Judges the encoding of TrueType fonts under a version code and selects the texts that use a
 * failing font. SelectTextBase filters by version, looks the font up in mAnswers and only for a
 * new font calls IsFontRejected, which reads the font's PDF dictionary and applies separate rules
 * to symbolic and nonsymbolic fonts. Those rules open the embedded font program only where its
 * cmap has to be examined. The version code is the single setting, published under one key.
 */
#include "visitors/output/GOVSelectPDFXTrueTypeFont.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontTrueType.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace selectpdfxtruetypefont {

const uint32_t kGOVSelectPDFXTrueTypeFontWorkflowFlags = 0x2000;
const int32_t kGOVSelectPDFXTrueTypeFontNameMessage = 494340;
const int32_t kGOVSelectPDFXTrueTypeFontDescriptionMessage = 494341;
const int32_t kTrueTypeFontType = 5;
// This gate sits in SelectTextBase only. IsFontRejected, when called directly, judges lower codes
// too, by the rules for codes without a special case.
const int32_t kFirstJudgedCode = GOPDFXSupport::kPDFX4;
const int32_t kPDFA2Code = 7;
const GBuffer kVersionKey("PDFXVersion");

GSharedObject<GValueImp> VersionValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code));
}

// MacExpertEncoding, also a predefined name in PDF, is not accepted.
bool IsStandardBaseName(const GBuffer& name) {
    return name == GBuffer("MacRomanEncoding") || name == GBuffer("WinAnsiEncoding");
}

// The embedded TrueType program of the font; false for any other program or none.
bool EmbeddedTrueTypeProgram(GOFontResource& font, GFFontTrueType& out) {
    if (!font.IsEmbedded())
        return false;
    GFFont program;
    if (!font.GetFontProgram(program) || program.IsEmpty() || !program.IsTrueType())
        return false;
    out = GFFontTrueType(program);
    return true;
}

// Every name of the /Differences array has a Unicode value through the glyph-name list; the
// numbers that start runs are skipped.
bool HasUnicodeGlyphNames(const GAArray& differences) {
    GEncoding* unicode = GUnicodeEncodingGet();
    for (int32_t i = 0; i < differences.GetCount(); ++i) {
        const GAObject entry = differences.Get(i);
        if (entry.GetType() != GAObjectImp::kName)
            continue;
        // A fresh code for each name, so that a value found for one cannot pass the next. Without
        // the Unicode encoding the code stays empty and the first name fails; an array without
        // names passes. In [39 /quotesingle 96 /grave] the two numbers are skipped and the two
        // names looked up.
        GShortString code;
        if (unicode)
            unicode->GlyphNameToCode(GAName(entry).GetValue(), code);
        if (code.IsEmpty())
            return false;
    }
    return true;
}

// Any /Encoding entry fails the font before its program is opened. Without an embedded TrueType
// program there is no cmap to judge, and a cmap with exactly one subtable passes whatever its
// kind. A program with the subtables (1,0) and (3,1) reaches the version tests: PDF/A-2 rejects it
// for want of (3,0), PDF/X-6 accepts it for its (1,0), and PDF/X-4 rejects it because the count is
// not one.
bool IsSymbolicRejected(GOFontResource& font, const GADict& dict, int32_t code) {
    if (!dict.Get("Encoding").IsNull())
        return true;
    GFFontTrueType program;
    if (!EmbeddedTrueTypeProgram(font, program))
        return false;
    if (program.GetCMapSubtableCount() == 1)
        return false;
    if (code == kPDFA2Code)
        return !program.HasCharMap(3, 0);
    if (code == GOPDFXSupport::kPDFX6)
        return !program.HasCharMap(3, 0) && !program.HasCharMap(1, 0);
    return true;
}

bool IsNonsymbolicRejected(GOFontResource& font, const GADict& dict, int32_t code) {
    const GAObject encoding = dict.Get("Encoding");
    if (encoding.GetType() == GAObjectImp::kName)
        return !IsStandardBaseName(GAName(encoding).GetValue());
    // A missing /Encoding is neither a name nor a dictionary and is rejected here too.
    if (encoding.GetType() != GAObjectImp::kDict)
        return true;
    const GADict encodingDict(encoding);
    const GAObject base = encodingDict.Get("BaseEncoding");
    // From here on rejected can only turn from false to true, so good differences never excuse a
    // bad base encoding.
    bool rejected =
        base.GetType() != GAObjectImp::kName || !IsStandardBaseName(GAName(base).GetValue());
    const GAObject differences = encodingDict.Get("Differences");
    if (differences.GetType() != GAObjectImp::kArray)
        return rejected;
    // PDF/X-6 and PDF/A (ISO 19005-1 as corrected, -2, -4) allow differences whose names the
    // glyph list knows over a program with a (3,1) cmap; PDF/X-4 none.
    if (code == GOPDFXSupport::kPDFX6 || code == kPDFA2Code || code == GOPDFXSupport::kPDFA1) {
        // A font without an embedded TrueType program is not failed for its cmap; only the names
        // count. WinAnsiEncoding with [39 /quotesingle] over a program with (3,1) passes for
        // PDF/X-6 but fails for PDF/X-4, where the array alone rejects, even an empty one.
        GFFontTrueType program;
        if (EmbeddedTrueTypeProgram(font, program) && !program.HasCharMap(3, 1))
            rejected = true;
        if (!HasUnicodeGlyphNames(GAArray(differences)))
            rejected = true;
    } else {
        rejected = true;
    }
    return rejected;
}

} // namespace selectpdfxtruetypefont
} // namespace

GOVSelectPDFXTrueTypeFont::GOVSelectPDFXTrueTypeFont(int32_t versionCode)
    : mVersionCode(versionCode) {
    SetID(kVisitorID);
    DeclareSetting(selectpdfxtruetypefont::kVersionKey,
                   selectpdfxtruetypefont::VersionValue(mVersionCode));
    SetFlags(selectpdfxtruetypefont::kGOVSelectPDFXTrueTypeFontWorkflowFlags);
    SetSubID(0);
}

GOVSelectPDFXTrueTypeFont::GOVSelectPDFXTrueTypeFont(const GOVSelectPDFXTrueTypeFont& other)
    : GOVDefaultSelect(other), mVersionCode(other.mVersionCode) {}

GOVSelectPDFXTrueTypeFont::~GOVSelectPDFXTrueTypeFont() = default;

GOVisitorBase* GOVSelectPDFXTrueTypeFont::Clone() const {
    return new GOVSelectPDFXTrueTypeFont(*this);
}

int32_t GOVSelectPDFXTrueTypeFont::GetVersion() const {
    return 3;
}

void GOVSelectPDFXTrueTypeFont::GetName(GString& out) const {
    LookupLocalizedString(selectpdfxtruetypefont::kGOVSelectPDFXTrueTypeFontNameMessage, out);
}

void GOVSelectPDFXTrueTypeFont::GetDescription(GString& out) const {
    LookupLocalizedString(selectpdfxtruetypefont::kGOVSelectPDFXTrueTypeFontDescriptionMessage, out);
    out.ReplaceArgs(GOPDFXSupport::VersionName(mVersionCode));
}

void GOVSelectPDFXTrueTypeFont::WriteSettings(const GOTaggedRecord& record) const {
    // PDF/X-4 gives record version 1 without a code; PDF/X-6 gives 3 and any other code 2, both
    // with the code. Code 7 is thus stored as version 2 with 7 under kVersionTag.
    int32_t version = 2;
    if (mVersionCode == GOPDFXSupport::kPDFX4)
        version = 1;
    else if (mVersionCode == GOPDFXSupport::kPDFX6)
        version = 3;
    if (version > 1)
        record.WriteLong(kVersionTag, mVersionCode);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVSelectPDFXTrueTypeFont::ReadSettings(const GOTaggedRecord& record) {
    // A version 1 record holds no code, so PDF/X-4 must be set before the test, or the select
    // would keep the code it had.
    mVersionCode = GOPDFXSupport::kPDFX4;
    if (ReadVersions(record) >= 2)
        record.ReadLong(kVersionTag, mVersionCode);
    PublishValues();
    return true;
}

void GOVSelectPDFXTrueTypeFont::PublishDefaults() {
    DeclareSetting(selectpdfxtruetypefont::kVersionKey,
                   selectpdfxtruetypefont::VersionValue(mVersionCode));
}

void GOVSelectPDFXTrueTypeFont::PublishValues() {
    SetSetting(selectpdfxtruetypefont::kVersionKey,
               selectpdfxtruetypefont::VersionValue(mVersionCode));
}

void GOVSelectPDFXTrueTypeFont::LoadSettings() {
    const int32_t* value =
        GetValueAs<int32_t>(GetSetting(selectpdfxtruetypefont::kVersionKey).Get());
    // Not a long: a code that selects nothing.
    mVersionCode = value ? *value : 0;
}

bool GOVSelectPDFXTrueTypeFont::IsFontRejected(GOFontResource& font, int32_t versionCode) {
    using namespace selectpdfxtruetypefont;
    if (font.GetFontType() != kTrueTypeFontType)
        return false;
    const GAObject& object = font.GetPDFObject();
    if (object.GetType() != GAObjectImp::kDict)
        return false;
    const GADict dict(object);
    if (font.HasFlags(GOFontResource::kFlagSymbolic))
        return IsSymbolicRejected(font, dict, versionCode);
    return IsNonsymbolicRejected(font, dict, versionCode);
}

bool GOVSelectPDFXTrueTypeFont::SelectTextBase(GOTextBase* textBase) {
    if (mVersionCode < selectpdfxtruetypefont::kFirstJudgedCode || !textBase)
        return false;
    GOFontResource* font = textBase->GetFontResource();
    if (!font)
        return false;
    const auto found = mAnswers.find(font);
    if (found != mAnswers.end())
        return found->second.second;
    // A damaged program throws before anything is kept for the font.
    const bool answer = IsFontRejected(*font, mVersionCode);
    // The shared pointer keeps the font alive as long as its entry. Were the font freed, another
    // could be created at the same address and be given its answer.
    mAnswers.emplace(font, std::make_pair(GSharedObject<GOFontResource>(font), answer));
    return answer;
}

void CreateSelectPDFXTrueTypeFont(GOVisitorRegistration&) {
    Register(new GOVSelectPDFXTrueTypeFont(GOPDFXSupport::kPDFX4));
}
