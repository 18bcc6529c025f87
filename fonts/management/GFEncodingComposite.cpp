/*
 * Maps the codes of a composite PDF font to glyphs and Unicode by way of CIDs. The CMap cuts a
 * string into codes and gives each a CID; an explicit map, the font's charset or the character
 * behind the CID then leads to a glyph. The way back retraces these steps and accepts a code only
 * if it returns to the same glyph. Bulk conversion to Unicode has a fast path with two lazy
 * caches, code lengths by CMap and units by CID, which have to be dropped when the CMap they were
 * read from is replaced. A walk over the CIDs feeds processor objects and fills new CID-to-glyph
 * tables.
 */
#include "fonts/management/GFEncodingComposite.h"

#include "core/encodings/GUnicodeEncoding.h"
#include "core/text/GString.h"
#include "core/text/GUtf16Units.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/formats/GFFontCFFImp.h"
#include "fonts/management/GFCMapUnicodeImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontOTFCFF.h"
#include "fonts/management/GFFontTrueType.h"
#include "fonts/management/GFKinds.h"

#include <cstring>

namespace {

// UsesEmptyFallbackCMap and HasEmptyFallbackSystemInfo compare with these strings to recognise an
// encoding that still has what the constructor gave it.
constexpr const char* kFallbackCMapName = "OsvFB-Empty-H";
constexpr const char* kFallbackRegistry = "Ostrivo";
constexpr const char* kFallbackOrdering = "EmptyFallback";
// CIDs run from 0 to 65535. The number also sizes the unit cache and bounds the walks over CIDs.
constexpr int32_t kCIDCount = 65536;

// A CID as the two-byte code of a CID-keyed CMap; false for one no such code can hold.
bool CIDCode(int32_t cid, GShortString& code) {
    if (cid < 0 || cid >= kCIDCount)
        return false;
    // The length is fixed at 2, so CID 5 becomes the bytes 00 05 and not a single 05.
    code.SetValue(static_cast<unsigned>(cid), 2);
    return true;
}

GBuffer CodeBytes(const GShortString& code) {
    GBuffer bytes;
    bytes += code;
    return bytes;
}

} // namespace

GFEncodingComposite::CIDGIDProcessor::~CIDGIDProcessor() = default;

void GFEncodingComposite::CIDToGIDCreator::Process(int32_t cid, int32_t glyph) {
    // An entry needs bytes 2 * cid and 2 * cid + 1. In a table of 4 bytes CID 1 ends at byte 3 and
    // fits, while CID 2 is ignored. The 64-bit product keeps a large CID from overflowing the
    // test.
    if (cid < 0 || 2 * int64_t(cid) + 1 >= mTable.Length())
        return;
    char* entry = mTable.WritableCStr() + 2 * cid;
    // High byte first, the order of a PDF CIDToGIDMap stream, whatever the machine's own order is:
    // glyph 0x0123 is stored as 01 23.
    entry[0] = static_cast<char>((glyph >> 8) & 0xFF);
    entry[1] = static_cast<char>(glyph & 0xFF);
}

// One empty CMap serves every new encoding: a code-to-CID CMap holds direct tables of all
// two-byte codes, and nothing ever changes the fallback (the encoding hands its CMap out to no
// one).
static const GFCMapCID& EmptyFallbackCMap() {
    static const GFCMapCID fallback = [] {
        auto* empty = new GFCMapCIDImp(GString(kFallbackCMapName));
        empty->SetRegistry(GBuffer(kFallbackRegistry));
        empty->SetOrdering(GBuffer(kFallbackOrdering));
        empty->SetSupplement(0);
        GFCMapCID handle;
        handle.SetImp(empty);
        return handle;
    }();
    return fallback;
}

// SplitCodes and CodeToCID follow the CMap without asking whether there is one, so a new encoding
// starts with the fallback rather than an empty handle.
GFEncodingComposite::GFEncodingComposite()
    : mCMap(EmptyFallbackCMap()), mRegistry(kFallbackRegistry), mOrdering(kFallbackOrdering),
      mSupplement(0) {}

// The CID-to-glyph map has a single owner and is therefore duplicated. The caches of code lengths
// and units are left out, and the copy fills its own.
GFEncodingComposite::GFEncodingComposite(const GFEncodingComposite& other)
    : GFEncoding(other), mCMap(other.mCMap), mRegistry(other.mRegistry), mOrdering(other.mOrdering),
      mSupplement(other.mSupplement),
      mCIDToGID(other.mCIDToGID ? std::make_unique<GFCIDToGIDMap>(*other.mCIDToGID) : nullptr),
      mCIDToUnicode(other.mCIDToUnicode), mUnicodeToCID(other.mUnicodeToCID) {}

GFEncodingComposite::~GFEncodingComposite() = default;

const GBuffer& GFEncodingComposite::GetName() const {
    static const GBuffer name("GFEncodingComposite");
    return name;
}

bool GFEncodingComposite::HasName(const GBuffer& name) const {
    return name == GetName() || GFEncoding::HasName(name);
}

int GFEncodingComposite::TextLength(const void* text) const {
    // Codes that are UTF-16 values end at a zero unit, not at the zero high byte of a character.
    if (IsUnicodeBased())
        return GlyphList().TextLength(text);
    return GFEncoding::TextLength(text);
}

GSharedObject<GFEncoding> GFEncodingComposite::Clone() const {
    return GSharedObject<GFEncoding>(new GFEncodingComposite(*this));
}

void GFEncodingComposite::Clear() {
    GFEncoding::Clear();
    mCMap = GFCMapCID();
    mCIDToUnicode = GFCMapUnicode();
    mUnicodeToCID = GFCMapCID();
    mRegistry = GBuffer();
    mOrdering = GBuffer();
    mSupplement = -1;
    mCIDToGID.reset();
    mSpaceOf = nullptr;
    ForgetCIDTexts();
}

// Clearing alone would keep the 128 KiB that 65536 two-byte units take. An empty vector is also
// the sign by which the readers know that the cache must be set up again.
void GFEncodingComposite::ForgetCIDTexts() {
    mCIDUnits.clear();
    mCIDUnits.shrink_to_fit();
}

// Gives the length of the code that starts at bytes[0], or 0 if none does. Each lead byte is
// examined once per CMap and its kind kept: 0 not examined, 1 a code by itself, 2 the start of
// two-byte codes, 3 the start of none. At least one byte must be left, and the CMap must have no
// codes longer than two bytes; ToUnicode sees to both.
int32_t GFEncodingComposite::CodeLengthAt(const GFCMapCIDImp& cmap, const unsigned char* bytes,
                                          int32_t left) {
    if (mSpaceOf != &cmap) {
        mSpaceOf = &cmap;
        mLeadKinds.assign(256, 0);
        mTrailBits.assign(256 * 4, 0);
    }
    const unsigned char lead = bytes[0];
    if (mLeadKinds[lead] == 0) {
        GShortString code(lead);
        // The one-byte reading is tried first, so a lead byte that is a code by itself is never
        // joined with the next byte.
        if (cmap.InCodeSpace(code)) {
            mLeadKinds[lead] = 1;
        } else {
            bool any = false;
            for (int32_t trail = 0; trail < 256; ++trail) {
                code.SetValue((unsigned(lead) << 8) | unsigned(trail), 2);
                if (cmap.InCodeSpace(code)) {
                    // The 256 trail bytes of a lead take four words of 64 bits. Trail 0x41 is 65,
                    // which is word 1, bit 1 of that lead's group.
                    mTrailBits[lead * 4 + trail / 64] |= uint64_t(1) << (trail % 64);
                    any = true;
                }
            }
            mLeadKinds[lead] = any ? 2 : 3;
        }
    }
    if (mLeadKinds[lead] == 1)
        return 1;
    // A lead byte that needs a trail but is the last byte of the string makes no code.
    if (mLeadKinds[lead] == 3 || left < 2)
        return 0;
    const unsigned char trail = bytes[1];
    return (mTrailBits[lead * 4 + trail / 64] >> (trail % 64)) & 1 ? 2 : 0;
}

bool GFEncodingComposite::AppendCodeText(const GShortString& code, GBuffer& out) {
    // The CID-to-Unicode CMap of a collection gives nearly every CID one unit: those answers are
    // kept by CID. Everything else takes the general way.
    if (!mCIDToUnicode.IsEmpty() && !IsUnicodeBased()) {
        int32_t cid = -1;
        if (!CodeToCID(code, cid))
            return false;
        if (cid >= 0 && cid < kCIDCount) {
            if (mCIDUnits.empty())
                mCIDUnits.assign(kCIDCount, 0);
            uint16_t& unit = mCIDUnits[cid];
            // In the cache 0 means not asked yet and 0xFFFF means asked without getting a single
            // unit. If the CMap itself answers with one of these two values, the CID is marked
            // 0xFFFF and takes the general way.
            if (unit == 0) {
                GShortString cidCode;
                GBuffer text;
                // Cannot fail here, as the CID was checked against the range above.
                CIDCode(cid, cidCode);
                // Set before the lookup, so that a failure leaves the CID marked and later codes
                // do not ask the CMap again.
                unit = 0xFFFF;
                if (static_cast<GFCMapUnicodeImp*>(mCIDToUnicode.GetImp())
                        ->CodeToUnicodeText(cidCode, text) &&
                    text.Length() == 2) {
                    const uint16_t value = static_cast<uint16_t>(GUnitAt(text.Data(), 0));
                    if (value != 0 && value != 0xFFFF)
                        unit = value;
                }
            }
            if (unit != 0xFFFF) {
                out.AppendUInt16(unit);
                return true;
            }
        }
    }
    GBuffer text;
    // CIDs marked 0xFFFF arrive here too: their text may be longer than one unit, or come from the
    // font's glyph instead of the CMap.
    if (!OwnCodeToUnicode(code, text))
        return false;
    out += text;
    return true;
}

GEncodingResult GFEncodingComposite::ToUnicode(const GBuffer& bytes, GEncoding* unicode,
                                               GBuffer& out) {
    // A usable ToUnicode CMap goes before everything the CIDs can tell, and the base conversion
    // keeps that order.
    if (mCMap.IsEmpty() || IsToUnicodeUsable(false))
        return GFEncoding::ToUnicode(bytes, unicode, out);
    const GFCMapCIDImp& cmap = *CMapImp();
    // CodeLengthAt and the two direct tables cover codes of one and two bytes only.
    if (cmap.MaxCodeLength() > 2)
        return GFEncoding::ToUnicode(bytes, unicode, out);
    // Codes whose own mapping gives a CID of one known unit are written straight into the
    // output; every other code takes AppendCodeText's way.
    const bool viaCIDs = !mCIDToUnicode.IsEmpty() && !cmap.IsUnicodeCoded();
    // The loop reads the cache by index, possibly before AppendCodeText has had occasion to set it
    // up.
    if (viaCIDs && mCIDUnits.empty())
        mCIDUnits.assign(kCIDCount, 0);
    const int32_t* oneByte = cmap.GetOneByteTable();
    const int32_t* twoByte = cmap.GetTwoByteTable();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.Data());
    const int32_t total = bytes.Length();
    if (!out.IsOwned())
        out = GBuffer();
    // Enough for the direct writes: a code gives one unit of two bytes and takes at least one byte
    // of input. Ten input bytes get 20 bytes of room, of which five two-byte codes use 10.
    out.SetLength(2 * total);
    char* target = out.WritableCStr();
    int32_t written = 0;
    GEncodingResult result = kEncodingOk;
    GShortString code;
    for (int32_t position = 0; position < total;) {
        const int32_t length = CodeLengthAt(cmap, data + position, total - position);
        if (length == 0) {
            // What was converted before the break is dropped as well, as in the base conversion.
            out = GBuffer();
            return kEncodingFailed;
        }
        if (viaCIDs) {
            // The code bytes are the table index: 12 34 reads entry 0x1234 of the two-byte table.
            const int32_t cid = length == 1 ? oneByte[data[position]]
                                            : twoByte[(data[position] << 8) | data[position + 1]];
            // A value outside the CID range, a CID not asked yet and one without a single unit all
            // fall through. AppendCodeText then fills the cache, so the next occurrence of the CID
            // can be written here.
            if (cid >= 0 && cid < kCIDCount && mCIDUnits[cid] != 0 && mCIDUnits[cid] != 0xFFFF) {
                const uint16_t unit = mCIDUnits[cid];
                std::memcpy(target + written, &unit, 2);
                written += 2;
                position += length;
                continue;
            }
        }
        code.Assign(data + position, length);
        position += length;
        // Cut back to the text written so far, because AppendCodeText appends at the end of the
        // buffer and not at target.
        out.SetLength(written);
        if (!AppendCodeText(code, out)) {
            uint16_t unit;
            out.AppendUInt16(GetSubstituteChar(unit));
            result = kEncodingUnmapped;
        }
        written = out.Length();
        // Restores two bytes of room for each input byte left, however long the appended text was:
        // with 6 bytes written and 3 to read, the length becomes 12. The pointer is fetched again
        // because the buffer may have moved.
        out.SetLength(written + 2 * (total - position));
        target = out.WritableCStr();
    }
    out.SetLength(written);
    return result;
}

GFCMapCIDImp* GFEncodingComposite::CMapImp() const {
    return static_cast<GFCMapCIDImp*>(mCMap.GetImp());
}

bool GFEncodingComposite::IsUnicodeBased() const {
    return !mCMap.IsEmpty() && CMapImp()->IsUnicodeCoded();
}

// In this collection a CID does not name a character. It is taken as a glyph index unless a usable
// ToUnicode CMap leads elsewhere.
bool GFEncodingComposite::IsAdobeIdentity() const {
    return mRegistry == GBuffer("Adobe") && mOrdering == GBuffer("Identity");
}

bool GFEncodingComposite::IsTrueTypeFont() const {
    return HasFont() && Font().GetParsedStreamImp()->IsKindOf(GFKinds::FontTrueType());
}

bool GFEncodingComposite::IsOpenTypeCIDKeyedFont() const {
    if (!HasFont())
        return false;
    const GFParsedStreamImp* imp = Font().GetParsedStreamImp();
    return imp->IsKindOf(GFKinds::FontOTFCFF()) &&
           static_cast<const GFFontCFFImp*>(imp)->IsCIDKeyed();
}

bool GFEncodingComposite::IsCFFOrType1Font() const {
    if (!HasFont())
        return false;
    const GFParsedStreamImp* imp = Font().GetParsedStreamImp();
    return imp->IsKindOf(GFKinds::FontCFF()) || imp->IsKindOf(GFKinds::FontType1());
}

// Horizontal writing and fonts other than TrueType give the glyph back unchanged, so callers need
// not test for either.
int32_t GFEncodingComposite::VerticalVariant(int32_t glyph) const {
    if (GetWritingMode() == 0 || !IsTrueTypeFont())
        return glyph;
    return GFFontTrueType(Font()).GetVerticalGlyph(glyph, 1);
}

// Absence is -1 and not 0, so that callers can tell it from glyph 0.
int32_t GFEncodingComposite::FontGlyphOfText(const GBuffer& text) const {
    GShortString unicode;
    unicode.AssignUnicode(text);
    int32_t glyph = -1;
    if (!Font().FindGlyphForUnicode(unicode, 0, glyph))
        return -1;
    return glyph;
}

bool GFEncodingComposite::SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const {
    return CMapImp()->SplitCodes(bytes, codes);
}

void GFEncodingComposite::GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const {
    ranges.RemoveAll();
    CMapImp()->GetCodeSpaceRanges(ranges);
}

// No CMap means horizontal writing, and any nonzero mode is reported as 1.
int32_t GFEncodingComposite::GetWritingMode() const {
    return !mCMap.IsEmpty() && CMapImp()->GetWritingMode() != 0 ? 1 : 0;
}

bool GFEncodingComposite::CodeToCID(const GShortString& code, int32_t& cid) const {
    return CMapImp()->GetCID(code, cid);
}

bool GFEncodingComposite::CIDToCode(int32_t cid, GShortString& code) const {
    return CMapImp()->GetCode(cid, code);
}

// A CID without a code leaves the text untouched; a code without a meaning returns false with the
// substitute in it, as CodeToUnicode does.
bool GFEncodingComposite::CIDToUnicode(int32_t cid, GBuffer& text) {
    GShortString code;
    return CIDToCode(cid, code) && CodeToUnicode(code, text);
}

// Starts from the CID as glyph index and leaves it only if a usable ToUnicode CMap names a
// character the font has. CID 40 whose code reads as A gives the font's glyph for A; if a step
// fails, the answer is 40, with no vertical form applied.
int32_t GFEncodingComposite::IdentityGlyph(int32_t cid, bool vertical) {
    GShortString code;
    GBuffer text;
    if (!IsToUnicodeUsable(false) || !CIDToCode(cid, code) || !ToUnicodeText(code, text))
        return cid;
    const int32_t glyph = FontGlyphOfText(text);
    if (glyph < 0)
        return cid;
    return vertical ? VerticalVariant(glyph) : glyph;
}

bool GFEncodingComposite::CollectionGlyph(int32_t cid, bool vertical, int32_t& glyph) {
    if (IsUnicodeBased()) {
        GTable<GShortString> codes;
        // The codes of such a CMap are characters themselves. Several may select one CID, and the
        // first that the font has a glyph for wins.
        CMapImp()->GetCodes(cid, codes);
        for (int32_t i = 0; i < codes.GetCount(); ++i) {
            int32_t found = -1;
            if (Font().FindGlyphForUnicode(codes[i], 0, found) && found >= 0) {
                glyph = vertical ? VerticalVariant(found) : found;
                return true;
            }
        }
        return false;
    }
    GShortString cidCode;
    GBuffer text;
    if (mCIDToUnicode.IsEmpty() || !CIDCode(cid, cidCode) ||
        !static_cast<GFCMapUnicodeImp*>(mCIDToUnicode.GetImp())->CodeToUnicodeText(cidCode, text))
        return false;
    const int32_t found = FontGlyphOfText(text);
    if (found < 0)
        return false;
    glyph = vertical ? VerticalVariant(found) : found;
    return true;
}

// The order of the branches matters: an explicit map overrides whatever the font says, and
// CID-keyed OpenType fonts are picked out before the CFF branch, which takes the CID itself as the
// glyph index.
bool GFEncodingComposite::CIDToGlyphIndex(int32_t cid, int32_t& glyph) {
    if (!HasFont())
        return false;
    int32_t candidate = -1;
    if (mCIDToGID) {
        if (!mCIDToGID->CIDToGlyph(cid, candidate))
            return false;
    } else if (IsOpenTypeCIDKeyedFont()) {
        // An OpenType font's glyph indices are not its CIDs: its CFF charset maps them.
        if (!GFFontOTFCFF(Font()).CIDToGlyphIndex(cid, candidate))
            return false;
    } else if (IsCFFOrType1Font()) {
        candidate = cid;
    } else if (!IsTrueTypeFont()) {
        return false;
    } else if (IsAdobeIdentity()) {
        // Vertical forms can be asked for without a test, since VerticalVariant checks the writing
        // mode itself. Only WalkCIDToGID passes false, to save the lookups.
        candidate = IdentityGlyph(cid, true);
    } else if (!CollectionGlyph(cid, true, candidate)) {
        return false;
    }
    if (candidate < 0 || candidate >= Font().GetGlyphCount())
        return false;
    // Being in range is not enough; the glyph must also load. The caller's variable is written
    // only after that, so it keeps its value on false.
    GFGlyph loaded;
    Font().GetGlyph(loaded, candidate);
    if (!loaded.IsLoaded())
        return false;
    glyph = candidate;
    return true;
}

bool GFEncodingComposite::CodeToGlyphIndex(const GShortString& code, int32_t& glyph) {
    int32_t cid = -1;
    return CodeToCID(code, cid) && CIDToGlyphIndex(cid, glyph);
}

bool GFEncodingComposite::GlyphIndexToCID(int32_t glyph, int32_t& cid) {
    if (!HasFont())
        return false;
    if (mCIDToGID)
        return mCIDToGID->GlyphToCID(glyph, cid);
    if (IsOpenTypeCIDKeyedFont())
        return GFFontOTFCFF(Font()).GlyphIndexToCID(glyph, cid);
    if (IsCFFOrType1Font()) {
        cid = glyph;
        return true;
    }
    if (!IsTrueTypeFont() || glyph < 0 || glyph >= Font().GetGlyphCount())
        return false;
    GShortString unicode;
    GBuffer bytes;
    GTable<int32_t> cids;
    // Without a map a TrueType glyph is traced through its character: glyph to unit, unit to code,
    // code to CID. A glyph with no single unit, a character that only gets the substitute, or a
    // code that does not give exactly one CID ends the search.
    if (!Font().GetGlyphUnicode(glyph, 0, unicode) || unicode.Length() != 2 ||
        !UnicodeToCode(static_cast<uint16_t>(unicode.Value16()), bytes) ||
        !CMapImp()->GetCIDs(bytes, cids) || cids.GetCount() != 1)
        return false;
    cid = cids[0];
    return true;
}

bool GFEncodingComposite::GlyphIndexToCode(int32_t glyph, GShortString& code) {
    int32_t cid = -1;
    // Several glyphs can share a character, and the code found may then show a different one than
    // was asked for; the trip back rejects it. The code may have been overwritten even when the
    // answer is false.
    int32_t back = -1;
    return GlyphIndexToCID(glyph, cid) && CIDToCode(cid, code) && CodeToGlyphIndex(code, back) &&
           back == glyph;
}

int32_t GFEncodingComposite::GetCodeStatus(const GShortString& code) {
    if (!HasFont())
        return kGlyphUnknown;
    int32_t glyph = -1;
    // Present means that the glyph also loads, as CodeToGlyphIndex tries it. The answer
    // kGlyphMissing is what lets UnicodeToCode turn to a ToUnicode CMap that was judged unusable.
    return CodeToGlyphIndex(code, glyph) ? kGlyphPresent : kGlyphMissing;
}

bool GFEncodingComposite::OwnCodeToUnicode(const GShortString& code, GBuffer& text) {
    int32_t cid = -1;
    if (!CodeToCID(code, cid))
        return false;
    // The CID served only to show that the CMap maps the code; the text is the code itself.
    if (IsUnicodeBased()) {
        code.ToUnicodeBuffer(text);
        return true;
    }
    GShortString cidCode;
    if (!mCIDToUnicode.IsEmpty() && CIDCode(cid, cidCode) &&
        static_cast<GFCMapUnicodeImp*>(mCIDToUnicode.GetImp())->CodeToUnicodeText(cidCode, text))
        return true;
    // Last resort: the character that the font program itself gives for the glyph.
    int32_t glyph = -1;
    GShortString unicode;
    if (!CIDToGlyphIndex(cid, glyph) || !Font().GetGlyphUnicode(glyph, 0, unicode) ||
        unicode.IsEmpty())
        return false;
    unicode.ToUnicodeBuffer(text);
    return true;
}

bool GFEncodingComposite::OwnUnicodeToCode(uint16_t unit, GBuffer& bytes) {
    // The unit as a two-byte code: U+0041 becomes 00 41.
    const GShortString value(static_cast<unsigned>(unit), 2);
    int32_t cid = -1;
    if (IsUnicodeBased() && CMapImp()->GetCID(value, cid)) {
        // Bytes are appended here and below, so the caller has to pass an empty buffer, as
        // UnicodeToCode does.
        bytes += value;
        return true;
    }
    GShortString code;
    if (!mUnicodeToCID.IsEmpty() &&
        static_cast<GFCMapCIDImp*>(mUnicodeToCID.GetImp())->GetCID(value, cid) &&
        CIDToCode(cid, code)) {
        bytes += code;
        return true;
    }
    if (!HasFont())
        return false;
    int32_t glyph = -1;
    if (!Font().FindGlyphForUnicode(value, 0, glyph) || glyph < 0)
        return false;
    // The vertical form is taken before the CID is looked up, because the CID has to select the
    // glyph that will be shown.
    glyph = VerticalVariant(glyph);
    if (mCIDToGID) {
        if (!mCIDToGID->GlyphToCID(glyph, cid))
            return false;
    } else if (IsTrueTypeFont()) {
        if (IsAdobeIdentity()) {
            // The counterpart of IdentityGlyph, which takes the CID as the glyph index.
            cid = glyph;
        } else {
            // The glyph may belong to another character than the unit asked for, after a vertical
            // replacement or when characters share a glyph. The collection may have a CID for that
            // character although it had no usable one for the unit.
            GShortString own;
            if (mUnicodeToCID.IsEmpty() || glyph >= Font().GetGlyphCount() ||
                !Font().GetGlyphUnicode(glyph, 0, own) ||
                !static_cast<GFCMapCIDImp*>(mUnicodeToCID.GetImp())->GetCID(own, cid))
                return false;
        }
    } else {
        cid = glyph;
    }
    if (!CIDToCode(cid, code))
        return false;
    bytes += code;
    return true;
}

bool GFEncodingComposite::OwnCodeToGlyphName(const GShortString& code, GBuffer& name) {
    name = GBuffer();
    GBuffer text;
    // The answer has to be checked: on false the text holds the substitute, and an unknown code
    // would be given the name of the question mark.
    if (!CodeToUnicode(code, text) || text.Length() != 2)
        return false;
    return NameOfUnit(static_cast<uint16_t>(GUnitAt(text.Data(), 0)), Font(), name);
}

void GFEncodingComposite::OwnGlyphNameToCode(const GBuffer& name, GShortString& code) {
    code.Clear();
    GShortString value;
    GlyphList().GlyphNameToCode(name, value);
    if (value.Length() != 2)
        return;
    // Only a code found for the character counts: the substitute stands for no glyph name.
    GBuffer bytes;
    if (!UnicodeToCode(static_cast<uint16_t>(value.Value16()), bytes) || !ToSingleCode(bytes, code))
        code.Clear();
}

GEncodingResult GFEncodingComposite::ConvertFromSameKind(const GBuffer& bytes, GFEncoding* source,
                                                         GBuffer& out) {
    auto* composite = static_cast<GFEncodingComposite*>(source);
    // Within one collection a CID means the same character on both sides, so codes can be
    // exchanged by CID. Identity CIDs depend on their own font and are kept out even when registry
    // and ordering agree.
    if (IsAdobeIdentity() || mRegistry != composite->mRegistry || mOrdering != composite->mOrdering)
        return ConvertGeneral(bytes, source, out);
    out = GBuffer();
    // One CMap on both sides gives equal codes equal CIDs, so the bytes can stay as they are.
    if (mCMap == composite->mCMap) {
        out = bytes;
        return kEncodingOk;
    }
    GTable<GShortString> codes;
    if (!composite->SplitCodes(bytes, codes))
        return kEncodingFailed;
    GEncodingResult result = kEncodingOk;
    GBuffer single;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        int32_t cid = -1;
        GShortString code;
        if (composite->CodeToCID(codes[i], cid) && CIDToCode(cid, code)) {
            AppendCode(code, out);
            continue;
        }
        // Only the code that has no counterpart by CID takes the general way, so one gap does not
        // cost the others their exact match. ConvertGeneral empties the buffer single on each
        // call.
        const GEncodingResult one = ConvertGeneral(CodeBytes(codes[i]), source, single);
        if (one == kEncodingOk) {
            out += single;
        } else if (one == kEncodingUnmapped) {
            out += single;
            result = kEncodingUnmapped;
        } else {
            return kEncodingFailed;
        }
    }
    return result;
}

// Looks for a code of the question mark by three routes: the code space itself, the collection's
// Unicode-to-CID CMap, and the ToUnicode CMap read backwards. Code 0 ends the list, so this kind
// always has a substitute.
bool GFEncodingComposite::GetSubstituteCode(GShortString& code) {
    const GShortString question(0x003Fu, 2);
    if (IsUnicodeBased()) {
        code = question;
        return true;
    }
    int32_t cid = -1;
    if (!mUnicodeToCID.IsEmpty() &&
        static_cast<GFCMapCIDImp*>(mUnicodeToCID.GetImp())->GetCID(question, cid) &&
        !mCMap.IsEmpty() && CIDToCode(cid, code))
        return true;
    GBuffer bytes;
    if (!mCMap.IsEmpty() && IsToUnicodeUsable(false) && ToUnicodeReverse(0x003F, bytes) &&
        ToSingleCode(bytes, code))
        return true;
    code = GShortString(0u, 2);
    return true;
}

void GFEncodingComposite::ApplyVerticalVariants(GBuffer& bytes) {
    // Without an explicit map CIDToGlyphIndex applies the vertical form on its own. With one the
    // glyph of each CID is fixed, and a vertical form can only be had by changing to another code.
    if (!mCIDToGID || GetWritingMode() == 0 || !IsTrueTypeFont())
        return;
    GTable<GShortString> codes;
    if (!SplitCodes(bytes, codes))
        return;
    bool changed = false;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        int32_t glyph = -1;
        GShortString vertical;
        if (!CodeToGlyphIndex(codes[i], glyph))
            continue;
        const int32_t variant = VerticalVariant(glyph);
        // If no code reaches the vertical glyph through the map, the horizontal code stays.
        if (variant != glyph && GlyphIndexToCode(variant, vertical)) {
            codes[i] = vertical;
            changed = true;
        }
    }
    if (!changed)
        return;
    // AppendCodes adds to the end, so the old bytes must go first.
    bytes = GBuffer();
    AppendCodes(codes, bytes);
}

GFGlyph GFEncodingComposite::GetGlyphForCID(int32_t cid) {
    GFGlyph glyph;
    if (!TryGetGlyphForCID(cid, glyph))
        throw GFException(GFException::kGlyphNotFound);
    return glyph;
}

bool GFEncodingComposite::TryGetGlyphForCID(int32_t cid, GFGlyph& glyph) {
    if (!HasFont())
        return false;
    int32_t index = 0;
    // A CID that leads to no glyph shows glyph 0 instead, so true does not mean that the CID is
    // mapped.
    if (!CIDToGlyphIndex(cid, index))
        index = 0;
    // Index 0 set by the fallback has not been checked against the font, and a font without glyphs
    // does not even have that one.
    if (Font().GetGlyphCount() <= 0)
        return false;
    Font().GetGlyph(glyph, index);
    return glyph.IsLoaded();
}

void GFEncodingComposite::SetCMap(const GFCMapCID& cmap) {
    mCMap = cmap;
    // The length cache knows its CMap by address alone. Without the reset, a new CMap placed at a
    // freed address would be read with the old one's code lengths. The unit cache can stay, as it
    // goes by CID and not by code.
    mSpaceOf = nullptr;
    // The verdict compared the ToUnicode ranges with the code space of the CMap just replaced.
    InvalidateToUnicode();
}

// Takes ownership. A null map makes CIDToGlyphIndex go by the font again.
void GFEncodingComposite::SetCIDToGIDMap(std::unique_ptr<GFCIDToGIDMap> map) {
    mCIDToGID = std::move(map);
}

void GFEncodingComposite::SetSystemInfo(const GBuffer& registry, const GBuffer& ordering,
                                        int32_t supplement) {
    // The empty handles also drop the CMaps of an earlier collection, which would not fit the new
    // names.
    SetSystemInfo(GFCMapUnicode(), GFCMapCID(), registry, ordering, supplement);
}

void GFEncodingComposite::SetSystemInfo(const GFCMapUnicode& cidToUnicode,
                                        const GFCMapCID& unicodeToCID, const GBuffer& registry,
                                        const GBuffer& ordering, int32_t supplement) {
    mCIDToUnicode = cidToUnicode;
    mUnicodeToCID = unicodeToCID;
    // The cached units were read from the CID-to-Unicode CMap that has just been replaced.
    ForgetCIDTexts();
    mRegistry = registry;
    mOrdering = ordering;
    mSupplement = supplement;
}

// Does nothing if a map exists already or there is no font. With table set, the entries are
// written out even where an identity map would be made otherwise.
void GFEncodingComposite::BuildCIDToGIDMap(bool table) {
    if (mCIDToGID || !HasFont())
        return;
    auto map = std::make_unique<GFCIDToGIDMap>();
    if (!table && IsAdobeIdentity()) {
        map->CreateIdentity();
    } else {
        GBuffer data;
        data.SetLength(GFCIDToGIDMap::kFullTableBytes);
        // The walk passes over CIDs that lead to glyph 0 or to none, so their entries must read 0
        // from the start.
        std::memset(data.WritableCStr(), 0, GFCIDToGIDMap::kFullTableBytes);
        CIDToGIDCreator creator(data);
        WalkCIDToGID(creator);
        map->CreateFromTable(data);
    }
    // Installed only after the walk, because WalkCIDToGID reads an installed map in place of the
    // font.
    mCIDToGID = std::move(map);
}

// Reports pairs in rising order of CID and leaves out glyph 0 and glyphs beyond the font's count.
// What it reads is the explicit map if there is one, else the font.
void GFEncodingComposite::WalkCIDToGID(CIDGIDProcessor& processor) {
    if (!HasFont())
        return;
    const int32_t glyphCount = Font().GetGlyphCount();
    auto walkIdentity = [&] {
        // Starts at 1 because glyph 0 is not reported: a font of 300 glyphs gives the pairs 1 to
        // 299.
        for (int32_t n = 1; n < glyphCount && n < kCIDCount; ++n)
            processor.Process(n, n);
    };
    if (mCIDToGID) {
        if (mCIDToGID->IsIdentity()) {
            walkIdentity();
            return;
        }
        // Two bytes make one entry, and a short table simply ends the walk early.
        const int32_t entries = mCIDToGID->GetData().Length() / 2;
        for (int32_t cid = 0; cid < entries; ++cid) {
            int32_t glyph = 0;
            if (mCIDToGID->CIDToGlyph(cid, glyph) && glyph != 0 && glyph < glyphCount)
                processor.Process(cid, glyph);
        }
        return;
    }
    if (!IsTrueTypeFont()) {
        walkIdentity();
        return;
    }
    // Vertical forms only where the font has any: asking for each of 65536 CIDs costs.
    const bool vertical = GetWritingMode() != 0 && GFFontTrueType(Font()).HasVerticalGlyphs(1);
    if (IsAdobeIdentity()) {
        // IdentityGlyph would return each CID unchanged, so the plain walk gives the same pairs
        // and stops at the glyph count instead of asking 65536 times.
        if (!IsToUnicodeUsable(false)) {
            walkIdentity();
            return;
        }
        for (int32_t cid = 0; cid < kCIDCount; ++cid) {
            const int32_t glyph = IdentityGlyph(cid, vertical);
            // A CID that stays its own glyph index can lie beyond the font's last glyph and is
            // dropped here.
            if (glyph != 0 && glyph < glyphCount)
                processor.Process(cid, glyph);
        }
        return;
    }
    for (int32_t cid = 0; cid < kCIDCount; ++cid) {
        int32_t glyph = 0;
        if (CollectionGlyph(cid, vertical, glyph) && glyph > 0 && glyph < glyphCount)
            processor.Process(cid, glyph);
    }
}

// Goes by the name the CMap reports and not by its identity, so another CMap of the same name
// counts as well.
bool GFEncodingComposite::UsesEmptyFallbackCMap() const {
    GBuffer name;
    mCMap.GetName(name);
    return name == GBuffer(kFallbackCMapName);
}

bool GFEncodingComposite::HasEmptyFallbackSystemInfo() const {
    return mRegistry == GBuffer(kFallbackRegistry) && mOrdering == GBuffer(kFallbackOrdering) &&
           mSupplement == 0;
}
