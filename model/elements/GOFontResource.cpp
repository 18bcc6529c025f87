/*
 * Answers questions about one PDF font dictionary (name, embedding, subset, flags, metrics) and
 * rewrites it when a font program is embedded or removed. Facts come from the dictionary itself
 * and from a font program that LoadFontProgram fetches once, from the embedded file or else from
 * the installed fonts. The program, the status, the installed state and the cap height are cached
 * in the object. Methods that embed or remove a file ask RequireChangePermission before writing
 * and call ReleaseCaches once the dictionary has changed, so later answers come from the new
 * state.
 */
#include "model/elements/GOFontResource.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContext.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "fonts/management/GFSubsetJob.h"
#include "model/GOCloneStrategy.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/native/GOExceptionContextGOFontResource.h"
#include "model/resources/GOFontDictBuilders.h"
#include "model/resources/GOFontDictParts.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

namespace {

// Pops the font's exception context however the scope is left.
class FontResourceContextScope {
public:
    explicit FontResourceContextScope(const GOFontResource& font) {
        PushExceptionContextFontResource(font);
    }
    ~FontResourceContextScope() { PopExceptionContext(); }
    // A copy would pop the context a second time when it is destroyed, so the scope cannot be
    // copied.
    FontResourceContextScope(const FontResourceContextScope&) = delete;
    FontResourceContextScope& operator=(const FontResourceContextScope&) = delete;
};

} // namespace

GOFontResource::GOFontResource() = default;

GOFontResource::GOFontResource(const GADict& fontDict) : mFontDict(fontDict) {}

// The clone takes over the cached facts and shares the program holder with its source; a later
// ReleaseCaches on either one drops only its own reference. The dictionary is cloned into the
// target document only when the strategy has a low-level strategy, otherwise the clone keeps the
// source's dictionary.
GOFontResource::GOFontResource(const GOFontResource& source, GOCloneStrategy& strategy)
    : GOResource(source), mFontDict(source.mFontDict), mProgram(source.mProgram),
      mStatus(source.mStatus), mInstalledState(source.mInstalledState),
      mMarkedForEmbedding(source.mMarkedForEmbedding), mCapHeight(source.mCapHeight) {
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mFontDict.Clone(*lowLevel, strategy.GetTargetDoc());
}

GOFontResource::~GOFontResource() = default;

// The set is built once, on the first call, so the returned reference stays valid for later
// callers.
const GOObjectKindSet& GOFontResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

void GOFontResource::Process(GOVisitor& visitor) {
    try {
        visitor.VisitFontResource(this);
    } catch (const GException&) {
        // Called inside the catch block, while the exception is still the current one. If the
        // handler returns, the failure ends here and the caller of Process goes on.
        visitor.GetExceptionHandler().HandleException();
    }
}

GOResource* GOFontResource::CreateFromObject(const GAObject& object) {
    return GOObjectFactory::Instance()->GetFontResource(GADict(object));
}

void GOFontResource::SetPDFObject(const GAObject& object) {
    mFontDict = GADict(object);
}

// True when at least one of three facts was found: a program holder, a decided installed state
// (not 1) or a positive cap height. A cap height of 0 and the cached status do not count.
bool GOFontResource::HasCachedFacts() const {
    return mProgram != nullptr || mInstalledState != 1 || mCapHeight > 0;
}

// Gives 0 for no font file, 1 for a whole font, 2 for a subset and 3 for an OpenType file, subset
// or not. The subset test comes first because a subset is embedded too and would otherwise be
// answered as 1.
int32_t GOFontResource::GetEmbeddingKind() {
    if (IsSubset())
        return IsOpenType() ? 3 : 2;
    if (IsEmbedded())
        return IsOpenType() ? 3 : 1;
    return 0;
}

bool GOFontResource::GetFontName(GString& out, bool strip) {
    GBuffer bytes;
    const bool tagged = GetFontNameBytes(bytes, strip);
    DecodeFontName(bytes, out);
    return tagged;
}

// Turns a low-level read error into kFontHasNoName, the one error that IsSubset passes on under
// its own id. RemoveEmbeddedFont reads the answer as whether the name carried a subset tag.
bool GOFontResource::GetFontNameBytes(GBuffer& out, bool strip) {
    try {
        return GetRawFontName(mFontDict, out, strip);
    } catch (const GAException&) {
        throw GOSimpleException(kFontHasNoName);
    }
}

// The usual scale of 1000 glyph units to one text unit: a width of 500 becomes 0.5.
void GOFontResource::GetFontMatrix(double matrix[6]) {
    const double values[6] = {0.001, 0, 0, 0.001, 0, 0};
    for (int i = 0; i < 6; ++i)
        matrix[i] = values[i];
}

// The box is left as it was when there is no descriptor dictionary or FontBBox is not an array of
// four, so the caller must pass a box with a usable start value.
void GOFontResource::GetFontBBox(GRectBase<double>& box) {
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() != GAObjectImp::kDict)
        return;
    const GAObject bbox = GADict(descriptor).Get("FontBBox");
    if (bbox.GetType() != GAObjectImp::kArray)
        return;
    const GAArray numbers(bbox);
    if (numbers.GetCount() != 4)
        return;
    box = GRectBase<double>(numbers.GetNumber(0).GetReal(), numbers.GetNumber(1).GetReal(),
                            numbers.GetNumber(2).GetReal(), numbers.GetNumber(3).GetReal());
}

// May answer something other than a dictionary, for instance in a Type0 font, whose descriptor
// belongs to the descendant. Readers therefore test the type first.
GAObject GOFontResource::GetFontDescriptor() {
    return mFontDict.Get("FontDescriptor");
}

GADict GOFontResource::GetFontDescriptorDict() {
    return GADict(GetFontDescriptor());
}

// Every encoding is refused here by an exception; the argument is not looked at.
void GOFontResource::SetEncoding(GFEncoding&) {
    throw GOSimpleException(kGeneralException);
}

bool GOFontResource::IsEmbedded() {
    GAStream stream;
    return GetFontFile(stream);
}

bool GOFontResource::IsOpenType() {
    try {
        const GAObject descriptor = GetFontDescriptor();
        if (descriptor.GetType() != GAObjectImp::kDict)
            return false;
        const GAObject file = GADict(descriptor).Get("FontFile3");
        if (file.GetType() != GAObjectImp::kStream)
            return false;
        // FontFile3 also holds bare CFF programs, so the key alone does not prove OpenType; the
        // stream's Subtype decides.
        const GAObject subtype = GAStream(file).GetDict().Get("Subtype");
        return subtype.GetType() == GAObjectImp::kName && GAName(subtype).EqualsChars("OpenType");
    } catch (const GAException&) {
        // The context must be on the stack before the exception is created, and the scope takes it
        // off again as the throw leaves the block.
        FontResourceContextScope scope(*this);
        throw GOSimpleException(kNoEmbedStatus);
    }
}

// Looks only at the place of the plus sign: "ABCDEF+Arial" has it at index 6 and passes,
// "Arial+Bold" has it at index 5 and does not. The six characters before it are not checked. An
// object that is not a name gives false.
bool GOFontResource::HasSubsetTag(const GAObject& object) {
    if (object.GetType() != GAObjectImp::kName)
        return false;
    GBuffer bytes;
    try {
        GAName(object).GetValue(bytes);
    } catch (const GAException&) {
        throw GOSimpleException(kFontHasNoName);
    }
    return bytes.Length() >= 7 && bytes.Data()[6] == '+';
}

// A font without an embedded file is never a subset, whatever its name says. After that the tag is
// looked for in BaseFont, in the descendant's BaseFont for Type0, and last in the descriptor's
// FontName; the first one found settles it.
bool GOFontResource::IsSubset() {
    FontResourceContextScope scope(*this);
    try {
        if (!IsEmbedded())
            return false;
        const GAObject subtype = mFontDict.Get("Subtype");
        const bool named = subtype.GetType() == GAObjectImp::kName;
        if (named && GAName(subtype).EqualsChars("Type3"))
            return false;
        if (HasSubsetTag(mFontDict.Get("BaseFont")))
            return true;
        GADict owner = mFontDict;
        if (named && GAName(subtype).EqualsChars("Type0")) {
            // From here on the descendant stands in for the font, because a Type0 font keeps its
            // descriptor there.
            owner = mFontDict.GetArray("DescendantFonts").GetDict(0);
            if (HasSubsetTag(owner.Get("BaseFont")))
                return true;
        }
        const GAObject descriptor = owner.Get("FontDescriptor");
        return descriptor.GetType() == GAObjectImp::kDict &&
               HasSubsetTag(GADict(descriptor).Get("FontName"));
    } catch (const GOSimpleException& failure) {
        // A missing name keeps its own error id; other failures caught here are reported as
        // kNoSubsetStatus.
        if (failure.GetErrorId() == kFontHasNoName)
            throw;
        throw GOSimpleException(kNoSubsetStatus);
    } catch (const GAException&) {
        throw GOSimpleException(kNoSubsetStatus);
    }
}

// The reason is 1 when no installed program is found and 2 when the program does not allow use
// kind 1, the same test EmbedInstalledProgram makes. On success the reason is not written.
bool GOFontResource::CanEmbed(int32_t& reason) {
    GFFont installed;
    if (!FindInstalledFontProgram(installed)) {
        reason = 1;
        return false;
    }
    if (!installed.IsUseAllowed(1)) {
        reason = 2;
        return false;
    }
    return true;
}

int32_t GOFontResource::GetFontStatus(GString& name) {
    // -1 marks a status not worked out yet. The values are 0 for no program at all, 1 embedded, 2
    // subset, 3 a program that carries the wanted name and 4 a program under another name.
    if (mStatus != -1)
        return mStatus;
    mStatus = 0;
    GFFont program;
    if (IsSubset()) {
        mStatus = 2;
    } else if (IsEmbedded()) {
        mStatus = 1;
    } else if (GetFontProgram(program)) {
        GString wanted;
        GetBaseFontName(wanted);
        NormalizeFontName(wanted);
        GTable<GString> names;
        program.GetNames(names);
        // Starts as a name mismatch and becomes 3 at the first match. Both sides go through
        // NormalizeFontName, so the comparison is between normalized spellings.
        mStatus = 4;
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            GString candidate = names[i];
            NormalizeFontName(candidate);
            if (candidate == wanted) {
                mStatus = 3;
                break;
            }
        }
    }
    if (mStatus != 0)
        GetFontName(name, false);
    else
        name = GString();
    return mStatus;
}

int32_t GOFontResource::GetFontStatus() {
    GString scratch;
    return GetFontStatus(scratch);
}

// Puts back the values that mean "not known yet": no holder, -1 for cap height and status, 1 for
// the installed state. Code that changes the font file must call this, or LoadFontProgram would
// keep serving the old program.
void GOFontResource::ReleaseCaches() {
    mProgram.reset();
    mCapHeight = -1.0;
    mStatus = -1;
    mInstalledState = 1;
}

// With this answer IsEmbedded is false and LoadFontProgram goes straight to the installed fonts.
bool GOFontResource::GetFontFile(GAStream&) {
    return false;
}

// Fills the holder from the embedded file, or from the installed fonts when there is none. Nothing
// is thrown for a program that cannot be read, so callers must test IsEmpty on the result.
void GOFontResource::LoadFontProgram() {
    if (mProgram)
        return;
    // The holder is set before the loading starts, so a failed or empty load also counts as done
    // and is not repeated until ReleaseCaches.
    mProgram = std::make_shared<GFFont>();
    try {
        GAStream file;
        if (GetFontFile(file)) {
            // A name that cannot be read (BaseFont a string, say) leaves the program nameless
            // rather than unread.
            GString name;
            try {
                GetFontName(name, true);
            } catch (const GException&) {
                name = GString();
            }
            if (GOObjectFactory* factory = GOObjectFactory::Instance())
                factory->LoadFontProgram(file, *mProgram, name);
        } else if (FindInstalledFontProgram(*mProgram)) {
            // Only a hit is recorded. After a miss, or with an embedded file, the state stays 1
            // and IsInstalledFontAvailable makes its own search.
            mInstalledState = 2;
        }
    } catch (const GException&) {
        // An unreadable program is a missing one; the holder stays as far as it was filled.
    }
    TouchFontCache();
}

bool GOFontResource::HasFontProgram() {
    LoadFontProgram();
    return mProgram && !mProgram->IsEmpty();
}

// On false, out is left untouched.
bool GOFontResource::GetFontProgram(GFFont& out) {
    LoadFontProgram();
    if (!mProgram || mProgram->IsEmpty())
        return false;
    out = *mProgram;
    return true;
}

// For callers that cannot go on without a program: the same test as GetFontProgram, but a missing
// program throws kMissingFontMetrics.
GFFont GOFontResource::RequireFontProgram() {
    LoadFontProgram();
    if (!mProgram || mProgram->IsEmpty())
        throw GOSimpleException(kMissingFontMetrics);
    return *mProgram;
}

bool GOFontResource::IsReplacementUsable(int32_t, int32_t, int32_t) {
    return false;
}

// Without a program there is no restriction to read, so the use counts as allowed.
bool GOFontResource::IsUseAllowed(int32_t useKind) {
    GFFont program;
    if (!GetFontProgram(program))
        return true;
    return program.IsUseAllowed(useKind);
}

// The installed state is 0 for not installed, 1 for not known and 2 for installed. Loading the
// program may settle it as a side effect.
bool GOFontResource::IsInstalledFontAvailable() {
    if (mInstalledState == 1)
        LoadFontProgram();
    // Still unknown when the font is embedded or the load found nothing, so the installed fonts
    // are searched directly. A failing search counts as not installed, and the state is then 0 or
    // 2, which keeps later calls from searching again.
    if (mInstalledState == 1) {
        try {
            GFFont installed;
            mInstalledState = FindInstalledFontProgram(installed) ? 2 : 0;
        } catch (const GException&) {
            mInstalledState = 0;
        }
        TouchFontCache();
    }
    return mInstalledState == 2;
}

// Tries four sources in turn: the glyph the encoding gives for "M", the program's own glyph named
// "M", the code's metrics, and the top of FontBBox. An "M" box from 0 to 700 gives 700. The result
// is cached, and a negative value means not computed.
double GOFontResource::GetCapHeight() {
    if (mCapHeight >= 0)
        return mCapHeight;
    GFEncoding* encoding = GetEncoding();
    GShortString code;
    if (encoding)
        encoding->GlyphNameToCode(GBuffer("M"), code);
    GFFont program;
    if (GetFontProgram(program)) {
        // The code is filled only through the encoding, so a code that is not empty also means the
        // encoding is not null.
        if (!code.IsEmpty() && encoding->GetCodeStatus(code) == GFEncoding::kGlyphPresent) {
            GFGlyph glyph;
            if (encoding->TryGetGlyph(code, glyph) && !glyph.IsEmpty()) {
                const GRectBase<double>& box = glyph.GetBBox();
                mCapHeight = box.mY1 - box.mY0;
            }
        }
        int32_t index = 0;
        // Runs only while nothing has been measured. A height of 0 from the encoded glyph skips
        // this step but still lets the two later sources replace it, since they test for 0 or
        // less.
        if (mCapHeight < 0 && program.FindGlyph(GBuffer("M"), 0, index)) {
            GFGlyph glyph;
            program.GetGlyph(glyph, index);
            const GRectBase<double>& box = glyph.GetBBox();
            // An empty outline says nothing about the height, so the box must have both width and
            // height to count.
            if (box.mX1 - box.mX0 > 0 && box.mY1 - box.mY0 > 0)
                mCapHeight = box.mY1 - box.mY0;
        }
    }
    if (mCapHeight <= 0 && !code.IsEmpty()) {
        double a = 0;
        double b = 0;
        GetCodeMetrics(code, a, b);
        if (a > 0 || b > 0)
            mCapHeight = a > b ? a : b;
    }
    if (mCapHeight <= 0) {
        // The fourth number of FontBBox is the top edge: the height above the baseline.
        GRectBase<double> box;
        GetFontBBox(box);
        mCapHeight = box.mY1;
    }
    // A negative height would read as not computed and repeat the whole search on the next call,
    // so it is stored as 0.
    if (mCapHeight < 0)
        mCapHeight = 0;
    TouchFontCache();
    return mCapHeight;
}

// Vertical fonts answer 0. Otherwise the width comes from the metrics of the encoded "space"; when
// there is no such code or its width is nearly 0, the program's own glyph is asked, and 0 is the
// last answer.
double GOFontResource::GetSpaceWidth() {
    if (IsVertical())
        return 0;
    if (GFEncoding* encoding = GetEncoding()) {
        GShortString code;
        encoding->GlyphNameToCode(GBuffer("space"), code);
        if (!code.IsEmpty()) {
            double a = 0;
            double b = 0;
            GetCodeMetrics(code, a, b);
            if (!GComparisonTolerance::IsNearlyEqual(a, 0))
                return a;
        }
    }
    GFFont program;
    int32_t index = 0;
    if (GetFontProgram(program) && program.FindGlyph(GBuffer("space"), 0, index)) {
        GFGlyph glyph;
        program.GetGlyph(glyph, index);
        return glyph.GetWidth();
    }
    return 0;
}

// With this answer CanEmbed gives reason 1 and EmbedInstalledProgram returns false before it
// changes anything.
bool GOFontResource::FindInstalledFontProgram(GFFont&) {
    return false;
}

bool GOFontResource::GetSubstituteName(GString&) {
    return false;
}

// The name becomes bytes through one of two encodings, PDFDocEncoding listed ahead of Shift-JIS,
// and is stored as a direct name object in the dictionary's own document.
void GOFontResource::PutFontName(const GADict& dict, const char* key, const GString& name) {
    GTable<GEncoding*> candidates;
    candidates.Append(GPDFDocEncodingGet());
    candidates.Append(GetShiftJISEncoding());
    GBuffer bytes;
    GString::EncodeWithFirstFitting(name, bytes, candidates);
    dict.Put(key, GAName(dict.GetDoc(), bytes, GAObjectImp::kCreateDirect));
}

void GOFontResource::SetBaseFont(const GString& name) {
    RequireChangePermission();
    GAName(mFontDict.Get("BaseFont"));
    PutFontName(mFontDict, "BaseFont", name);
}

int32_t GOFontResource::GetFlags() {
    // Holds when a descriptor exists but its Flags entry is missing or not a number.
    int32_t flags = kFlagNonsymbolic;
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() == GAObjectImp::kDict) {
        const GAObject value = GADict(descriptor).Get("Flags");
        if (value.GetType() == GAObjectImp::kNumber)
            flags = GANumber(value).GetInt();
    } else {
        GString name;
        GetFontName(name, true);
        // Without a descriptor the name decides, ignoring case: "SymbolMT" becomes "symbolmt",
        // contains "symbol" and makes the font symbolic.
        name.ToLower();
        if (name.Find(GString("symbol"), 0) >= 0 || name.Find(GString("zapfdingbats"), 0) >= 0)
            flags = kFlagSymbolic;
    }
    const bool symbolic = (flags & kFlagSymbolic) != 0;
    const bool nonsymbolic = (flags & kFlagNonsymbolic) != 0;
    // Exactly one of the two bits may be set in the answer. When both or neither are, a font
    // without a file becomes nonsymbolic and an embedded one symbolic; flags of 0 on an embedded
    // font thus come back with just the symbolic bit.
    if (symbolic == nonsymbolic) {
        if (GetEmbeddingKind() == 0)
            flags = (flags | kFlagNonsymbolic) & ~kFlagSymbolic;
        else
            flags = (flags | kFlagSymbolic) & ~kFlagNonsymbolic;
    }
    return flags;
}

void GOFontResource::SetFlags(int32_t flags) {
    RequireChangePermission();
    const GADict descriptor = GetFontDescriptorDict();
    descriptor.Put("Flags", GANumber(descriptor.GetDoc(), flags, GAObjectImp::kCreateDirect));
}

// Asks for the name without its subset tag, the form GetFontStatus needs to compare it with a
// program's names.
bool GOFontResource::GetBaseFontName(GString& out) {
    return GetFontName(out, true);
}

void GOFontResource::TouchFontCache() {
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        factory->TouchFontResource(this);
}

// The callers take no answer from this check, so a refusal can stop them only by an exception. It
// has to stand before their first write.
void GOFontResource::RequireChangePermission() const {
    GODocument::RequireDocPermission(mFontDict.GetDoc(), 4);
}

// Accepts both letter cases: 'b' and 'B' give 1 + 10 = 11. Any other character gives -1, which
// callers must test before using the value.
int32_t GOFontResource::HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void GOFontResource::EmbedFontFile(const GAStream& fontFile) {
    RequireChangePermission();
    SetFontFileStream(GetFontDescriptorDict(), fontFile);
    ReleaseCaches();
}

namespace {

// Removes the three font-file keys; true when one of them was there.
bool FontResourceRemoveFontFiles(const GAObject& descriptor) {
    // A missing descriptor is an ordinary case here, such as a Type0 font's own dictionary, and
    // counts as nothing removed.
    if (descriptor.GetType() != GAObjectImp::kDict)
        return false;
    const GADict dict(descriptor);
    const char* const keys[] = {"FontFile", "FontFile2", "FontFile3"};
    bool present = false;
    for (const char* key : keys)
        present = dict.HasKey(key) || present;
    if (present)
        for (const char* key : keys)
            dict.Remove(key);
    return present;
}

} // namespace

// Looks for the file under the font's own descriptor first, then under the descendant of a Type0
// font. False means there was no file to remove. Type3 fonts draw their glyphs with content
// streams and have no font file.
bool GOFontResource::RemoveEmbeddedFont() {
    RequireChangePermission();
    bool removed = false;
    try {
        const GAObject subtype = mFontDict.Get("Subtype");
        const bool named = subtype.GetType() == GAObjectImp::kName;
        if (named && GAName(subtype).EqualsChars("Type3"))
            return false;
        GBuffer name;
        const bool tagged = GetFontNameBytes(name, true);
        const GADoc doc = mFontDict.GetDoc();
        const GAObject descriptor = mFontDict.Get("FontDescriptor");
        if (FontResourceRemoveFontFiles(descriptor)) {
            // The tag marks the subset that has just gone, so "ABCDEF+Arial" goes back to "Arial".
            // BaseFont and FontName are changed together to keep them the same.
            if (tagged) {
                mFontDict.Put("BaseFont", GAName(doc, name, GAObjectImp::kCreateDirect));
                GADict(descriptor).Put("FontName", GAName(doc, name, GAObjectImp::kCreateDirect));
            }
            removed = true;
        } else if (named && GAName(subtype).EqualsChars("Type0")) {
            const GADict descendant = mFontDict.GetArray("DescendantFonts").GetDict(0);
            const GAObject cidDescriptor = descendant.Get("FontDescriptor");
            if (FontResourceRemoveFontFiles(cidDescriptor)) {
                // A Type0 font keeps its name in three places: its own BaseFont, the descendant's
                // BaseFont and the descriptor's FontName.
                if (tagged) {
                    mFontDict.Put("BaseFont", GAName(doc, name, GAObjectImp::kCreateDirect));
                    descendant.Put("BaseFont", GAName(doc, name, GAObjectImp::kCreateDirect));
                    GADict(cidDescriptor)
                        .Put("FontName", GAName(doc, name, GAObjectImp::kCreateDirect));
                }
                removed = true;
            }
        }
    } catch (const GAException&) {
        FontResourceContextScope scope(*this);
        throw GOSimpleException(kCannotUnembed);
    }
    if (removed)
        ReleaseCaches();
    return removed;
}

bool GOFontResource::EmbedFontProgram(const GFFont& program) {
    RequireChangePermission();
    ::EmbedFontProgram(GetFontDescriptorDict(), program, false);
    // The old program must be forgotten before the new file is handed to the factory, which gets
    // the program at hand along with the stream just written.
    ReleaseCaches();
    GAStream file;
    if (!GetFontFile(file))
        return false;
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        factory->StoreFontProgram(file, program);
    return true;
}

// Returns false when there is nothing to do or the installed program is missing or may not be
// used, all decided before the dictionary is touched.
bool GOFontResource::EmbedInstalledProgram(bool keepOpenType) {
    RequireChangePermission();
    const bool openType = IsOpenType();
    const bool embedded = IsEmbedded();
    // Keeping the OpenType form, a font already in OpenType is done; a plain file is replaced.
    // Otherwise a font with a plain file is done, while an OpenType file is replaced. A font
    // without a file passes in both modes.
    if (keepOpenType ? openType : (!openType && embedded))
        return false;
    GFFont installed;
    if (!FindInstalledFontProgram(installed) || !installed.IsUseAllowed(1))
        return false;
    // An OpenType font file (or, keeping the program's form, any font file) goes first; a font
    // whose file cannot be removed keeps it.
    if ((openType || (keepOpenType && embedded)) && !RemoveEmbeddedFont())
        return false;
    ::EmbedFontProgram(GetFontDescriptorDict(), installed, keepOpenType);
    ReleaseCaches();
    return true;
}

bool GOFontResource::EmbedInstalledFont() {
    return EmbedInstalledProgram(false);
}

bool GOFontResource::EmbedInstalledFontKeepOpenType() {
    return EmbedInstalledProgram(true);
}

// Embeds either the given font file under the given name or, when the object is invalid or null,
// the job's result under the job's own name.
bool GOFontResource::EmbedSubset(GFSubsetJob& job, const GString& name, const GAObject& fontFile) {
    try {
        RequireChangePermission();
        GString fontName = name;
        std::unique_ptr<GInStream> data;
        GName kind;
        const bool withFile = fontFile.IsValid() && fontFile.GetType() != GAObjectImp::kNull;
        if (!withFile) {
            GBuffer subsetName;
            // The result is fetched before anything is removed, so a job that yields no data
            // leaves the font as it was.
            job.GetResult(data, subsetName, kind);
            if (!data)
                return false;
            fontName = GString(subsetName, GAsciiEncodingGet(), false);
        }
        // Removing the OpenType file can also rewrite BaseFont without its tag. That is why
        // SetBaseFont comes after it and has the last word on the name.
        if (IsOpenType() && !RemoveEmbeddedFont())
            return false;
        if (withFile)
            SetFontFileStream(GetFontDescriptorDict(), GAStream(fontFile));
        else
            WriteFontFile(GetFontDescriptorDict(), *data, kind);
        SetBaseFont(fontName);
        ReleaseCaches();
        return true;
    } catch (const GException&) {
        return false;
    }
}

// The empty object selects the job's own result, whose name replaces the empty one passed here.
bool GOFontResource::EmbedSubset(GFSubsetJob& job) {
    return EmbedSubset(job, GString(), GAObject());
}

// Nothing is recorded here; the job is left unchanged.
void GOFontResource::UpdateSubsetInfo(GFSubsetJob&) {}
