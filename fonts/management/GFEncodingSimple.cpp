/*
 * Maps single-byte codes to glyph names, glyphs and Unicode text, and back. A code's name comes
 * from the differences first and the base encoding second; the built-in base encoding is read from
 * the font, so it is resolved again when the font changes. Once a glyph encoding is set, lookups
 * between codes and glyph indexes go to it instead. Answers are cached: edits made here drop them
 * through EmptyCaches, while CheckTexts and CheckLookups drop texts and name answers when the
 * change stamp or the font registry's generation has moved.
 */
#include "fonts/management/GFEncodingSimple.h"

#include "core/encodings/GSimpleEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GUtf16Units.h"
#include "fonts/formats/GFEncodingBaseSymbol.h"
#include "fonts/formats/GFEncodingBaseZapfDingbats.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontUseRegistry.h"

#include <cstring>
#include <utility>

namespace {

const GBuffer& BuiltInName() {
    static const GBuffer name("BuiltInEncoding");
    return name;
}

// Gives null for a name it does not know. The codes that have no difference then have no glyph
// name either.
GEncoding* FixedBaseEncoding(const GBuffer& name) {
    if (name == GBuffer("StandardEncoding"))
        return GStandardEncodingGet();
    if (name == GBuffer("MacRomanEncoding"))
        return GMacRomanEncodingGet();
    if (name == GBuffer("MacExpertEncoding"))
        return GMacExpertEncodingGet();
    if (name == GBuffer("WinAnsiEncoding"))
        return GWinAnsiEncodingGet();
    if (name == GBuffer("SymbolEncoding"))
        return GetSymbolEncoding();
    if (name == GBuffer("ZapfDingbatsEncoding"))
        return GetZapfDingbatsEncoding();
    return nullptr;
}

// Keeps the low eight bits only: 256 becomes code 0 and -1 becomes 255.
GShortString ByteCode(int32_t code) {
    return GShortString(static_cast<unsigned char>(code & 0xFF));
}

} // namespace

GFEncodingSimple::GFEncodingSimple()
    : mBaseEncodingName("WinAnsiEncoding"), mHasDifference{}, mDifferenceCount(0),
      mGlyphLookupMode(kDefaultLookupMode), mGlyphToCodeBuilt(false), mTextStates{}, mUnits{},
      mTextStamp(0), mTextGeneration(0) {
    ResolveBaseEncoding();
}

// The text states start at zero, so the copy works out the text of each code itself on first use.
// The glyph caches are taken over as they are.
GFEncodingSimple::GFEncodingSimple(const GFEncodingSimple& other)
    : GFEncoding(other), mBaseEncodingName(other.mBaseEncodingName),
      mBaseEncoding(other.mBaseEncoding), mDifferences(other.mDifferences),
      mHasDifference(other.mHasDifference), mDifferenceCount(other.mDifferenceCount),
      mBuiltInCodes(other.mBuiltInCodes), mGlyphToCode(other.mGlyphToCode),
      mGlyphCache(other.mGlyphCache), mGlyphEncoding(other.mGlyphEncoding),
      mGlyphLookupMode(other.mGlyphLookupMode),
      mGlyphToCodeBuilt(other.mGlyphToCodeBuilt), mTextStates{}, mUnits{}, mTextStamp(0),
      mTextGeneration(0) {}

GFEncodingSimple::~GFEncodingSimple() = default;

const GBuffer& GFEncodingSimple::GetName() const {
    static const GBuffer name("GFEncodingSimple");
    return name;
}

bool GFEncodingSimple::HasName(const GBuffer& name) const {
    return name == GetName() || GFEncoding::HasName(name);
}

void GFEncodingSimple::CheckTexts() {
    if (mTextStamp != GetChangeStamp() || mTextGeneration != GFFontUseRegistry::Generation()) {
        // Only the states are reset. The old entries of mTexts and mUnits remain but are not read
        // again until TextState has rewritten them.
        mTextStates.fill(0);
        mTextStamp = GetChangeStamp();
        mTextGeneration = GFFontUseRegistry::Generation();
    }
}

// Works out the text of a code once and sorts it by length, so that ToUnicode can copy the common
// one-unit case straight from mUnits.
uint8_t GFEncodingSimple::TextState(uint8_t code) {
    uint8_t& state = mTextStates[code];
    if (state == 0) {
        GBuffer& text = mTexts[code];
        if (!CodeText(GShortString(code), text)) {
            // A code without text stores the substitute character as its text. The state still
            // tells it apart, so that ToUnicode can report it.
            uint16_t substitute;
            text = GBuffer();
            text.AppendUInt16(GetSubstituteChar(substitute));
            state = kNoText;
        } else {
            // An empty text also counts as kLongerText: it adds nothing to the output, and the
            // append path handles that.
            state = text.Length() == 2 ? kOneUnit : kLongerText;
        }
        if (text.Length() == 2)
            mUnits[code] = static_cast<uint16_t>(GUnitAt(text.Data(), 0));
    }
    return state;
}

GEncodingResult GFEncodingSimple::ToUnicode(const GBuffer& bytes, GEncoding* unicode,
                                            GBuffer& out) {
    // A glyph encoding may change behind this one's back: nothing of it is cached.
    if (!mGlyphEncoding.IsNull())
        return GFEncoding::ToUnicode(bytes, unicode, out);
    CheckTexts();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.Data());
    const int32_t total = bytes.Length();
    // An owned block is reused: strings are converted one after another into one buffer.
    if (!out.IsOwned())
        out = GBuffer();
    // Room for one UTF-16 unit per code; only longer texts change the size on the way.
    out.SetLength(2 * total);
    char* target = out.WritableCStr();
    int32_t written = 0;
    GEncodingResult result = kEncodingOk;
    for (int32_t i = 0; i < total; ++i) {
        const uint8_t code = data[i];
        uint8_t state = mTextStates[code];
        if (state == kNotAsked)
            state = TextState(code);
        if (state == kLongerText) {
            // Ligatures and other texts of several units: the output grows past two bytes a code.
            out.SetLength(written);
            out += mTexts[code];
            written = out.Length();
            out.SetLength(written + 2 * (total - i - 1));
            target = out.WritableCStr();
            continue;
        }
        // Conversion goes on with the substitute character; the result only records that some code
        // had no text.
        if (state == kNoText)
            result = kEncodingUnmapped;
        std::memcpy(target + written, &mUnits[code], 2);
        written += 2;
    }
    out.SetLength(written);
    return result;
}

GSharedObject<GFEncoding> GFEncodingSimple::Clone() const {
    return GSharedObject<GFEncoding>(new GFEncodingSimple(*this));
}

void GFEncodingSimple::Clear() {
    GFEncoding::Clear();
    for (int32_t code = 0; code < 256; ++code) {
        mDifferences[code] = GBuffer();
        mHasDifference[code] = false;
    }
    mDifferenceCount = 0;
    EmptyCaches();
    mGlyphLookupMode = kDefaultLookupMode;
    // The name has to be set before ResolveBaseEncoding, which chooses the base encoding by it.
    mBaseEncodingName = GBuffer("WinAnsiEncoding");
    ResolveBaseEncoding();
    mGlyphEncoding = nullptr;
}

void GFEncodingSimple::SetFont(const GFFont& font) {
    GFEncoding::SetFont(font);
    // Has to follow the base class call: a built-in encoding is read from the font that was just
    // set.
    ResolveBaseEncoding();
    EmptyCaches();
    if (!mGlyphEncoding.IsNull())
        mGlyphEncoding->SetFont(font);
}

void GFEncodingSimple::RemoveFont() {
    GFEncoding::RemoveFont();
    // Without a font a built-in base encoding resolves to nothing, while the fixed ones stay as
    // they were.
    ResolveBaseEncoding();
    EmptyCaches();
    if (!mGlyphEncoding.IsNull())
        mGlyphEncoding->RemoveFont();
}

// Each byte is a code of its own, so any string can be split.
bool GFEncodingSimple::SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const {
    codes.RemoveAll();
    codes.Reserve(bytes.Length());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.Data());
    for (int32_t i = 0; i < bytes.Length(); ++i)
        codes.Append(GShortString(data[i]));
    return true;
}

void GFEncodingSimple::GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const {
    ranges.RemoveAll();
    ranges.Append(GCodeRange(0x00, 0xFF, 1));
}

bool GFEncodingSimple::IsBuiltIn() const {
    return mBaseEncodingName == BuiltInName();
}

// An empty name from the base encoding counts as no name, and the output is left empty on failure.
bool GFEncodingSimple::BaseGlyphName(uint8_t code, GBuffer& name) const {
    if (mBaseEncoding.IsNull() || !mBaseEncoding->CodeToGlyphName(GShortString(code), name) ||
        name.IsEmpty()) {
        name = GBuffer();
        return false;
    }
    return true;
}

// A difference is final: if the font has no glyph for its name, the lookup fails instead of trying
// the base encoding. Built-in codes lead straight to a glyph index, and the other base encodings
// go through the glyph name.
bool GFEncodingSimple::CodeToGlyphIndex(const GShortString& code, int32_t& glyph) {
    if (!mGlyphEncoding.IsNull())
        return mGlyphEncoding->CodeToGlyphIndex(code, glyph);
    if (code.Length() != 1 || !HasFont())
        return false;
    const uint8_t byte = code.Data()[0];
    if (mHasDifference[byte])
        return Font().FindGlyph(mDifferences[byte], mGlyphLookupMode, glyph);
    if (IsBuiltIn()) {
        // The table may hold fewer than 256 entries, and a negative entry means that the code has
        // no glyph.
        if (byte >= mBuiltInCodes.GetCount() || mBuiltInCodes[byte] < 0)
            return false;
        // The index is not compared with the font's glyph count here, so callers that fetch the
        // glyph check the range first.
        glyph = mBuiltInCodes[byte];
        return true;
    }
    GBuffer name;
    if (!BaseGlyphName(byte, name))
        return false;
    return Font().FindGlyph(name, mGlyphLookupMode, glyph);
}

void GFEncodingSimple::BuildGlyphToCodeMap() {
    if (mGlyphToCodeBuilt)
        return;
    mGlyphToCodeBuilt = true;
    // Downwards, so that the lowest code of a glyph is the one kept.
    for (int32_t code = 255; code >= 0; --code) {
        int32_t glyph = -1;
        // If codes 32 and 160 both show glyph 3, 160 is entered first and 32 then replaces it.
        if (CodeToGlyphIndex(ByteCode(code), glyph))
            mGlyphToCode.Set(glyph, static_cast<uint8_t>(code));
    }
}

bool GFEncodingSimple::GlyphIndexToCode(int32_t glyph, GShortString& code) {
    if (!mGlyphEncoding.IsNull())
        return mGlyphEncoding->GlyphIndexToCode(glyph, code);
    if (glyph < 0 || !HasFont())
        return false;
    BuildGlyphToCodeMap();
    const uint8_t* found = mGlyphToCode.Find(glyph);
    if (!found)
        return false;
    code = GShortString(*found);
    return true;
}

// Tries all 256 codes on each call and appends the matches from the highest code down. Entries
// already in the table are kept.
bool GFEncodingSimple::GlyphIndexToCodes(int32_t glyph, GTable<GShortString>& codes) {
    if (!mGlyphEncoding.IsNull())
        return mGlyphEncoding->GlyphIndexToCodes(glyph, codes);
    if (glyph < 0 || !HasFont())
        return false;
    bool any = false;
    for (int32_t code = 255; code >= 0; --code) {
        int32_t found = -1;
        if (CodeToGlyphIndex(ByteCode(code), found) && found == glyph) {
            codes.Append(ByteCode(code));
            any = true;
        }
    }
    return any;
}

// Unknown means that there is no font to ask. Missing covers a code without a glyph, an index
// outside the font and a glyph that does not load.
int32_t GFEncodingSimple::GetCodeStatus(const GShortString& code) {
    if (!HasFont())
        return kGlyphUnknown;
    int32_t index = -1;
    if (!CodeToGlyphIndex(code, index) || index < 0 || index >= Font().GetGlyphCount())
        return kGlyphMissing;
    GFGlyph glyph;
    Font().GetGlyph(glyph, index);
    if (!glyph.IsLoaded())
        return kGlyphMissing;
    // A glyph without an outline slot of its own is handed out as glyph 0's object.
    if (index != 0) {
        GFGlyph notdef;
        Font().GetGlyph(notdef, 0);
        if (notdef == glyph)
            return kGlyphMissing;
    }
    return kGlyphPresent;
}

// Looks at the differences and the base encoding only, and passes over the glyph encoding.
bool GFEncodingSimple::OwnCodeToGlyphName(const GShortString& code, GBuffer& name) {
    name = GBuffer();
    if (code.Length() != 1)
        return false;
    const uint8_t byte = code.Data()[0];
    if (mHasDifference[byte]) {
        name = mDifferences[byte];
        return true;
    }
    return BaseGlyphName(byte, name);
}

// The code stays empty when the name is not found. With WinAnsiEncoding and code 65 renamed to
// Alpha, Alpha gives 65, while A gives nothing unless another difference carries that name.
void GFEncodingSimple::OwnGlyphNameToCode(const GBuffer& name, GShortString& code) {
    code.Clear();
    if (mDifferenceCount > 0) {
        if (!mDifferenceCodesBuilt)
            BuildDifferenceCodes();
        if (const uint8_t* byte = mDifferenceCodes.Find(name)) {
            code = ByteCode(*byte);
            return;
        }
    }
    if (mBaseEncoding.IsNull())
        return;
    GShortString base;
    mBaseEncoding->GlyphNameToCode(name, base);
    // A code that the differences rename no longer stands for the base encoding's name.
    if (base.Length() == 1 && !mHasDifference[base.Data()[0]])
        code = base;
}

bool GFEncodingSimple::OwnCodeToUnicode(const GShortString& code, GBuffer& text) {
    GBuffer name;
    // The glyph name is tried first through the glyph list. The font's own Unicode value for the
    // glyph is asked only when the name leads nowhere.
    if (CodeToGlyphName(code, name)) {
        GShortString value;
        GlyphList().GlyphNameToCode(name, value);
        if (!value.IsEmpty()) {
            value.ToUnicodeBuffer(text);
            return true;
        }
    }
    int32_t glyph = -1;
    if (!HasFont() || !CodeToGlyphIndex(code, glyph) || glyph < 0 ||
        glyph >= Font().GetGlyphCount())
        return false;
    GShortString value;
    if (!Font().GetGlyphUnicode(glyph, mGlyphLookupMode, value) || value.IsEmpty())
        return false;
    value.ToUnicodeBuffer(text);
    return true;
}

// Appends to bytes and does not clear them. Failed lookups are remembered as well, so a unit that
// the encoding lacks is searched for once until the answers are emptied.
bool GFEncodingSimple::OwnUnicodeToCode(uint16_t unit, GBuffer& bytes) {
    CheckLookups();
    if (const UnitAnswer* known = mUnitAnswers.Find(int32_t(unit))) {
        if (known->found)
            bytes += known->bytes;
        return known->found;
    }
    UnitAnswer answer;
    answer.found = LookUpUnit(unit, answer.bytes);
    // The lookup may have emptied the answers (a ToUnicode CMap tested on first use).
    CheckLookups();
    mUnitAnswers.Set(int32_t(unit), answer);
    if (answer.found)
        bytes += answer.bytes;
    return answer.found;
}

bool GFEncodingSimple::LookUpUnit(uint16_t unit, GBuffer& bytes) {
    GTable<GBuffer> names;
    GlyphList().CodeToGlyphNames(GShortString(int(unit)), names);
    // A unit can have several glyph names; the first one that this encoding has a code for wins.
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GShortString code;
        GlyphNameToCode(names[i], code);
        if (!code.IsEmpty()) {
            AppendCode(code, bytes);
            return true;
        }
    }
    return false;
}

// Takes each byte through its glyph name first, then through the general conversion, then to the
// substitute code. It gives up only when all three fail.
GEncodingResult GFEncodingSimple::ConvertFromSameKind(const GBuffer& bytes, GFEncoding* source,
                                                      GBuffer& out) {
    out = GBuffer();
    // The cast is unchecked, so the caller must pass a source that is a GFEncodingSimple.
    auto* simple = static_cast<GFEncodingSimple*>(source);
    GShortString substitute;
    const bool hasSubstitute = GetSubstituteCode(substitute);
    const bool shared = ShareFontWith(*simple);
    GEncodingResult result = kEncodingOk;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.Data());
    GBuffer name;
    GBuffer single;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const GShortString code(data[i]);
        bool named;
        if (shared) {
            // Over the same font program the names alone decide; the ToUnicode route would only
            // add guesses.
            if (!simple->OwnCodeToGlyphName(code, name))
                name = GBuffer(".notdef");
            named = true;
        } else {
            named = simple->CodeToGlyphName(code, name);
        }
        if (named) {
            GShortString target;
            if (shared)
                OwnGlyphNameToCode(name, target);
            else
                GlyphNameToCode(name, target);
            if (target.Length() == 1) {
                out += target;
                continue;
            }
        }
        // Converting one byte at a time keeps a failure to that byte, so the rest of the string
        // can still be converted.
        const GBuffer oneByte(data + i, 1);
        if (ConvertGeneral(oneByte, source, single) == kEncodingOk) {
            out += single;
        } else if (hasSubstitute && substitute.Length() == 1) {
            out += substitute;
            result = kEncodingUnmapped;
        } else {
            // Without a usable substitute the whole conversion fails, and out holds just the bytes
            // done so far.
            return kEncodingFailed;
        }
    }
    return result;
}

// Prefers the code of the question mark and falls back to .notdef. The state is -1 while not
// asked, 0 for none and 1 for found, so a missing substitute is remembered too.
bool GFEncodingSimple::GetSubstituteCode(GShortString& code) {
    CheckLookups();
    if (mSubstituteState < 0) {
        GShortString found;
        GlyphNameToCode(GBuffer("question"), found);
        if (found.IsEmpty())
            GlyphNameToCode(GBuffer(".notdef"), found);
        // Checked again before storing: if the lookups above moved the stamp, the next check would
        // wipe the new answer.
        CheckLookups();
        mSubstituteAnswer = found;
        mSubstituteState = found.IsEmpty() ? 0 : 1;
    }
    code = mSubstituteAnswer;
    return mSubstituteState != 0;
}

void GFEncodingSimple::GlyphNameToCode(const GBuffer& name, GShortString& code) {
    CheckLookups();
    if (const GShortString* known = mNameAnswers.Find(name)) {
        code = *known;
        return;
    }
    GFEncoding::GlyphNameToCode(name, code);
    CheckLookups();
    // A name without a code is stored as an empty code, which spares a second search for it.
    mNameAnswers.Set(name, code);
}

// Runs before a cached answer is read, and again before one is stored.
void GFEncodingSimple::CheckLookups() {
    if (mLookupStamp != GetChangeStamp() || mLookupGeneration != GFFontUseRegistry::Generation())
        EmptyLookups();
}

void GFEncodingSimple::EmptyLookups() {
    mNameAnswers = GDict<GBuffer, GShortString>();
    mUnitAnswers = GDict<int32_t, UnitAnswer>();
    mSubstituteAnswer = GShortString();
    mSubstituteState = -1;
    mLookupStamp = GetChangeStamp();
    mLookupGeneration = GFFontUseRegistry::Generation();
}

GFGlyph GFEncodingSimple::GetGlyphByCode(int32_t code) {
    // Masked in the same way as ByteCode, so the cache entry and the code that is looked up belong
    // together.
    GFGlyph& entry = mGlyphCache[code & 0xFF];
    if (entry.IsEmpty())
        entry = GetGlyph(ByteCode(code));
    return entry;
}

bool GFEncodingSimple::TryGetGlyphByCode(int32_t code, GFGlyph& glyph) {
    GFGlyph& entry = mGlyphCache[code & 0xFF];
    if (entry.IsEmpty()) {
        GFGlyph found;
        const bool loaded = TryGetGlyph(ByteCode(code), found);
        // The result is kept even if loading failed; a glyph that is not empty then answers later
        // calls through IsLoaded.
        entry = found;
        glyph = found;
        return loaded;
    }
    glyph = entry;
    return glyph.IsLoaded();
}

GFGlyph GFEncodingSimple::GetGlyphByName(const GBuffer& name) {
    GFGlyph glyph;
    if (!TryGetGlyphByName(name, glyph))
        throw GFException(GFException::kGlyphNotFound);
    return glyph;
}

// Goes from name to code to glyph index, so it finds only glyphs that this encoding has a code
// for, not every glyph of the font.
bool GFEncodingSimple::TryGetGlyphByName(const GBuffer& name, GFGlyph& glyph) {
    GShortString code;
    GlyphNameToCode(name, code);
    int32_t index = -1;
    if (code.IsEmpty() || !HasFont() || !CodeToGlyphIndex(code, index) || index < 0 ||
        index >= Font().GetGlyphCount())
        return false;
    Font().GetGlyph(glyph, index);
    return glyph.IsLoaded();
}

bool GFEncodingSimple::GlyphNameToByte(const GBuffer& name, uint8_t& byte) {
    GShortString code;
    GlyphNameToCode(name, code);
    if (code.Length() != 1)
        return false;
    byte = code.Data()[0];
    return true;
}

bool GFEncodingSimple::CodeToGlyphNameByInt(int32_t code, GBuffer& name) {
    return CodeToGlyphName(ByteCode(code), name);
}

void GFEncodingSimple::SetDifference(uint8_t code, const GBuffer& name) {
    // Renaming a code that already has a difference must not raise the count, which tells
    // OwnGlyphNameToCode whether there are differences to search.
    if (!mHasDifference[code])
        ++mDifferenceCount;
    mHasDifference[code] = true;
    mDifferences[code] = name;
    EmptyCaches();
}

// Empties the caches once for the whole list. If a code occurs twice, the later name wins and the
// code is counted once.
void GFEncodingSimple::SetDifferences(const std::vector<std::pair<uint8_t, GBuffer>>& entries) {
    if (entries.empty())
        return;
    for (const std::pair<uint8_t, GBuffer>& entry : entries) {
        if (!mHasDifference[entry.first])
            ++mDifferenceCount;
        mHasDifference[entry.first] = true;
        mDifferences[entry.first] = entry.second;
    }
    EmptyCaches();
}

void GFEncodingSimple::RemoveDifference(uint8_t code) {
    if (!mHasDifference[code])
        return;
    mHasDifference[code] = false;
    mDifferences[code] = GBuffer();
    --mDifferenceCount;
    EmptyCaches();
}

// The pointer leads to the stored name itself, so a later change to this code shows through it.
const GBuffer* GFEncodingSimple::FindDifference(uint8_t code) const {
    return mHasDifference[code] ? &mDifferences[code] : nullptr;
}

// An unknown name is kept as given, but no base encoding stands behind it.
void GFEncodingSimple::SetBaseEncodingName(const GBuffer& name) {
    mBaseEncodingName = name;
    ResolveBaseEncoding();
    EmptyCaches();
}

// While an encoding is set here, ToUnicode also bypasses the cached texts.
void GFEncodingSimple::SetGlyphEncoding(GFEncodingSimple* encoding) {
    mGlyphEncoding = encoding;
    EmptyCaches();
}

void GFEncodingSimple::SetGlyphLookupMode(int32_t mode) {
    // Setting the same mode again keeps the caches.
    if (mode == mGlyphLookupMode)
        return;
    mGlyphLookupMode = mode;
    EmptyCaches();
}

bool GFEncodingSimple::GetDeclaredGlyphName(const GShortString& code, GBuffer& name) {
    if (!mGlyphEncoding.IsNull())
        return mGlyphEncoding->GetDeclaredGlyphName(code, name);
    name = GBuffer();
    if (code.Length() != 1)
        return false;
    const uint8_t byte = code.Data()[0];
    if (mHasDifference[byte]) {
        name = mDifferences[byte];
        return true;
    }
    // Names of a built-in encoding come from the font and are not declared by this encoding, so
    // they are held back.
    return !IsBuiltIn() && BaseGlyphName(byte, name);
}

// Runs downwards so that the lowest code of a repeated name stays: if 65 and 97 are both named A,
// the answer is 65.
void GFEncodingSimple::BuildDifferenceCodes() {
    GDict<GBuffer, uint8_t> codes;
    for (int32_t byte = 255; byte >= 0; --byte) {
        if (mHasDifference[byte])
            codes.Set(mDifferences[byte], static_cast<uint8_t>(byte));
    }
    mDifferenceCodes = std::move(codes);
    mDifferenceCodesBuilt = true;
}

// Drops everything derived from the differences, the base encoding, the font or the lookup mode. A
// setter that changes one of these has to call it, or old answers would live on.
void GFEncodingSimple::EmptyCaches() {
    EmptyLookups();
    mDifferenceCodes = GDict<GBuffer, uint8_t>();
    mDifferenceCodesBuilt = false;
    mTextStates.fill(0);
    mGlyphToCode = GDict<int32_t, uint8_t>();
    mGlyphToCodeBuilt = false;
    // A differences array empties the caches once per entry: only the glyphs held are let go.
    for (GFGlyph& glyph : mGlyphCache)
        if (!glyph.IsEmpty())
            glyph = GFGlyph();
}

void GFEncodingSimple::ResolveBaseEncoding() {
    mBuiltInCodes.RemoveAll();
    mBaseEncoding = nullptr;
    try {
        if (IsBuiltIn())
            BuildBuiltInEncoding();
        else
            mBaseEncoding = FixedBaseEncoding(mBaseEncodingName);
    } catch (const GException&) {
        // A font that cannot be read leaves the encoding without base names instead of making the
        // setter fail.
        mBaseEncoding = nullptr;
    }
}

void GFEncodingSimple::BuildBuiltInEncoding() {
    // Nothing can be read yet; SetFont resolves the encoding again once there is a font.
    if (!HasFont())
        return;
    if (!Font().GetBuiltInEncoding(mBuiltInCodes)) {
        // Entries left by a failed read are dropped, so that CodeToGlyphIndex finds no codes.
        mBuiltInCodes.RemoveAll();
        return;
    }
    GSharedObject<GSimpleEncoding> table(new GSimpleEncoding(GBuffer("SimpleEncoding")));
    const int32_t glyphCount = Font().GetGlyphCount();
    auto enter = [&](int32_t code) {
        if (code >= mBuiltInCodes.GetCount())
            return;
        const int32_t glyph = mBuiltInCodes[code];
        if (glyph < 0 || glyph >= glyphCount)
            return;
        GBuffer name;
        if (!Font().GetGlyphName(glyph, mGlyphLookupMode, name))
            name = GBuffer();
        GShortString unicode;
        if (!Font().GetGlyphUnicode(glyph, mGlyphLookupMode, unicode))
            unicode.Clear();
        // A code whose glyph has neither a name nor a Unicode value is left out of the table,
        // though it still reaches its glyph through mBuiltInCodes.
        if (!name.IsEmpty() || !unicode.IsEmpty())
            table->SetCode(static_cast<uint8_t>(code), name, unicode, false);
    };
    // Printable codes first: the table keeps the first code of a name for lookups by name.
    for (int32_t code = 32; code < 256; ++code)
        enter(code);
    for (int32_t code = 0; code < 32; ++code)
        enter(code);
    // Set only once the table is full, so an exception on the way leaves no half-filled base
    // encoding.
    mBaseEncoding = table.Get();
}
