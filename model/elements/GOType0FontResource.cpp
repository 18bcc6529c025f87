#include "model/elements/GOType0FontResource.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GBitWriter.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContext.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFCMapCIDWalk.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "fonts/management/GFSubsetJob.h"
#include "fonts/management/GFSubstituteFont.h"
#include "model/GOCloneStrategy.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOText.h"
#include "model/native/GOCompositeArrayCreator.h"
#include "model/native/GOExceptionContextGOFontResource.h"
#include "model/resources/GOFontDictBuilders.h"
#include "model/resources/GOFontDictParts.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cstring>
#include <vector>

namespace {

// The array's element as a number of the CID range's type; GAExWrongObjectType otherwise.
int64_t Type0ReadCID(const GAArray& array, int32_t index) {
    // The 64-bit result lets the callers add an offset to a CID and clamp afterwards without
    // overflow.
    return array.GetNumber(index).GetLong();
}

} // namespace

GOType0FontResource::GOType0FontResource() = default;

GOType0FontResource::GOType0FontResource(const GADict& fontDict) : GOFontResource(fontDict) {}

GOType0FontResource::GOType0FontResource(const GOType0FontResource& source,
                                         GOCloneStrategy& strategy)
    : GOFontResource(source, strategy), mEncoding(source.mEncoding), mWidths(source.mWidths),
      mVerticalAdvances(source.mVerticalAdvances), mPositions(source.mPositions),
      mCIDSet(source.mCIDSet), mCIDSetLoaded(source.mCIDSetLoaded) {}

GOType0FontResource::~GOType0FontResource() = default;

const GOObjectKindSet& GOType0FontResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOFontResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOType0FontResource::CloneResource(GOCloneStrategy& strategy) const {
    auto* copy = new GOType0FontResource(*this, strategy);
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    GSharedObject<GOResource> held(copy);
    GOObjectFactory::Instance()->RegisterResource(copy);
    // A copy that arrives with something cached reports to the font cache, as the loaders below do
    // after filling a table.
    if (!copy->mEncoding.IsNull() || copy->mWidths || copy->mVerticalAdvances || copy->mPositions ||
        copy->mCIDSet || copy->mCIDSetLoaded || copy->HasCachedFacts())
        copy->TouchFontCache();
    return copy;
}

void GOType0FontResource::Process(GOVisitor& visitor) {
    try {
        visitor.VisitType0FontResource(this);
    } catch (const GException&) {
        // The handler runs inside the catch block, while the exception is still current;
        // exceptions of other types pass through to the caller.
        visitor.GetExceptionHandler().HandleException();
    }
}

// The dictionary is fetched anew on each call, so an edit to it is seen at once. Only the first
// descendant counts here.
GADict GOType0FontResource::GetDescendantFont() {
    return mFontDict.GetArray("DescendantFonts").GetDict(0);
}

// The result is left untyped because the entry may be absent or of another type; callers test for
// a dictionary before using it.
GAObject GOType0FontResource::GetFontDescriptor() {
    return GetDescendantFont().Get("FontDescriptor");
}

// Answers 1 for CIDFontType0, 2 for CIDFontType2 and 0 for anything else. Only 2 uses a
// CIDToGIDMap, and 0 makes the searches for a font file or an installed font give up.
int32_t GOType0FontResource::GetCIDFontSubtype() {
    const GAObject subtype = GetDescendantFont().Get("Subtype");
    if (subtype.GetType() != GAObjectImp::kName)
        return 0;
    const GAName name(subtype);
    if (name.EqualsChars("CIDFontType0"))
        return 1;
    if (name.EqualsChars("CIDFontType2"))
        return 2;
    return 0;
}

// Nothing in the dictionaries changes; the next question reads them again. References handed out
// by GetCompositeEncoding may end here unless the caller holds the encoding itself.
void GOType0FontResource::ReleaseCaches() {
    mEncoding = nullptr;
    mWidths.reset();
    mVerticalAdvances.reset();
    mPositions.reset();
    mCIDSet.reset();
    mCIDSetLoaded = false;
    mDefaultWidthLoaded = false;
    mDefaultVerticalAdvanceLoaded = false;
    mSubstituteLoaded = false;
    mSubstitute.reset();
    GOFontResource::ReleaseCaches();
}

void GOType0FontResource::LoadSubstitute() {
    if (mSubstituteLoaded)
        return;
    // Set before the search, so a search that finds nothing or fails is not repeated for each
    // glyph; only ReleaseCaches allows another.
    mSubstituteLoaded = true;
    mSubstitute.reset();
    if (HasFontProgram())
        return;
    try {
        GString name;
        const GADict descendant = GetDescendantFont();
        GBuffer bytes;
        const GAObject base = descendant.Get("BaseFont");
        // The descendant's own BaseFont comes first, and the font's general name is used only when
        // that entry is not a name.
        if (base.GetType() == GAObjectImp::kName) {
            GAName(base).GetValue(bytes);
            name = GString(bytes, GPDFDocEncodingGet(), false);
        } else {
            GetFontName(name, true);
        }
        // Both stay 0 in the request when the descriptor is missing or its entries are not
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
        GFSubstituteRequest request = GFMakeSubstituteRequest(name, GetFlags(), weight, angle);
        // The Adobe collections of one script ask for a font that covers its language.
        GBuffer ordering;
        GetCompositeEncoding().GetOrdering(ordering);
        static const char* const kLanguages[][2] = {
            {"Japan1", "ja"}, {"GB1", "zh-cn"}, {"CNS1", "zh-tw"}, {"Korea1", "ko"}, {"KR", "ko"}};
        for (const auto& language : kLanguages)
            if (ordering == GBuffer(language[0]))
                request.mLanguage = language[1];
        // Identity CIDs of a TrueType font are its glyph indexes: a TrueType stand-in keeps
        // them where it can (see GetSubstituteGlyph).
        if (ordering == GBuffer("Identity") && GetCIDFontSubtype() == 2)
            request.mFormat = "TrueType";
        auto program = std::make_shared<GFFont>();
        if (GFFindSubstituteFont(request, *program))
            mSubstitute = program;
    } catch (const GException&) {
        // A dictionary that cannot be read leaves the font without a stand-in.
        mSubstitute.reset();
    }
    TouchFontCache();
}

// Finds the glyph by the code's Unicode text first, and by the CID as glyph index only when there
// is no text. The answer is false when neither route gives a usable glyph; horizontalScale then
// stays 1.
bool GOType0FontResource::GetSubstituteGlyph(const GShortString& code, int32_t cid, GFGlyph& glyph,
                                             double& horizontalScale) {
    horizontalScale = 1;
    LoadSubstitute();
    if (!mSubstitute)
        return false;
    GFEncoding* encoding = GetEncoding();
    GBuffer text;
    int32_t index = -1;
    if (encoding != nullptr && encoding->CodeToUnicode(code, text) && text.Length() >= 2) {
        uint16_t units[2] = {0, 0};
        // The text is copied as 16-bit units, at most two. With a single unit the second stays 0,
        // which is no low surrogate, so pair is false.
        std::memcpy(units, text.Data(), text.Length() >= 4 ? 4 : 2);
        // A character beyond the basic plane comes as a surrogate pair.
        const bool pair =
            units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF;
        // A pair is looked up as one four-byte key holding both units: U+1F600, stored as D83D
        // DE00, becomes 0xD83DDE00.
        const GShortString unicode = pair ? GShortString((unsigned(units[0]) << 16) | units[1], 4)
                                          : GShortString(int(units[0]));
        // A space the stand-in lacks (an en space, say) is drawn as its plain space: no ink.
        const bool space =
            !pair &&
            (units[0] == 0xA0 || (units[0] >= 0x2000 && units[0] <= 0x200B) || units[0] == 0x3000);
        // Index 0 is the missing-glyph shape, so it counts as not found. Only the listed spaces
        // get the second try with U+0020; for any other character the answer is false.
        if ((!mSubstitute->FindGlyphForUnicode(unicode, 0, index) || index <= 0) &&
            (!space || !mSubstitute->FindGlyphForUnicode(GShortString(0x20), 0, index) ||
             index <= 0))
            return false;
    } else {
        // Without Unicode, the CIDs of an Identity-ordered TrueType font are the glyph indexes
        // of the font it was made with; TrueType fonts keep the standard Macintosh order of
        // their first glyphs, so a TrueType stand-in shows the same glyph at the same index.
        GBuffer ordering;
        GetCompositeEncoding().GetOrdering(ordering);
        if (!(ordering == GBuffer("Identity")) || GetCIDFontSubtype() != 2 ||
            !mSubstitute->GetParsedStreamImp()->IsKindOf(GFKinds::FontTrueType()))
            return false;
        index = cid;
        if (index < 0 || index >= mSubstitute->GetGlyphCount())
            return false;
    }
    mSubstitute->GetGlyph(glyph, index);
    if (glyph.IsEmpty())
        return false;
    const double width = GetGlyphWidth(cid);
    const double own = glyph.GetWidth();
    if (!IsVertical() && width > 0 && own > 0)
        horizontalScale = width / own;
    return true;
}

bool GOType0FontResource::GetSubstituteName(GString& out) {
    LoadSubstitute();
    if (!mSubstitute)
        return false;
    GBuffer name;
    mSubstitute->GetPostScriptName(name);
    out = GString(name, GAsciiEncodingGet(), false);
    return true;
}

bool GOType0FontResource::GetFontFile(GAStream& out) {
    const GADict descendant = GetDescendantFont();
    const GAObject descriptor = descendant.Get("FontDescriptor");
    if (descriptor.GetType() != GAObjectImp::kDict)
        return false;
    const GADict descriptorDict(descriptor);
    const int32_t subtype = GetCIDFontSubtype();
    if (subtype == 0)
        return false;
    // FontFile3 is tried for both subtypes and wins over FontFile2, which is considered only for
    // CIDFontType2. On false, out is not touched.
    GAObject file = descriptorDict.Get("FontFile3");
    if (file.GetType() != GAObjectImp::kStream && subtype == 2)
        file = descriptorDict.Get("FontFile2");
    if (file.GetType() != GAObjectImp::kStream)
        return false;
    out = GAStream(file);
    return true;
}

void GOType0FontResource::SetBaseFont(const GString& name) {
    GString old;
    GetFontName(old, true);
    GOFontResource::SetBaseFont(name);
    const GAArray descendants = mFontDict.GetArray("DescendantFonts");
    for (int32_t i = 0; i < descendants.GetCount(); ++i) {
        // Both dictionaries are looked up before the first name is written, so a failure in the
        // lookup leaves this descendant's two names as they were.
        const GADict descendant = descendants.GetDict(i);
        GAName(descendant.Get("BaseFont"));
        const GADict descriptor = descendant.GetDict("FontDescriptor");
        PutFontName(descendant, "BaseFont", name);
        PutFontName(descriptor, "FontName", name);
    }
    GString renamed;
    GetFontName(renamed, true);
    if (!(renamed == old) && !IsEmbedded() && !IsSubset())
        ReleaseCaches();
}

// The name comes without its subset tag, so ABCDEF+Name is answered as Name and can be matched
// with an installed font.
bool GOType0FontResource::GetBaseFontName(GString& out) {
    GBuffer bytes = GetDescendantFont().GetName("BaseFont").GetValue();
    StripSubsetTags(bytes);
    DecodeFontName(bytes, out);
    return true;
}

namespace {

// Fills CID tables from entries in file order where a later entry wins, painting the entries
// from the last to the first so that every CID is written once: a file of many overlapping
// ranges costs no more than the CID space, whatever the ranges are.
template <class Value>
class Type0CIDPainter {
public:
    // The painter keeps a reference, so the table must outlive it; nothing reaches the table until
    // Paint.
    explicit Type0CIDPainter(std::unordered_map<int32_t, Value>& table) : mTable(table) {}

    // Bounds are inclusive and clamped while still 64-bit, before the casts: -5 to 3 becomes 0 to
    // 3. A range that is reversed or wholly outside the CID space is dropped.
    void AddRange(int64_t first, int64_t last, const Value& value) {
        if (first < 0)
            first = 0;
        if (last > GOType0FontResource::kLastCID)
            last = GOType0FontResource::kLastCID;
        if (first <= last)
            mRanges.push_back({static_cast<int32_t>(first), static_cast<int32_t>(last), value});
    }

    void Paint() {
        // Without ranges the large skip table is not allocated at all.
        if (mRanges.empty())
            return;
        // mNext[c] leads to the first CID at or after c that is not painted yet.
        mNext.resize(static_cast<size_t>(GOType0FontResource::kLastCID) + 2);
        // Each CID starts as its own next free one. The element after kLastCID is not painted,
        // since AddRange clamps, and so gives Find a place to stop when everything before it is
        // taken.
        for (size_t c = 0; c < mNext.size(); ++c)
            mNext[c] = static_cast<int32_t>(c);
        // Take 1 to 5 with width 500, then 3 to 4 with 600. The later range is painted first and
        // takes 3 and 4; the earlier one then writes 1 and 2, jumps from 3 to 5 and writes 5.
        // Painting forwards would give the same table but write 3 and 4 twice.
        for (auto range = mRanges.rbegin(); range != mRanges.rend(); ++range) {
            for (int32_t cid = Find(range->mFirst); cid <= range->mLast; cid = Find(cid)) {
                mTable[cid] = range->mValue;
                // The painted CID now points past itself, which is how later searches skip it.
                mNext[static_cast<size_t>(cid)] = cid + 1;
            }
        }
    }

private:
    struct Range {
        int32_t mFirst;
        int32_t mLast;
        Value mValue;
    };

    // The first loop follows the links to the next free CID; the second points every link it
    // passed straight there, so long painted runs are crossed in few steps afterwards.
    int32_t Find(int32_t cid) {
        int32_t root = cid;
        while (mNext[static_cast<size_t>(root)] != root)
            root = mNext[static_cast<size_t>(root)];
        while (mNext[static_cast<size_t>(cid)] != root) {
            const int32_t next = mNext[static_cast<size_t>(cid)];
            mNext[static_cast<size_t>(cid)] = root;
            cid = next;
        }
        return root;
    }

    std::unordered_map<int32_t, Value>& mTable;
    std::vector<Range> mRanges;
    std::vector<int32_t> mNext;
};

} // namespace

void GOType0FontResource::LoadWidths() {
    if (mWidths)
        return;
    // The table is filled locally and stored at the end, so an entry that raises leaves mWidths
    // empty and the next question reads W again.
    auto widths = std::make_shared<WidthTable>();
    const GAObject w = GetDescendantFont().Get("W");
    if (w.GetType() == GAObjectImp::kArray) {
        Type0CIDPainter<double> painter(*widths);
        const GAArray entries(w);
        const int32_t count = entries.GetCount();
        for (int32_t i = 0; i < count;) {
            const int64_t first = Type0ReadCID(entries, i);
            const GAObject next = entries.Get(i + 1);
            // W mixes two forms. In 120 [400 325] 200 210 500, the list gives CID 120 the width
            // 400 and CID 121 the width 325, and i moves by 2; the triple gives 200 to 210 the
            // width 500, and i moves by 3.
            if (next.GetType() == GAObjectImp::kArray) {
                const GAArray list(next);
                const int32_t n = list.GetCount();
                for (int32_t k = 0; k < n; ++k) {
                    const double width = list.GetNumber(k).GetReal();
                    painter.AddRange(first + k, first + k, width);
                }
                i += 2;
            } else {
                const int64_t last = Type0ReadCID(entries, i + 1);
                painter.AddRange(first, last, entries.GetNumber(i + 2).GetReal());
                i += 3;
            }
        }
        painter.Paint();
    }
    mWidths = widths;
    TouchFontCache();
}

void GOType0FontResource::LoadVerticalMetrics() {
    // Both vertical tables are stored together at the end, so testing one of them is enough.
    if (mVerticalAdvances)
        return;
    struct Metrics {
        double mW1y;
        Position mPosition;
    };
    std::unordered_map<int32_t, Metrics> metrics;
    const GAObject w2 = GetDescendantFont().Get("W2");
    if (w2.GetType() == GAObjectImp::kArray) {
        Type0CIDPainter<Metrics> painter(metrics);
        const GAArray entries(w2);
        const int32_t count = entries.GetCount();
        for (int32_t i = 0; i < count;) {
            const int64_t first = Type0ReadCID(entries, i);
            const GAObject next = entries.Get(i + 1);
            // W2 has the same two forms with three numbers per CID: 120 [-1000 250 772] gives CID
            // 120 the advance -1000 and the origin 250, 772. The range form takes five elements,
            // first and last CID and then those three.
            if (next.GetType() == GAObjectImp::kArray) {
                const GAArray list(next);
                const int32_t n = list.GetCount();
                // The product is taken in 64 bits so that it cannot overflow for a very long list.
                for (int32_t k = 0; 3 * static_cast<int64_t>(k) < n; ++k) {
                    const Metrics value{
                        list.GetNumber(3 * k).GetReal(),
                        {list.GetNumber(3 * k + 1).GetReal(), list.GetNumber(3 * k + 2).GetReal()}};
                    painter.AddRange(first + k, first + k, value);
                }
                i += 2;
            } else {
                const int64_t last = Type0ReadCID(entries, i + 1);
                const Metrics value{
                    entries.GetNumber(i + 2).GetReal(),
                    {entries.GetNumber(i + 3).GetReal(), entries.GetNumber(i + 4).GetReal()}};
                painter.AddRange(first, last, value);
                i += 5;
            }
        }
        painter.Paint();
    }
    auto advances = std::make_shared<WidthTable>();
    auto positions = std::make_shared<PositionTable>();
    // The painted entries are split in two because an advance and an origin are looked up, and
    // replaced by defaults, separately.
    for (const auto& entry : metrics) {
        (*advances)[entry.first] = entry.second.mW1y;
        (*positions)[entry.first] = entry.second.mPosition;
    }
    mVerticalAdvances = advances;
    mPositions = positions;
    TouchFontCache();
}

double GOType0FontResource::GetGlyphWidth(int32_t cid) {
    LoadWidths();
    const auto found = mWidths->find(cid);
    return found != mWidths->end() ? found->second : GetDefaultWidth();
}

double GOType0FontResource::GetDefaultWidth() {
    if (!mDefaultWidthLoaded) {
        const GAObject dw = GetDescendantFont().Get("DW");
        // 1000 is the default the PDF format sets for DW. The flag is raised after the read, so a
        // failure here is tried again next time.
        mDefaultWidth = dw.GetType() == GAObjectImp::kNumber ? GANumber(dw).GetReal() : 1000.0;
        mDefaultWidthLoaded = true;
    }
    return mDefaultWidth;
}

namespace {

// Element index of DW2 when DW2 is an array that long and the element is a number.
bool Type0ReadDW2(const GADict& descendant, int32_t index, double& out) {
    // On false, out keeps the value the caller put there; that is how the defaults 880 and -1000
    // below survive a missing, short or malformed DW2.
    const GAObject dw2 = descendant.Get("DW2");
    if (dw2.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray array(dw2);
    if (array.GetCount() <= index)
        return false;
    const GAObject value = array.Get(index);
    if (value.GetType() != GAObjectImp::kNumber)
        return false;
    out = GANumber(value).GetReal();
    return true;
}

} // namespace

// Element 0 of DW2, read on each call; the default advance, element 1, is cached instead.
double GOType0FontResource::GetDefaultVerticalOrigin() {
    double value = 880.0;
    Type0ReadDW2(GetDescendantFont(), 0, value);
    return value;
}

double GOType0FontResource::GetDefaultVerticalAdvance() {
    if (!mDefaultVerticalAdvanceLoaded) {
        double value = -1000.0;
        Type0ReadDW2(GetDescendantFont(), 1, value);
        mDefaultVerticalAdvance = value;
        mDefaultVerticalAdvanceLoaded = true;
    }
    return mDefaultVerticalAdvance;
}

void GOType0FontResource::GetVerticalMetrics(int32_t cid, double& w1y, double& vx, double& vy) {
    LoadVerticalMetrics();
    const auto advance = mVerticalAdvances->find(cid);
    w1y = advance != mVerticalAdvances->end() ? advance->second : GetDefaultVerticalAdvance();
    const auto position = mPositions->find(cid);
    if (position != mPositions->end()) {
        vx = position->second.mVx;
        vy = position->second.mVy;
    } else {
        // Without an entry in W2 the origin sits above the middle of the glyph: a width of 600
        // gives vx 300, with vy from DW2 or 880. Changing the widths therefore moves vertical text
        // too.
        vx = GetGlyphWidth(cid) * 0.5;
        vy = GetDefaultVerticalOrigin();
    }
}

void GOType0FontResource::GetVerticalOrigin(int32_t cid, double& vx, double& vy) {
    double w1y = 0;
    GetVerticalMetrics(cid, w1y, vx, vy);
}

double GOType0FontResource::GetVerticalAdvance(int32_t cid) {
    double w1y = 0;
    double vx = 0;
    double vy = 0;
    GetVerticalMetrics(cid, w1y, vx, vy);
    return w1y;
}

void GOType0FontResource::LoadCIDSet() {
    if (mCIDSetLoaded)
        return;
    // Raised before anything is read, so a font without a CIDSet is not searched again;
    // ResetCIDSetCache lowers it.
    mCIDSetLoaded = true;
    TouchFontCache();
    const GAObject descriptor = GetDescendantFont().Get("FontDescriptor");
    if (descriptor.GetType() != GAObjectImp::kDict)
        return;
    const GAObject stream = GADict(descriptor).Get("CIDSet");
    if (stream.GetType() != GAObjectImp::kStream)
        return;
    auto set = std::make_shared<CIDSet>();
    // Stored before the stream is decoded, so a stream that fails leaves an empty set, and
    // HasCIDSet still answers true on later calls.
    mCIDSet = set;
    GBuffer data;
    GAStream(stream).GetData(data);
    // Bits beyond the last CID name nothing a font can show.
    const int64_t bytes = data.Length() < (kLastCID + 1) / 8 ? data.Length() : (kLastCID + 1) / 8;
    for (int64_t i = 0; i < bytes; ++i) {
        // The highest bit of a byte is its lowest CID: 0x40 in byte 1 is bit 1 there and stands
        // for CID 9.
        const auto byte = static_cast<uint8_t>(data.Data()[i]);
        for (int bit = 0; bit < 8; ++bit)
            if ((byte & (0x80 >> bit)) != 0)
                set->insert(static_cast<int32_t>(i * 8 + bit));
    }
}

std::shared_ptr<const GOType0FontResource::CIDSet> GOType0FontResource::GetCIDSet() {
    LoadCIDSet();
    return mCIDSet;
}

bool GOType0FontResource::HasCIDSet() {
    LoadCIDSet();
    return mCIDSet != nullptr;
}

bool GOType0FontResource::IsEncodingEmbedded() {
    return mFontDict.Get("Encoding").GetType() == GAObjectImp::kStream;
}

namespace {

// Pops the font's exception context however the scope is left.
class Type0ContextScope {
public:
    explicit Type0ContextScope(const GOFontResource& font) {
        PushExceptionContextFontResource(font);
    }
    ~Type0ContextScope() { PopExceptionContext(); }
    // Copying is barred because two scopes would pop the one context that was pushed.
    Type0ContextScope(const Type0ContextScope&) = delete;
    Type0ContextScope& operator=(const Type0ContextScope&) = delete;
};

// A CIDSystemInfo entry as bytes: a string's text in ASCII.
GBuffer Type0SystemInfoText(const GADict& info, const char* key) {
    GString text;
    info.GetString(key).GetText(text);
    GBuffer bytes;
    text.EncodeInto(bytes, GAsciiEncodingGet());
    return bytes;
}

} // namespace

// The reference is good only while the encoding is held. Methods here that replace mEncoding or
// drop the caches would end it, so a caller that goes on using it across such a step takes a
// shared hold first.
GFEncodingComposite& GOType0FontResource::GetCompositeEncoding() {
    if (mEncoding.IsNull()) {
        // Stored before it is filled, so that a failure part-way leaves what was filled and a
        // question asked while filling finds the encoding instead of building a second one.
        mEncoding = new GFEncodingComposite;
        // This extra hold keeps the encoding alive if something called during the filling clears
        // mEncoding.
        GSharedObject<GFEncodingComposite> held = mEncoding;
        Type0ContextScope scope(*this);
        FillCompositeEncoding(*held);
        TouchFontCache();
        return *held;
    }
    return *mEncoding;
}

// Fills in a fixed order: program, CMap, collection, glyph map, ToUnicode. Each of the last three
// has its own try block, so one unreadable entry does not cost the font the others.
void GOType0FontResource::FillCompositeEncoding(GFEncodingComposite& encoding) {
    GFFont program;
    if (GetFontProgram(program))
        encoding.SetFont(program);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!factory)
        return;
    GFCMapCID cmap;
    if (factory->LoadCMap(mFontDict.Get("Encoding"), cmap))
        encoding.SetCMap(cmap);
    try {
        // This has to follow SetCMap, because the writing mode passed on for the collection is
        // asked from the encoding.
        const GADict info = GetDescendantFont().GetDict("CIDSystemInfo");
        const GBuffer registry = Type0SystemInfoText(info, "Registry");
        const GBuffer ordering = Type0SystemInfoText(info, "Ordering");
        const int32_t supplement = info.GetNumber("Supplement").GetInt();
        if (GFParsedStreamManager* manager = factory->GetParsedStreamManager())
            manager->AttachPredefinedCMaps(registry, ordering, supplement,
                                           encoding.GetWritingMode(), encoding);
    } catch (const GException&) {
        // Without a readable collection the encoding keeps its own.
    }
    try {
        // Only a CIDFontType2 font with a program of its own gets a map. It starts as the
        // identity, which covers a name or a missing entry, and a stream replaces it. If reading
        // the stream raises, no map is set at all.
        if (GetCIDFontSubtype() == 2 && (IsEmbedded() || IsSubset())) {
            auto map = std::make_unique<GFCIDToGIDMap>();
            map->CreateIdentity();
            const GAObject entry = GetDescendantFont().Get("CIDToGIDMap");
            if (entry.GetType() == GAObjectImp::kStream) {
                const std::unique_ptr<GInStream> data(GAStream(entry).OpenData(true));
                if (data)
                    map->CreateFromStream(*data);
            }
            encoding.SetCIDToGIDMap(std::move(map));
        }
    } catch (const GException&) {
        // An unreadable map leaves the encoding's own rules.
    }
    try {
        const GAObject toUnicode = mFontDict.Get("ToUnicode");
        GFCMapUnicode map;
        if (toUnicode.GetType() == GAObjectImp::kStream &&
            factory->LoadToUnicodeCMap(toUnicode, map))
            encoding.SetToUnicodeCMap(map);
    } catch (const GException&) {
        // Without ToUnicode the text comes from the collection or the program.
    }
}

GFEncoding* GOType0FontResource::GetEncoding() {
    return &GetCompositeEncoding();
}

bool GOType0FontResource::CanEmbed(int32_t& reason) {
    if (!GOFontResource::CanEmbed(reason))
        return false;
    // An encoding known only by name cannot say which glyphs its codes need, so embedding is
    // refused with reason 3.
    if (GetCompositeEncoding().UsesEmptyFallbackCMap()) {
        reason = 3;
        return false;
    }
    return true;
}

bool GOType0FontResource::IsVertical() {
    return GetCompositeEncoding().GetWritingMode() != 0;
}

int32_t GOType0FontResource::GetCodeStatus(const GShortString& code) {
    return GetCompositeEncoding().GetCodeStatus(code);
}

bool GOType0FontResource::HasMissingGlyphs(const GBuffer& codes) {
    GFEncodingComposite& encoding = GetCompositeEncoding();
    // With an empty CMap no code leads to a glyph, so the answer is true even for an empty string.
    // With a usable CMap an empty string has nothing missing.
    if (encoding.GetCMap().IsEmpty())
        return true;
    GTable<GShortString> split;
    encoding.SplitCodes(codes, split);
    for (int32_t i = split.GetCount() - 1; i >= 0; --i)
        if (GetCodeStatus(split[i]) != GFEncoding::kGlyphPresent)
            return true;
    return false;
}

// An unmapped code is treated as CID 0, so it takes the metrics of the missing glyph instead of
// raising.
int32_t GOType0FontResource::CIDOfCode(const GShortString& code) {
    int32_t cid = 0;
    if (!GetCompositeEncoding().CodeToCID(code, cid))
        cid = 0;
    return cid;
}

// The meaning of a and b depends on the writing mode: the origin's x and y in vertical fonts, the
// width and 0 in horizontal ones.
void GOType0FontResource::GetCodeMetrics(const GShortString& code, double& a, double& b) {
    const int32_t cid = CIDOfCode(code);
    if (IsVertical()) {
        GetVerticalOrigin(cid, a, b);
    } else {
        a = GetGlyphWidth(cid);
        b = 0;
    }
}

// The question differs by subtype. For CIDFontType0, every code the CMap can produce must have a
// glyph; otherwise, every glyph of the program must be reachable from some code.
bool GOType0FontResource::IsComplete() {
    GFEncodingComposite& encoding = GetCompositeEncoding();
    if (GetCIDFontSubtype() == 1) {
        GBuffer name;
        encoding.GetCMap().GetName(name);
        // The Identity CMaps are accepted by name, without a walk through their codes.
        if (name == GBuffer("Identity-H") || name == GBuffer("Identity-V"))
            return true;
        // Any other CMap: the program must serve every code the CMap can produce.
        GFCMapCIDWalk walk(encoding.GetCMap(), 1, false);
        while (walk.Next())
            if (encoding.GetCodeStatus(walk.GetCode()) != GFEncoding::kGlyphPresent)
                return false;
        return true;
    }
    const GFFont program = RequireFontProgram();
    const int32_t count = program.GetGlyphCount();
    // One flag per glyph makes sure that a glyph reached by several codes is counted once. With
    // three glyphs and codes leading to 0, 2 and 2, left ends at 1 and the answer is false.
    std::vector<bool> unreached(count > 0 ? static_cast<size_t>(count) : 0, true);
    int32_t left = count > 0 ? count : 0;
    GFCMapCIDWalk walk(encoding.GetCMap(), 1, false);
    // The walk stops as soon as nothing is left; a program without glyphs counts as complete at
    // once.
    while (left > 0 && walk.Next()) {
        int32_t glyph = -1;
        if (encoding.CodeToGlyphIndex(walk.GetCode(), glyph) && glyph >= 0 && glyph < count &&
            unreached[static_cast<size_t>(glyph)]) {
            unreached[static_cast<size_t>(glyph)] = false;
            --left;
        }
    }
    return left == 0;
}

bool GOType0FontResource::FindInstalledFontProgram(GFFont& out) {
    try {
        GString name;
        GetBaseFontName(name);
        int32_t kind = 0;
        // The subtype selects the kind of program to look for. An unknown subtype, a missing
        // factory and a GException all give the same answer, false.
        switch (GetCIDFontSubtype()) {
        case 1:
            kind = GOObjectFactory::kFontKindCIDType0;
            break;
        case 2:
            kind = GOObjectFactory::kFontKindCIDType2;
            break;
        default:
            return false;
        }
        GOObjectFactory* factory = GOObjectFactory::Instance();
        return factory && factory->FindInstalledFont(name, kind, out, 0, nullptr, true);
    } catch (const GException&) {
        return false;
    }
}

bool GOType0FontResource::GetGlyphForCID(int32_t cid, GFGlyph& glyph) {
    return GetCompositeEncoding().TryGetGlyphForCID(cid, glyph);
}

void GOType0FontResource::GetGlyphBBoxForCID(int32_t cid, GRectBase<double>& box) {
    GFGlyph glyph;
    if (GetGlyphForCID(cid, glyph) && !glyph.IsEmpty()) {
        box = glyph.GetBBox();
        return;
    }
    // Without a glyph shape the font's box is narrowed with the metrics: the right edge becomes
    // the glyph's width and the bottom w1y + vy, which is -1000 + 880 = -120 with the default
    // vertical metrics. The left and top edges stay the font's.
    GetFontBBox(box);
    double w1y = 0;
    double vx = 0;
    double vy = 0;
    GetVerticalMetrics(cid, w1y, vx, vy);
    box.mX1 = GetGlyphWidth(cid);
    box.mY0 = w1y + vy;
}

// Embedding, subsets and re-encoding.

namespace {

constexpr int32_t kType0TextKind = 25;
constexpr int32_t kType0ClipTextKind = 26;
// The longest run of zero bits written at once.
constexpr int32_t kType0MaxZeroRun = 31;

bool Type0IsIdentityName(const GBuffer& name) {
    return name == GBuffer("Identity-H") || name == GBuffer("Identity-V");
}

GTable<GAFilter> Type0FlateFilters() {
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 1, 1, 8));
    return filters;
}

// A new stream of the bytes, compressed with Flate without predictor.
GAStream Type0FlateStream(const GADoc& doc, const GBuffer& data) {
    return GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect), data, false, Type0FlateFilters());
}

// The value of CIDToGIDMap for the map: the name Identity, else the full table as a stream
// (a table read from a file may stop early; the entries after it are glyph 0).
GAObject Type0CIDToGIDMapObject(const GADoc& doc, const GFCIDToGIDMap& map) {
    if (map.IsIdentity())
        return GAName(doc, GBuffer("Identity"), GAObjectImp::kCreateDirect);
    GBuffer table = map.GetData();
    // The table is brought to exactly the full size either way: a short one is padded by hand and
    // a long one is cut.
    if (table.Length() < GFCIDToGIDMap::kFullTableBytes) {
        const int32_t used = table.Length();
        table.SetLength(GFCIDToGIDMap::kFullTableBytes);
        std::memset(table.WritableCStr() + used, 0,
                    static_cast<size_t>(GFCIDToGIDMap::kFullTableBytes - used));
    } else if (table.Length() > GFCIDToGIDMap::kFullTableBytes) {
        table.SetLength(GFCIDToGIDMap::kFullTableBytes);
    }
    return Type0FlateStream(doc, table);
}

bool Type0SameCollection(const GFEncodingComposite& a, const GFEncodingComposite& b) {
    GBuffer registryA;
    GBuffer registryB;
    GBuffer orderingA;
    GBuffer orderingB;
    a.GetRegistry(registryA);
    b.GetRegistry(registryB);
    a.GetOrdering(orderingA);
    b.GetOrdering(orderingB);
    // The supplement counts too, so Adobe Japan1 4 and Adobe Japan1 6 are different collections,
    // and going from one to the other makes ApplyEncoding rebuild the width arrays.
    return registryA == registryB && orderingA == orderingB &&
           a.GetSupplement() == b.GetSupplement();
}

bool Type0SameToUnicode(const GFEncoding& a, const GFEncoding& b) {
    GFCMapUnicode mapA;
    GFCMapUnicode mapB;
    const bool hasA = a.GetToUnicodeCMap(mapA);
    const bool hasB = b.GetToUnicodeCMap(mapB);
    if (hasA != hasB)
        return false;
    // Two encodings without a map agree. Otherwise it is the parsed stream behind each map that is
    // compared, not the entries.
    return !hasA || mapA.GetParsedStreamImp() == mapB.GetParsedStreamImp();
}

// Marks the CIDs whose glyphs the subset keeps.
class GatherCIDsInSubset : public GFEncodingComposite::CIDGIDProcessor {
public:
    // Both the job and the vector are kept by reference and must outlive the walk; the results
    // land in the caller's vector.
    GatherCIDsInSubset(GFSubsetJob& subset, std::vector<bool>& present)
        : mSubset(subset), mPresent(present) {}
    void Process(int32_t cid, int32_t glyph) override {
        // The range test keeps a CID outside the vector from being written past its ends.
        if (cid >= 0 && cid < static_cast<int32_t>(mPresent.size()) && mSubset.IsGlyphUsed(glyph))
            mPresent[static_cast<size_t>(cid)] = true;
    }

private:
    GFSubsetJob& mSubset;
    std::vector<bool>& mPresent;
};

// Bit k for CID k, most significant bit first, up to the byte of the last marked CID; zeros go
// out in runs of at most 31 bits.
GBuffer Type0EncodeCIDBits(const std::vector<bool>& present) {
    GBuffer bytes;
    GMemoryOutStream out(&bytes);
    GBitWriter writer(out);
    int64_t zeros = 0;
    for (size_t cid = 0; cid < present.size(); ++cid) {
        // Zeros are only counted until the next marked CID, so those after the last one are not
        // written. CIDs 0, 3 and 9 come out as the bytes 0x90 and 0x40.
        if (!present[cid]) {
            ++zeros;
            continue;
        }
        // A gap of 70 unmarked CIDs goes out as runs of 31, 31 and 8 bits.
        while (zeros > 0) {
            const int32_t run =
                zeros > kType0MaxZeroRun ? kType0MaxZeroRun : static_cast<int32_t>(zeros);
            writer.WriteBits(0, run);
            zeros -= run;
        }
        writer.WriteBits(1, 1);
    }
    writer.Flush();
    return bytes;
}

} // namespace

GBuffer GOType0FontResource::EncodeCIDSet(const CIDSet& cids) {
    // Marking a vector first puts the CIDs in ascending order, which the bit stream needs whatever
    // order the set gives them in. CIDs outside the range are skipped.
    std::vector<bool> present(static_cast<size_t>(kLastCID + 1), false);
    for (const int32_t cid : cids)
        if (cid >= 0 && cid <= kLastCID)
            present[static_cast<size_t>(cid)] = true;
    return Type0EncodeCIDBits(present);
}

// The next question reads the stream again; RemoveCIDSet instead leaves the absence recorded as
// known.
void GOType0FontResource::ResetCIDSetCache() {
    mCIDSet.reset();
    mCIDSetLoaded = false;
}

void GOType0FontResource::ResetMetricTables() {
    mWidths.reset();
    mVerticalAdvances.reset();
    mPositions.reset();
    mDefaultWidthLoaded = false;
    mDefaultVerticalAdvanceLoaded = false;
}

bool GOType0FontResource::DropCIDToGIDMap() {
    RequireChangePermission();
    const GADict descendant = GetDescendantFont();
    if (!descendant.HasKey("CIDToGIDMap"))
        return false;
    descendant.Remove("CIDToGIDMap");
    // The cached encoding may still carry the removed map, so it is dropped and built again on
    // demand. When there was no entry, it is kept.
    mEncoding = nullptr;
    return true;
}

// Does nothing for subtypes other than CIDFontType2, or when the encoding ends up without a map.
// rebuild is passed on to the encoding and tells it that a former map was just dropped.
void GOType0FontResource::WriteCIDToGIDMap(bool rebuild) {
    RequireChangePermission();
    if (GetCIDFontSubtype() != 2)
        return;
    GFEncodingComposite& encoding = GetCompositeEncoding();
    encoding.BuildCIDToGIDMap(rebuild);
    const GFCIDToGIDMap* map = encoding.GetCIDToGIDMap();
    if (map == nullptr)
        return;
    const GADict descendant = GetDescendantFont();
    descendant.Put("CIDToGIDMap", Type0CIDToGIDMapObject(descendant.GetDoc(), *map));
}

void GOType0FontResource::WriteMapFirst() {
    RequireChangePermission();
    // This must run before the base class embeds anything, because IsEmbedded answers differently
    // afterwards. A map belonging to an embedded program is kept; one left on an unembedded font
    // is removed and made anew.
    const bool rebuild = IsEmbedded() ? false : DropCIDToGIDMap();
    WriteCIDToGIDMap(rebuild);
}

void GOType0FontResource::EmbedFontFile(const GAStream& fontFile) {
    WriteMapFirst();
    GOFontResource::EmbedFontFile(fontFile);
    EmbedCMap();
}

bool GOType0FontResource::EmbedFontProgram(const GFFont& program) {
    RequireChangePermission();
    const bool rebuild = IsEmbedded() ? false : DropCIDToGIDMap();
    // The caches go first so that the program is set on a freshly read encoding. The map written
    // next is then worked out from the very program being embedded.
    ReleaseCaches();
    GetCompositeEncoding().SetFont(program);
    WriteCIDToGIDMap(rebuild);
    // A program that gave no font file leaves the font as unembedded as it was.
    if (!GOFontResource::EmbedFontProgram(program))
        return false;
    return EmbedCMap();
}

bool GOType0FontResource::EmbedInstalledFont() {
    WriteMapFirst();
    // The CMap is embedded only once the program is in, so a failed search leaves Encoding as it
    // was.
    return GOFontResource::EmbedInstalledFont() && EmbedCMap();
}

bool GOType0FontResource::EmbedInstalledFontKeepOpenType() {
    WriteMapFirst();
    return GOFontResource::EmbedInstalledFontKeepOpenType() && EmbedCMap();
}

bool GOType0FontResource::EmbedSubset(GFSubsetJob& job, const GString& name,
                                      const GAObject& fontFile) {
    try {
        WriteMapFirst();
    } catch (const GException&) {
        // A failure while writing the map is answered with false; one raised by the base class or
        // by EmbedCMap goes to the caller.
        return false;
    }
    return GOFontResource::EmbedSubset(job, name, fontFile) && EmbedCMap();
}

// True means the encoding needs nothing further: it is already a stream, is one of the Identity
// names, or was written now. An entry that is neither a stream nor a name gives false.
bool GOType0FontResource::EmbedCMap() {
    RequireChangePermission();
    const GAObject encoding = mFontDict.Get("Encoding");
    if (encoding.GetType() == GAObjectImp::kStream)
        return true;
    if (encoding.GetType() != GAObjectImp::kName)
        return false;
    GBuffer name;
    GAName(encoding).GetValue(name);
    if (Type0IsIdentityName(name))
        return true;
    GFEncodingComposite& composite = GetCompositeEncoding();
    // A CMap that could not be loaded is known by its name alone: embedding the empty
    // stand-in would lose it.
    if (composite.UsesEmptyFallbackCMap())
        return false;
    mFontDict.Put("Encoding", WriteCMapStream(mFontDict.GetDoc(), composite.GetCMap()));
    return true;
}

bool GOType0FontResource::UnembedCMap() {
    RequireChangePermission();
    if (mFontDict.Get("Encoding").GetType() != GAObjectImp::kStream)
        return true;
    GFEncodingComposite& composite = GetCompositeEncoding();
    if (composite.UsesEmptyFallbackCMap())
        return false;
    GBuffer name;
    composite.GetCMap().GetName(name);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    GFCMapCID predefined;
    // The stream is replaced by its name only if a predefined CMap of that name exists and has
    // equal content. A custom CMap that merely borrows a known name would otherwise lose its
    // mappings.
    if (factory == nullptr ||
        !factory->LoadPredefinedCMap(GString(name, GAsciiEncodingGet(), false), predefined) ||
        !predefined.GetImp()->IsEqual(*composite.GetCMap().GetImp()))
        return false;
    mFontDict.Put("Encoding", GAName(mFontDict.GetDoc(), name, GAObjectImp::kCreateDirect));
    return true;
}

// Acts only while the current object is a text or clip text shown in this font whose Unicode
// depends on ToUnicode; in all other cases the font is left alone.
void GOType0FontResource::MoveToIdentityCollectionIfNeeded() {
    GOObject* current = GOContextStack::CurrentObject();
    if (current == nullptr)
        return;
    const GOObjectKindSet& kinds = current->GetKindSet();
    GOTextBase* text = nullptr;
    if (kinds.Intersects(GOObjectKindSet(kType0TextKind)))
        text = dynamic_cast<GOText*>(current);
    else if (kinds.Intersects(GOObjectKindSet(kType0ClipTextKind)))
        text = dynamic_cast<GOClipText*>(current);
    // Another font's text says nothing about this one.
    if (text == nullptr || text->GetFontResource() != this || !text->UnicodeDependsOnToUnicode())
        return;
    // The change is made on a copy and mEncoding is switched after the dictionaries are written,
    // so a failure in between leaves the cached encoding untouched.
    GSharedObject<GFEncodingComposite> copy(new GFEncodingComposite(GetCompositeEncoding()));
    copy->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    const GADict descendant = GetDescendantFont();
    WriteType0Encoding(mFontDict, *copy, IsEncodingEmbedded());
    WriteCIDSystemInfo(descendant, *copy);
    mEncoding = copy;
}

bool GOType0FontResource::RemoveEmbeddedFont() {
    const bool removed = GOFontResource::RemoveEmbeddedFont();
    // This comes before DropCIDToGIDMap, which may clear the encoding that the copy is taken from.
    // The caches go last, since the steps before them can load the encoding again.
    MoveToIdentityCollectionIfNeeded();
    const bool dropped = DropCIDToGIDMap();
    UnembedCMap();
    ReleaseCaches();
    // The answer reports a removed program or map; whether the CMap was unembedded does not count.
    return removed || dropped;
}

void GOType0FontResource::UpdateSubsetInfo(GFSubsetJob& job) {
    RequireChangePermission();
    const GADict descriptor = GetFontDescriptorDict();
    GSharedObject<GFEncodingComposite> encoding(&GetCompositeEncoding());
    const GFFont& program = job.GetFont();
    // The walk must use the job's program. If the font's encoding has none or a different one, a
    // copy is given the program, so the cached encoding does not change.
    if (!encoding->HasFont() ||
        encoding->GetFont().GetParsedStreamImp() != program.GetParsedStreamImp()) {
        GSharedObject<GFEncodingComposite> copy(new GFEncodingComposite(*encoding));
        copy->SetFont(program);
        encoding = copy;
    }
    std::vector<bool> present(static_cast<size_t>(kLastCID + 1), false);
    GatherCIDsInSubset gather(job, present);
    encoding->WalkCIDToGID(gather);
    // The walk leaves out glyph 0, which every subset keeps and CID 0 shows.
    if (job.IsGlyphUsed(0))
        present[0] = true;
    descriptor.Put("CIDSet", Type0FlateStream(descriptor.GetDoc(), Type0EncodeCIDBits(present)));
    // The set read earlier describes the former stream, so the next question must read the new
    // one.
    ResetCIDSetCache();
}

void GOType0FontResource::RemoveCIDSet() {
    RequireChangePermission();
    const GAObject descriptor = GetDescendantFont().Get("FontDescriptor");
    if (descriptor.GetType() == GAObjectImp::kDict)
        GADict(descriptor).Remove("CIDSet");
    mCIDSet.reset();
    // Left true on purpose: the set is now known to be absent, and no new look at the dictionary
    // is needed.
    mCIDSetLoaded = true;
}

void GOType0FontResource::SetEncoding(GFEncoding& encoding) {
    auto* composite = dynamic_cast<GFEncodingComposite*>(&encoding);
    // Both the name and the actual type must fit; anything else raises before a change is made.
    if (encoding.GetName() != GBuffer("GFEncodingComposite") || composite == nullptr)
        throw GOSimpleException(kGeneralException);
    ApplyEncoding(composite, false);
}

// Works in three stages: compute the new arrays, ToUnicode stream and glyph map, then write the
// dictionaries, then switch the cached encoding. The encoding passed in is itself modified and, on
// success, becomes the font's own. Setting the current encoding again does nothing unless force is
// given.
void GOType0FontResource::ApplyEncoding(GFEncodingComposite* encoding, bool force) {
    RequireChangePermission();
    if (encoding == nullptr || (!force && encoding == mEncoding.Get()))
        return;
    GSharedObject<GFEncodingComposite> next(encoding);
    const GADict descendant = GetDescendantFont();
    const GADoc doc = mFontDict.GetDoc();

    GFFont program;
    if (GetFontProgram(program)) {
        next->SetFont(program);
    } else {
        // An unembedded font must not keep a program or glyph map that the encoding brought along
        // from elsewhere.
        next->SetCIDToGIDMap(nullptr);
        next->RemoveFont();
    }
    // Held for the whole method, because the old encoding is compared with the new one several
    // times before mEncoding is replaced.
    GSharedObject<GFEncodingComposite> old(&GetCompositeEncoding());
    const bool vertical = next->GetWritingMode() != 0;
    const bool hasW2 = descendant.HasKey("W2");
    const bool collectionChanged = !Type0SameCollection(*next, *old);

    // Everything that can fail comes before the first entry changes.
    double dw = 1000.0;
    double vy = 880.0;
    double w1y = -1000.0;
    GAArray w;
    GAArray w2;
    // Metrics are keyed by CID, so a new collection makes the old arrays meaningless. A font that
    // turns vertical without a W2 needs vertical arrays even within the same collection.
    if (collectionChanged || (vertical && !hasW2)) {
        try {
            GOCompositeArrayCreator creator(*next, doc);
            if (collectionChanged) {
                w = creator.CreateWArray();
                dw = creator.GetDefaultWidth();
            }
            if (vertical) {
                w2 = creator.CreateW2Array();
                w1y = creator.GetDefaultW1y();
                vy = creator.GetDefaultVy();
                // The default vertical origin's x is half the default width.
                if (!w.IsValid() && !IsNearlyEqual(GetDefaultWidth(), creator.GetDefaultWidth(),
                                                   GComparisonTolerance::GetTolerance(),
                                                   GComparisonTolerance::GetRelative())) {
                    // With a default width of 1000 a missing origin has x 500, with 600 it has
                    // 300. W and DW are therefore rewritten to agree with the W2 array when the
                    // dictionary's default differs from the creator's.
                    w = creator.CreateWArray();
                    dw = creator.GetDefaultWidth();
                }
            }
        } catch (const GException&) {
            throw GOException(kCannotCreateWidths);
        }
        // Reached before any write, so a font whose arrays cannot be made keeps its old
        // dictionaries.
        if ((collectionChanged && !w.IsValid()) || (vertical && !w2.IsValid()))
            throw GOException(kCannotCreateWidths);
    }
    const bool sameToUnicode = Type0SameToUnicode(*next, *old);
    GAStream toUnicode;
    GFCMapUnicode toUnicodeMap;
    // A new stream is prepared only for a map that differs from the old one, has entries and can
    // supply its source.
    if (!sameToUnicode && next->GetToUnicodeCMap(toUnicodeMap) && !toUnicodeMap.IsEmpty() &&
        toUnicodeMap.GetImp()->HasSource()) {
        const std::unique_ptr<GInStream> data(toUnicodeMap.GetImp()->OpenSource());
        toUnicode = GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect), *data, false,
                             Type0FlateFilters());
    }
    const bool mapped = GetCIDFontSubtype() == 2 && IsEmbedded();
    if (mapped) {
        // The new CIDs may lead to other glyphs of the embedded program, so a map must exist
        // before the first write; lacking one raises here.
        next->BuildCIDToGIDMap(false);
        if (next->GetCIDToGIDMap() == nullptr)
            throw GOException(kCannotCreateCIDToGIDMap);
    }
    GBuffer oldCMapName;
    old->GetCMap().GetName(oldCMapName);
    // An encoding that was a stream stays one. An embedded font that used an Identity name also
    // gets the new CMap as a stream, so it goes on carrying everything it needs.
    const bool embedCMap =
        IsEncodingEmbedded() || (IsEmbedded() && Type0IsIdentityName(oldCMapName));
    // Taken before WriteType0Encoding runs, so that it can be put back below when the ToUnicode
    // map has not changed.
    const GAObject oldToUnicode = mFontDict.Get("ToUnicode");
    if (descendant.Get("CIDSystemInfo").GetType() != GAObjectImp::kDict)
        descendant.Put("CIDSystemInfo", GADict(doc, GAObjectImp::kCreateDirect));

    WriteType0Encoding(mFontDict, *next, embedCMap);
    WriteCIDSystemInfo(descendant, *next);
    if (w.IsValid()) {
        // An empty array means the default covers every CID, so the key is removed instead of
        // stored; W2 is treated the same way.
        if (w.GetCount() == 0)
            descendant.Remove("W");
        else
            descendant.Put("W", w);
        if (GComparisonTolerance::IsNearlyEqual(dw, 1000.0))
            descendant.Remove("DW");
        else
            descendant.Put("DW", GANumber(doc, dw, GAObjectImp::kCreateDirect));
    }
    if (w2.IsValid()) {
        if (w2.GetCount() == 0)
            descendant.Remove("W2");
        else
            descendant.Put("W2", w2);
        // DW2 holds both numbers, so it can go only when both are the defaults. With vy 900 and
        // w1y -1000, the pair is written in full.
        if (GComparisonTolerance::IsNearlyEqual(vy, 880.0) &&
            GComparisonTolerance::IsNearlyEqual(w1y, -1000.0)) {
            descendant.Remove("DW2");
        } else {
            const GAArray dw2(doc, GAObjectImp::kCreateDirect);
            dw2.Append(GANumber(doc, vy, GAObjectImp::kCreateDirect));
            dw2.Append(GANumber(doc, w1y, GAObjectImp::kCreateDirect));
            descendant.Put("DW2", dw2);
        }
    } else if (w.IsValid()) {
        // Reached with a new W but no W2, that is, for a horizontal encoding in another
        // collection: the old vertical entries are keyed by CIDs that no longer apply.
        descendant.Remove("W2");
        descendant.Remove("DW2");
    }
    // Three outcomes change the entry: the new stream, the old entry put back, or removal when the
    // encoding has no map. If it has a map that could not be written as a stream, the entry stays
    // as it now stands.
    if (toUnicode.IsValid())
        mFontDict.Put("ToUnicode", toUnicode);
    else if (sameToUnicode && oldToUnicode.IsValid() &&
             oldToUnicode.GetType() != GAObjectImp::kNull)
        mFontDict.Put("ToUnicode", oldToUnicode);
    else if (!next->HasToUnicodeCMap())
        mFontDict.Remove("ToUnicode");
    if (mapped)
        descendant.Put("CIDToGIDMap", Type0CIDToGIDMapObject(doc, *next->GetCIDToGIDMap()));
    else
        descendant.Remove("CIDToGIDMap");
    // Widths read before the change describe the old CIDs.
    if (w.IsValid() || w2.IsValid())
        ResetMetricTables();
    // Switched last, so that a failure in any step above leaves the font answering with its old
    // encoding.
    mEncoding = next;
    TouchFontCache();
}
