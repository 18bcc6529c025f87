/*
 * Answers questions about widths, glyphs, boxes and encoding for a font whose codes are single
 * bytes, working from its PDF dictionary. LoadWidths, GetSimpleEncoding and LoadSubstitute each
 * fill their own cache on first demand, and ReleaseCaches empties them so that the next question
 * reads the dictionary again. The encoding is the hub: it turns codes into glyphs and characters
 * into codes. Where the font brings no program, the metrics of a standard font or a substitute
 * program can step in. WriteEncoding goes the other way: it puts an encoding and matching widths
 * into the dictionary and marks the cached widths as stale.
 */
#include "model/resources/GOSimpleFontResource.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFEncodingBaseSymbol.h"
#include "fonts/formats/GFEncodingBaseZapfDingbats.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFSimpleEncodingSetup.h"
#include "fonts/management/GFSubstituteFont.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOFontDictBuilders.h"
#include "model/resources/GOFontDictParts.h"
#include "model/resources/GOStandardFontWidths.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <set>

namespace {

// The entry's integer value when it is a number.
bool SimpleFontReadInt(const GADict& dict, const char* key, int64_t& out) {
    // On false, out is left untouched, so the caller must supply its own default.
    const GAObject value = dict.Get(key);
    if (value.GetType() != GAObjectImp::kNumber)
        return false;
    out = GANumber(value).GetLong();
    return true;
}

GShortString SimpleFontCode(uint8_t code) {
    return GShortString(static_cast<unsigned char>(code));
}

// The standard font's own encoding, which names the codes a font's encoding leaves to the font.
GEncoding* SimpleFontStandardOwnEncoding(int32_t standard) {
    if (standard == kStandardSymbolFont)
        return GetSymbolEncoding();
    if (standard == kStandardDingbatsFont)
        return GetZapfDingbatsEncoding();
    return GStandardEncodingGet();
}

// The name the font's encoding gives the code, else the name in the standard font's own.
bool SimpleFontStandardGlyphName(const GSharedObject<GFEncodingSimple>& encoding,
                                 GEncoding* builtIn, int32_t code, GBuffer& name) {
    // A null encoding gives no name at all, even when builtIn could name the code; LoadWidths
    // relies on this for fonts that are not standard ones.
    return !encoding.IsNull() &&
           (encoding->CodeToGlyphNameByInt(code, name) ||
            (builtIn != nullptr &&
             builtIn->CodeToGlyphName(GShortString(static_cast<uint8_t>(code)), name)));
}

} // namespace

GOSimpleFontResource::GOSimpleFontResource() = default;

GOSimpleFontResource::GOSimpleFontResource(const GADict& fontDict) : GOFontResource(fontDict) {}

// The copy takes over the widths and holds the same encoding object as the source, not a
// duplicate. The substitute is not taken over; the copy looks for its own when asked.
GOSimpleFontResource::GOSimpleFontResource(const GOSimpleFontResource& source,
                                           GOCloneStrategy& strategy)
    : GOFontResource(source, strategy), mWidthsLoaded(source.mWidthsLoaded),
      mFirstCode(source.mFirstCode), mLastCode(source.mLastCode), mWidths(source.mWidths),
      mEncoding(source.mEncoding), mHasFileWidths(source.mHasFileWidths),
      mStandardMetrics(source.mStandardMetrics), mNamedOnlyStandard(source.mNamedOnlyStandard) {}

GOSimpleFontResource::~GOSimpleFontResource() = default;

const GOObjectKindSet& GOSimpleFontResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOFontResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOSimpleFontResource::RegisterCopy(GOSimpleFontResource* copy, bool loaded) const {
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    GSharedObject<GOResource> held(copy);
    GOObjectFactory::Instance()->RegisterResource(copy);
    if (loaded || copy->HasLoadedCaches() || copy->HasCachedFacts())
        copy->TouchFontCache();
    return copy;
}

// Puts every cache back to its unread state; kNotFound marks a standard font number that has not
// been looked for yet. Needed whenever a dictionary entry that the caches were derived from
// changes. A bare pointer obtained from GetEncoding is no longer kept alive by this object
// afterwards.
void GOSimpleFontResource::ReleaseCaches() {
    mWidthsLoaded = false;
    mFirstCode = 0;
    mLastCode = 255;
    mWidths.RemoveAll();
    mEncoding = nullptr;
    mSubstituteLoaded = false;
    mHasFileWidths = false;
    mSubstituteEncoding = nullptr;
    mSubstituteName = GBuffer();
    mStandardMetrics = kNotFound;
    mNamedOnlyStandard = kNotFound;
    GOFontResource::ReleaseCaches();
}

// Without a descriptor, or when its entry is not a number, the width is 0.
double GOSimpleFontResource::GetMissingWidth() {
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() != GAObjectImp::kDict)
        return 0;
    const GAObject value = GADict(descriptor).Get("MissingWidth");
    if (value.GetType() != GAObjectImp::kNumber)
        return 0;
    return GANumber(value).GetReal();
}

// Builds a table with a width for each of the 256 codes. The file's Widths come first; without
// them the standard metrics are asked by glyph name, then the glyph itself. A code that gets
// nothing from these takes the missing width. If FirstChar is greater than LastChar, no code lies
// in the range and the whole table holds the missing width.
void GOSimpleFontResource::LoadWidths() {
    if (mWidthsLoaded)
        return;
    int64_t value = 0;
    // Only the low byte of the entry counts: 300 becomes 44, and -1 becomes 255.
    const uint8_t first =
        SimpleFontReadInt(mFontDict, "FirstChar", value) ? static_cast<uint8_t>(value & 0xFF) : 0;
    const uint8_t last =
        SimpleFontReadInt(mFontDict, "LastChar", value) ? static_cast<uint8_t>(value & 0xFF) : 255;
    // A Widths entry that is no array raises the object layer's wrong-type failure here.
    const bool hasWidths = mFontDict.HasKey("Widths");
    GAArray widths;
    int32_t count = 0;
    if (hasWidths) {
        widths = GAArray(mFontDict.Get("Widths"));
        count = widths.GetCount();
    }
    const double missing = GetMissingWidth();
    // A standard font that brings neither widths nor a program is measured by the standard
    // metrics, through the glyph names its encoding gives the codes.
    const int32_t standard = hasWidths ? -1 : StandardMetricsFont();
    GSharedObject<GFEncodingSimple> encoding;
    GEncoding* builtIn = nullptr;
    if (standard >= 0) {
        encoding = GetSimpleEncoding();
        builtIn = SimpleFontStandardOwnEncoding(standard);
    }
    GTable<double> table;
    table.Resize(256);
    for (int32_t code = 0; code < 256; ++code) {
        // The marker for "no width yet". As the test below is for x >= 0, a negative width in the
        // file is also replaced by the missing width, while a width of 0 is kept.
        double x = -1;
        if (code >= first && code <= last) {
            if (hasWidths) {
                // Widths starts at FirstChar, not at code 0: with FirstChar 32, code 65 reads
                // entry 33. An array shorter than the range leaves the remaining codes at the
                // missing width.
                const int32_t index = code - first;
                if (index < count) {
                    const GAObject entry = widths.Get(index);
                    if (entry.GetType() == GAObjectImp::kNumber)
                        x = GANumber(entry).GetReal();
                }
            } else {
                GBuffer name;
                double width = 0;
                // For a font that is not a standard one the encoding is null here, so the name
                // lookup fails at once and the glyph decides.
                if (SimpleFontStandardGlyphName(encoding, builtIn, code, name) &&
                    GetStandardGlyphWidth(standard, name, width)) {
                    x = width;
                } else {
                    GFGlyph glyph;
                    if (GetGlyph(static_cast<uint8_t>(code), glyph))
                        x = glyph.GetWidth();
                }
            }
        }
        table[code] = x >= 0 ? x : missing;
    }
    // The members are set only after the whole table is built. A failure on the way leaves
    // mWidthsLoaded false, and the next request starts over.
    mFirstCode = first;
    mLastCode = last;
    mHasFileWidths = hasWidths;
    mWidths = table;
    mWidthsLoaded = true;
    TouchFontCache();
}

// One switch for all fonts. While it is off, StandardMetricsFont and NamedOnlyStandardFont search
// at each call and neither read nor change the stored numbers, which count again once it is turned
// back on.
bool GOSimpleFontResource::sStandardMetricsCached = true;

void GOSimpleFontResource::SetStandardMetricsCached(bool on) {
    sStandardMetricsCached = on;
}

int32_t GOSimpleFontResource::StandardMetricsFont() {
    if (!sStandardMetricsCached)
        return FindStandardMetricsFont();
    if (mStandardMetrics == kNotFound)
        mStandardMetrics = FindStandardMetricsFont();
    return mStandardMetrics;
}

// Gives the standard font's number, which callers take as valid when it is 0 or more. An embedded
// program rules the standard metrics out even if BaseFont carries a standard name.
int32_t GOSimpleFontResource::FindStandardMetricsFont() {
    // Type 3 glyphs are procedures: their widths are always given.
    if (GetFontType() == 2)
        return -1;
    const GAObject base = mFontDict.Get("BaseFont");
    if (base.GetType() != GAObjectImp::kName || IsEmbedded())
        return -1;
    return GetStandardFontNumber(GAName(base).GetValue());
}

// The width table is indexed by code, so the character is first mapped back through the encoding.
// Only a result of exactly one byte can be a code of this font; anything else counts as missing.
double GOSimpleFontResource::GetCharWidth(uint16_t character) {
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    GBuffer codes;
    if (encoding->UnicodeToCode(character, codes) && codes.Length() == 1)
        return GetWidth(static_cast<uint8_t>(codes.Data()[0]));
    return GetMissingWidth();
}

bool GOSimpleFontResource::GetGlyph(uint8_t code, GFGlyph& glyph) {
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    return encoding->TryGetGlyphByCode(code, glyph);
}

bool GOSimpleFontResource::GetCharGlyph(uint16_t character, GFGlyph& glyph) {
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    GBuffer codes;
    if (!encoding->UnicodeToCode(character, codes) || codes.Length() != 1)
        return false;
    return encoding->TryGetGlyphByCode(static_cast<uint8_t>(codes.Data()[0]), glyph);
}

// Tries the sources from the most exact to the roughest: the glyph's own box, the standard metrics
// of the glyph, and last a box as wide as the code's width and as high as the font's box.
void GOSimpleFontResource::GetGlyphBBox(uint8_t code, GRectBase<double>& box) {
    try {
        GFGlyph glyph;
        if (GetGlyph(code, glyph)) {
            box = glyph.GetBBox();
            return;
        }
    } catch (const GException&) {
        // A glyph the font layer cannot give counts as none: the fallback box below.
    }
    box = GRectBase<double>();
    GetFontBBox(box);
    // A standard font that is only named (neither descriptor nor program, as the standard fonts
    // are usually given) has no box of its own: it is measured by the standard metrics, by the
    // glyph's box, else in height by the standard font's box. A box of no height would let its
    // glyphs cross any edge above or below the baseline unseen.
    const int32_t standard = NamedOnlyStandardFont();
    if (standard >= 0) {
        if (GetStandardMetricsGlyphBBox(standard, code, box))
            return;
        double fontBox[4];
        // Only the two vertical edges are taken, since the horizontal ones are replaced by the
        // width below.
        if (GetStandardFontBBox(standard, fontBox)) {
            box.mY0 = fontBox[1];
            box.mY1 = fontBox[3];
        }
    }
    const double width = GetWidth(code);
    // The box always spans from the origin to the advance, with its edges in order: a width of 500
    // gives 0 to 500, a width of -500 gives -500 to 0.
    box.mX0 = width < 0 ? width : 0;
    box.mX1 = width > 0 ? width : 0;
}

int32_t GOSimpleFontResource::NamedOnlyStandardFont() {
    if (!sStandardMetricsCached)
        return FindNamedOnlyStandardFont();
    if (mNamedOnlyStandard == kNotFound)
        mNamedOnlyStandard = FindNamedOnlyStandardFont();
    return mNamedOnlyStandard;
}

// A descriptor alone is enough to rule the font out, whatever it contains, and it is checked
// before the costlier questions about the name and the program.
int32_t GOSimpleFontResource::FindNamedOnlyStandardFont() {
    if (GetFontDescriptor().GetType() == GAObjectImp::kDict)
        return -1;
    const int32_t standard = StandardMetricsFont();
    return standard >= 0 && !HasFontProgram() ? standard : -1;
}

// On false the box is unchanged, and GetGlyphBBox goes on with the font box it already holds
// there.
bool GOSimpleFontResource::GetStandardMetricsGlyphBBox(int32_t standard, uint8_t code,
                                                       GRectBase<double>& box) {
    GBuffer name;
    double glyphBox[4];
    if (!SimpleFontStandardGlyphName(GetSimpleEncoding(), SimpleFontStandardOwnEncoding(standard),
                                     code, name) ||
        !GetStandardGlyphBBox(standard, name, glyphBox))
        return false;
    box = GRectBase<double>(glyphBox[0], glyphBox[1], glyphBox[2], glyphBox[3]);
    // Drawn narrowed or widened to the width the file gives the code, as the font standing in
    // for it is, the glyph's box is too.
    const double width = GetWidth(code);
    // LoadWidths is what sets mHasFileWidths and the code range, so the width is asked for before
    // they are tested. Codes outside the range are not scaled, because their width is the missing
    // width and not one given for the code.
    double own = 0;
    if (mHasFileWidths && code >= mFirstCode && code <= mLastCode && width > 0 &&
        GetStandardGlyphWidth(standard, name, own) && own > 0) {
        // Only the horizontal edges scale. With 600 in the file and 500 in the metrics the factor
        // is 1.2, and a box from 50 to 450 becomes 60 to 540.
        box.mX0 *= width / own;
        box.mX1 *= width / own;
    }
    return true;
}

void GOSimpleFontResource::GetCharGlyphBBox(uint16_t character, GRectBase<double>& box) {
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    GBuffer codes;
    if (encoding->UnicodeToCode(character, codes) && codes.Length() == 1) {
        GetGlyphBBox(static_cast<uint8_t>(codes.Data()[0]), box);
        return;
    }
    box = GRectBase<double>();
    GetFontBBox(box);
}

void GOSimpleFontResource::GetWidthAndBBox(uint8_t code, double& width, GRectBase<double>& box) {
    width = GetWidth(code);
    GetGlyphBBox(code, box);
}

// Looks for a program to stand in for a font that has none, and sets up a second encoding on it.
// Finding nothing is a normal outcome, seen by the callers as a null mSubstituteEncoding.
void GOSimpleFontResource::LoadSubstitute() {
    if (mSubstituteLoaded)
        return;
    // Set before the search, so that a search that fails or finds nothing is not repeated at every
    // glyph; only ReleaseCaches allows another try.
    mSubstituteLoaded = true;
    mSubstituteEncoding = nullptr;
    mSubstituteName = GBuffer();
    if (GetFontType() == 2 || HasFontProgram())
        return;
    try {
        GString name;
        GetFontName(name, true);
        // Weight and angle stay 0 in the request when the descriptor does not give them as
        // numbers.
        double weight = 0;
        double angle = 0;
        const GAObject descriptor = GetFontDescriptor();
        if (descriptor.GetType() == GAObjectImp::kDict) {
            const GADict dict(descriptor);
            const GAObject w = dict.Get("FontWeight");
            if (w.GetType() == GAObjectImp::kNumber)
                weight = GANumber(w).GetReal();
            const GAObject a = dict.Get("ItalicAngle");
            if (a.GetType() == GAObjectImp::kNumber)
                angle = GANumber(a).GetReal();
        }
        GFFont program;
        if (!GFFindSubstituteFont(GFMakeSubstituteRequest(name, GetFlags(), weight, angle),
                                  program))
            return;
        // This encoding is kept apart from mEncoding. Binding the substitute to mEncoding would
        // make HasFont true there, and HasMissingGlyphs would then judge the codes by a program
        // that the file does not contain.
        const GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
        encoding->SetFont(program);
        ReadEncoding(*encoding);
        program.GetPostScriptName(mSubstituteName);
        // Stored last: if reading the encoding or the name throws, mSubstituteEncoding is still
        // null and the half-prepared substitute is never used.
        mSubstituteEncoding = encoding;
    } catch (const GException&) {
        // A dictionary that cannot be read, or a program that fails, leaves the font without a
        // substitute: its glyphs stay missing.
        mSubstituteEncoding = nullptr;
    }
    TouchFontCache();
}

// The scale is the factor by which the caller must stretch the substitute's glyph to fit the
// file's width: 600 in the file over 500 in the glyph gives 1.2. It stays 1 for codes without a
// width of their own in the file, and also on false. An empty glyph counts as none.
bool GOSimpleFontResource::GetSubstituteGlyph(uint8_t code, GFGlyph& glyph,
                                              double& horizontalScale) {
    horizontalScale = 1;
    LoadSubstitute();
    if (mSubstituteEncoding.IsNull() || !mSubstituteEncoding->TryGetGlyphByCode(code, glyph) ||
        glyph.IsEmpty())
        return false;
    const double width = GetWidth(code);
    const double own = glyph.GetWidth();
    if (mHasFileWidths && code >= mFirstCode && code <= mLastCode && width > 0 && own > 0)
        horizontalScale = width / own;
    return true;
}

bool GOSimpleFontResource::GetSubstituteName(GString& out) {
    LoadSubstitute();
    if (mSubstituteEncoding.IsNull())
        return false;
    out = GString(mSubstituteName, GAsciiEncodingGet(), false);
    return true;
}

// Returns the cached encoding, or builds it from the dictionary. The result is a holder of its
// own, so it outlives a ReleaseCaches that happens while the caller still uses it.
GSharedObject<GFEncodingSimple> GOSimpleFontResource::GetSimpleEncoding() {
    if (!mEncoding.IsNull())
        return mEncoding;
    const GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    // Stored before it is filled: a call that comes back here during the reading gets this same
    // object, not yet complete, where it would otherwise start a second read without end.
    mEncoding = encoding;
    try {
        GFFont program;
        // The program must be set before ReadEncoding, which chooses its setup by whether the
        // encoding has a font.
        if (GetFontProgram(program))
            encoding->SetFont(program);
        ReadEncoding(*encoding);
    } catch (...) {
        // A dictionary that could not be read leaves no half-filled encoding behind: the next
        // request reads it again and fails the same way.
        if (mEncoding == encoding)
            mEncoding = nullptr;
        throw;
    }
    TouchFontCache();
    return encoding;
}

// Gathers the base encoding name, the differences and the ToUnicode map, then hands them to one of
// two setups, with or without a program. Entries that are absent or of another type leave their
// part empty. Nothing is cached here, so LoadSubstitute can use it for a second encoding.
void GOSimpleFontResource::ReadEncoding(GFEncodingSimple& encoding) {
    GBuffer baseName;
    GFDifferences differences;
    GFCMapUnicode toUnicode;
    const GAObject value = mFontDict.Get("Encoding");
    if (value.GetType() == GAObjectImp::kName) {
        GAName(value).GetValue(baseName);
    } else if (value.GetType() == GAObjectImp::kDict) {
        const GADict dict(value);
        const GAObject base = dict.Get("BaseEncoding");
        if (base.GetType() == GAObjectImp::kName)
            GAName(base).GetValue(baseName);
        const GAObject list = dict.Get("Differences");
        if (list.GetType() == GAObjectImp::kArray) {
            const GAArray entries(list);
            // A name before any number lands on code 255, the next one on code 0.
            int64_t code = 255;
            const int32_t count = entries.GetCount();
            for (int32_t i = 0; i < count; ++i) {
                const GAObject entry = entries.Get(i);
                if (entry.GetType() == GAObjectImp::kNumber) {
                    code = GANumber(entry).GetLong();
                    continue;
                }
                differences.Set(static_cast<int32_t>(code & 0xFF), GAName(entry).GetValue());
                // Names after a number take consecutive codes: 65, A, B, 97, a puts A on 65, B on
                // 66 and a on 97. Both this step and the one above keep only the low byte, so the
                // name after code 255 wraps round to 0.
                code = (code & 0xFF) + 1;
            }
        }
    }
    const GAObject map = mFontDict.Get("ToUnicode");
    if (map.GetType() == GAObjectImp::kStream) {
        try {
            if (!GOObjectFactory::Instance()->LoadToUnicodeCMap(map, toUnicode))
                toUnicode = GFCMapUnicode();
        } catch (const GException&) {
            // A map that fails part way is replaced by an empty one, so that no partial entries
            // count. A bad ToUnicode therefore does not cost the font its encoding.
            toUnicode = GFCMapUnicode();
        }
    }
    const bool symbolic = HasFlags(kFlagSymbolic);
    const bool nonsymbolic = HasFlags(kFlagNonsymbolic);
    const bool embedded = IsEmbedded();
    if (encoding.HasFont()) {
        GFFont program;
        encoding.CopyFont(program);
        SetupSimpleEncodingForProgram(program, symbolic, nonsymbolic, embedded, baseName,
                                      differences, toUnicode, encoding);
    } else {
        GBuffer name;
        GetRawFontName(mFontDict, name, true);
        SetupSimpleEncodingWithoutProgram(name, GetFontType() == 5, symbolic, nonsymbolic, embedded,
                                          baseName, differences, toUnicode, encoding);
    }
}

// Makes the given encoding the font's own and writes it to the dictionary together with a matching
// Widths array and code range. The encoding is bound to this font's program, or unbound from any,
// before the widths are built, because it may come from another font.
void GOSimpleFontResource::WriteEncoding(GSharedObject<GFEncodingSimple> encoding, bool force) {
    if (encoding.IsNull())
        return;
    // With force the current encoding is not even read, so a font whose Encoding entry is
    // unreadable can still be given a new one.
    if (!force && encoding == GetSimpleEncoding())
        return;
    const GADoc doc = mFontDict.GetDoc();
    GFFont program;
    if (GetFontProgram(program))
        encoding->SetFont(program);
    else
        encoding->RemoveFont();
    int32_t first = -1;
    int32_t last = -1;
    const GAArray widths = BuildWidthsArray(*encoding, GetMissingWidth(), doc, first, last);
    // Checked before the dictionary is first written to, so this failure leaves its entries as
    // they were.
    if (first < 0 || last < first || !widths.IsValid())
        throw GOException(kCannotBuildWidths);
    // Flags, Encoding and ToUnicode (a new Flate stream of the encoding's CMap data, or none);
    // the writing may bring a descriptor, which a font named only did not have.
    mStandardMetrics = kNotFound;
    mNamedOnlyStandard = kNotFound;
    WriteSimpleEncoding(mFontDict, *encoding);
    mFontDict.Put("FirstChar", GANumber(doc, first, GAObjectImp::kCreateDirect));
    mFontDict.Put("LastChar", GANumber(doc, last, GAObjectImp::kCreateDirect));
    mFontDict.Put("Widths", widths);
    // The caller's object itself is now the cached encoding. Later changes made to it reach the
    // dictionary only through another call with force, since without it the same object is skipped
    // above.
    mEncoding = encoding;
    mWidthsLoaded = false;
}

void GOSimpleFontResource::SetEncoding(GFEncoding& encoding) {
    SetEncoding(&encoding, false);
}

void GOSimpleFontResource::SetEncoding(GFEncoding* encoding, bool force) {
    // The name serves as the type check for the static_cast below, which would be undefined for
    // another kind of encoding.
    if (!encoding || encoding->GetName() != GBuffer("GFEncodingSimple"))
        throw GOSimpleException(kGeneralException);
    WriteEncoding(GSharedObject<GFEncodingSimple>(static_cast<GFEncodingSimple*>(encoding)), force);
}

// Returns the existing descriptor, or makes one, which changes the font dictionary. The encoding
// is needed only for the making.
GADict GOSimpleFontResource::GetDescriptor() {
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() == GAObjectImp::kDict)
        return GADict(descriptor);
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    // A font with a descriptor is no longer named only.
    mNamedOnlyStandard = kNotFound;
    return GetOrCreateFontDescriptor(mFontDict, *encoding);
}

// The bare pointer brings no hold of its own: it is kept alive by mEncoding, until ReleaseCaches
// or a new encoding replaces that.
GFEncoding* GOSimpleFontResource::GetEncoding() {
    GetSimpleEncoding();
    return mEncoding.Get();
}

int32_t GOSimpleFontResource::GetCodeStatus(const GShortString& code) {
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    return encoding->GetCodeStatus(code);
}

int32_t GOSimpleFontResource::GetCodeStatus(uint8_t code) {
    return GetCodeStatus(SimpleFontCode(code));
}

// Takes each byte as one code and stops at the first whose status is not 0. Without a program the
// answer is true even for an empty string.
bool GOSimpleFontResource::HasMissingGlyphs(const GBuffer& codes) {
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    if (!encoding->HasFont())
        return true;
    for (int32_t i = 0; i < codes.Length(); ++i)
        if (encoding->GetCodeStatus(SimpleFontCode(static_cast<uint8_t>(codes.Data()[i]))) != 0)
            return true;
    return false;
}

void GOSimpleFontResource::GetCodeMetrics(const GShortString& code, double& a, double& b) {
    // The bytes read big-endian, modulo 256: the last byte.
    const uint8_t value = code.Length() > 0 ? code.Data()[code.Length() - 1] : 0;
    a = GetWidth(value);
    b = 0;
}

// Tells whether the 256 codes together reach every glyph of the program, glyph 0 included. A font
// without a program counts as complete.
bool GOSimpleFontResource::IsComplete() {
    GFFont program;
    if (!GetFontProgram(program))
        return true;
    const int32_t count = program.GetGlyphCount();
    // More than 256 glyphs can never all be reached by 256 codes that give one glyph each, so the
    // search is spared.
    if (count > 256)
        return false;
    std::set<int32_t> unreached;
    for (int32_t glyph = 0; glyph < count; ++glyph)
        unreached.insert(glyph);
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    for (int32_t code = 0; code < 256 && !unreached.empty(); ++code) {
        int32_t glyph = -1;
        // Several codes may lead to one glyph; erasing it again does nothing. The loop ends early
        // once no glyph is left.
        if (encoding->CodeToGlyphIndex(SimpleFontCode(static_cast<uint8_t>(code)), glyph))
            unreached.erase(glyph);
    }
    return unreached.empty();
}

// The name feeds the standard metrics, the search for a substitute and the encoding of a font
// without a program, which is why all caches go and not just one. If the descriptor cannot be
// updated the exception passes on, with BaseFont already changed.
void GOSimpleFontResource::SetBaseFont(const GString& name) {
    GOFontResource::SetBaseFont(name);
    // BaseFont is written by now: what was learnt under the old name goes, whether or not the
    // descriptor takes the new one.
    try {
        PutFontName(GetFontDescriptorDict(), "FontName", name);
    } catch (...) {
        ReleaseCaches();
        throw;
    }
    ReleaseCaches();
}
