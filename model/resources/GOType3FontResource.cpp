/*
 * Runs Type 3 fonts, whose glyphs are content streams in the font dictionary. Glyphs are parsed on
 * demand and cached by name, and widths, boxes and visits are answered from that parsed content.
 * An uncoloured glyph may be read again for the colour of the text that shows it. Changed glyphs
 * are written into a deep copy of the font, which then replaces it through the processing
 * strategy. Because glyphs can show other Type 3 glyphs, reading, visiting and measuring share
 * nesting guards, and replaced readings stay alive until the cached content is released.
 */
#include "model/resources/GOType3FontResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOElement.h"
#include "model/resources/GOFontDictParts.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

// Counts the Type 3 glyph walks and readings in progress, so that glyphs showing their own
// font (directly or through other Type 3 fonts) end as a failure instead of recursing forever.
int32_t sType3GlyphNesting = 0;

// The limit is checked before the count goes up. A constructor that throws gets no destructor
// call, so a refused level leaves the count as it was.
class Type3NestingScope {
public:
    Type3NestingScope() {
        if (sType3GlyphNesting >= GOType3FontResource::kMaxGlyphNesting)
            throw GOSimpleException(GOType3FontResource::kGlyphsNestTooDeep);
        ++sType3GlyphNesting;
    }
    ~Type3NestingScope() { --sType3GlyphNesting; }
    Type3NestingScope(const Type3NestingScope&) = delete;
    Type3NestingScope& operator=(const Type3NestingScope&) = delete;
};

// Computed glyph bounds: glyphs whose bounds are being computed (a glyph that shows itself,
// directly or through other Type 3 glyphs, contributes nothing the second time), and the
// bounds computed during the outermost computation, so that glyphs shown many times over
// nested fonts are computed once.
int32_t sType3BoundsDepth = 0;
std::set<const GOType3GlyphContent*> sType3BoundsInProgress;
// The bool tells whether any element gave bounds; when it is false the rectangle means nothing and
// callers keep their own.
std::map<const GOType3GlyphContent*, std::pair<bool, GRectBase<double>>> sType3BoundsDone;

class Type3BoundsScope {
public:
    explicit Type3BoundsScope(const GOType3GlyphContent& content) : mContent(&content) {
        // A refused second entry throws before the depth changes, and its destructor does not run,
        // so the outer computation's entry stays in the set until that one ends.
        if (!sType3BoundsInProgress.insert(mContent).second)
            throw GOSimpleException(GOType3FontResource::kGlyphsNestTooDeep);
        ++sType3BoundsDepth;
    }
    ~Type3BoundsScope() {
        sType3BoundsInProgress.erase(mContent);
        // The keys are plain addresses. Emptying the map with the outermost computation keeps a
        // result from being taken for another glyph that later lands at the same address.
        if (--sType3BoundsDepth == 0)
            sType3BoundsDone.clear();
    }
    Type3BoundsScope(const Type3BoundsScope&) = delete;
    Type3BoundsScope& operator=(const Type3BoundsScope&) = delete;

private:
    const GOType3GlyphContent* mContent;
};

GName Type3KeyOf(const GBuffer& name) {
    GName key;
    key.Assign(name);
    return key;
}

// Six numbers of FontMatrix, four of FontBBox: any other kind raises GAExWrongObjectType.
void Type3ReadNumbers(const GADict& dict, const char* key, double* out, int32_t count) {
    const GAArray array(dict.Get(GName(key)));
    for (int32_t i = 0; i < count; ++i)
        out[i] = array.GetNumber(i).GetReal();
}

GAArray Type3NumberArray(const GADoc& doc, const double* values, int32_t count) {
    GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < count; ++i)
        array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
    return array;
}

} // namespace

GOType3FontResource::GOType3FontResource() = default;

GOType3FontResource::GOType3FontResource(const GADict& fontDict) : GOSimpleFontResource(fontDict) {}

// Parsed glyphs, the resource manager and the prepared graphics state are not taken over. The copy
// reads its glyphs on first use, so edits in the source's cached glyphs do not reach it.
GOType3FontResource::GOType3FontResource(const GOType3FontResource& source,
                                         GOCloneStrategy& strategy)
    : GOSimpleFontResource(source, strategy), GOContainer(source, strategy) {}

// Changed resources are written while the font dictionary and the manager still exist. The glyphs
// go before the loose managers, which may have been handed out for reading them.
GOType3FontResource::~GOType3FontResource() {
    if (mResources)
        WriteResources();
    mShownInColour.clear();
    mGlyphs.clear();
    mUnreadGlyphs.clear();
    mRetired.clear();
    mLooseResources.clear();
}

const GOObjectKindSet& GOType3FontResource::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOSimpleFontResource::GetKindSet() | GOContainer::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOType3FontResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOType3FontResource(*this, strategy), false);
}

// Every glyph pointer handed out before becomes invalid here, retired readings included. Edits
// that WriteBackGlyphs has not yet written are dropped with the glyphs, whereas changed resources
// are written first.
void GOType3FontResource::ReleaseCachedContent() {
    mGraphicsState.Assign(GOGraphicsState::Default() ? *GOGraphicsState::Default()
                                                     : GOGraphicsState());
    mShownInColour.clear();
    mGlyphs.clear();
    mUnreadGlyphs.clear();
    mRetired.clear();
    mLooseResources.clear();
    // The font's resources may hold the font itself (a glyph showing its own font): they are
    // made again on next use, so that no cycle keeps the font and its document alive.
    if (mResources) {
        WriteResources();
        mResources.reset();
    }
}

// ---- Font answers

bool GOType3FontResource::sFontNumbersCached = true;

// The switch is static and so applies to all Type 3 fonts at once. While it is off, FontMatrix and
// FontBBox are read from the dictionary on each request and the stored numbers are left alone.
void GOType3FontResource::SetFontNumbersCached(bool on) {
    sFontNumbersCached = on;
}

void GOType3FontResource::GetFontMatrix(double matrix[6]) {
    if (!sFontNumbersCached) {
        Type3ReadNumbers(mFontDict, "FontMatrix", matrix, 6);
        return;
    }
    // A dictionary that cannot give the numbers is asked again next time, and fails again.
    if (!mFontMatrixRead) {
        Type3ReadNumbers(mFontDict, "FontMatrix", mFontMatrix, 6);
        mFontMatrixRead = true;
    }
    std::copy(mFontMatrix, mFontMatrix + 6, matrix);
}

void GOType3FontResource::GetFontBBox(GRectBase<double>& box) {
    // Reset before reading, so that when the dictionary raises, the caller holds a default
    // rectangle and not the one from an earlier request.
    box = GRectBase<double>();
    double values[4];
    if (!sFontNumbersCached) {
        Type3ReadNumbers(mFontDict, "FontBBox", values, 4);
    } else {
        if (!mFontBBoxRead) {
            Type3ReadNumbers(mFontDict, "FontBBox", mFontBBox, 4);
            mFontBBoxRead = true;
        }
        std::copy(mFontBBox, mFontBBox + 4, values);
    }
    box = GRectBase<double>(values[0], values[1], values[2], values[3]);
}

void GOType3FontResource::ReleaseCaches() {
    mFontMatrixRead = false;
    mFontBBoxRead = false;
    GOSimpleFontResource::ReleaseCaches();
}

// The numbers kept so far belong to the previous dictionary; dropping both marks makes the next
// request read the new one.
void GOType3FontResource::SetPDFObject(const GAObject& object) {
    GOSimpleFontResource::SetPDFObject(object);
    mFontMatrixRead = false;
    mFontBBoxRead = false;
}

int32_t GOType3FontResource::GetFontStatus(GString& name) {
    try {
        GetFontName(name, false);
    } catch (const GException&) {
        // A Type 3 font needs no name.
        name = GString();
    }
    return 1;
}

// A box open to infinity on a side counts as usable, and so does one at least 1.5 units long in
// either direction. [0 0 0 0] and [0 0 1 1] are rejected, while [0 0 2 0] passes on its width
// alone.
bool GOType3FontResource::IsUsableGlyphBox(const GRectBase<double>& box) {
    const double inf = std::numeric_limits<double>::infinity();
    if (box.mX0 == -inf || box.mX1 == inf || box.mY0 == -inf || box.mY1 == inf)
        return true;
    return box.mX1 - box.mX0 >= 1.5 || box.mY1 - box.mY0 >= 1.5;
}

void GOType3FontResource::GetGlyphBBox(uint8_t code, GRectBase<double>& box) {
    GBuffer name;
    if (!GlyphNameOf(code, name)) {
        GetFontBBox(box);
        return;
    }
    GetNamedGlyphBBox(name, box);
}

// Three bytes are enough for any 16-bit value. 0x41 gives the one byte 41, 0xE9 gives C3 A9, and
// 0x20AC gives E2 82 AC.
void GOType3FontResource::GetCharGlyphBBox(uint16_t character, GRectBase<double>& box) {
    // The character's UTF-8 bytes are the glyph name.
    char bytes[3];
    int32_t length = 0;
    if (character < 0x80) {
        bytes[length++] = char(character);
    } else if (character < 0x800) {
        bytes[length++] = char(0xC0 | (character >> 6));
        bytes[length++] = char(0x80 | (character & 0x3F));
    } else {
        bytes[length++] = char(0xE0 | (character >> 12));
        bytes[length++] = char(0x80 | ((character >> 6) & 0x3F));
        bytes[length++] = char(0x80 | (character & 0x3F));
    }
    GetNamedGlyphBBox(GBuffer(bytes, length), box);
}

// Three sources are tried in turn: the glyph's own box, the font's FontBBox, and last the bounds
// of the glyph's elements. The last is the costly one, as it walks the content, and is reached for
// instance with a FontBBox of [0 0 0 0].
void GOType3FontResource::GetNamedGlyphBBox(const GBuffer& name, GRectBase<double>& box) {
    GOType3GlyphContent* glyph = name.IsEmpty() ? nullptr : GetGlyphContent(name);
    if (!glyph) {
        GetFontBBox(box);
        return;
    }
    box = glyph->GetBBox();
    if (IsUsableGlyphBox(box))
        return;
    GetFontBBox(box);
    if (IsUsableGlyphBox(box))
        return;
    // ComputeContentBounds leaves the box alone when no element has bounds, so the rejected
    // FontBBox must be cleared first.
    box = GRectBase<double>();
    ComputeContentBounds(*glyph, box);
}

// A null encoding changes nothing, and neither does the current one unless force is set. The glyph
// cache needs no reset, since it is keyed by glyph name and not by code.
void GOType3FontResource::WriteEncoding(GSharedObject<GFEncodingSimple> encoding, bool force) {
    if (encoding.IsNull())
        return;
    if (!force && encoding == GetSimpleEncoding())
        return;
    const GADoc doc = mFontDict.GetDoc();
    int32_t first = -1;
    int32_t last = -1;
    // The widths are built before the first write, so when none can be made the exception leaves
    // the dictionary as it was.
    const GAArray widths = BuildType3Widths(*encoding, 0, doc, first, last);
    if (first < 0 || last < first || !widths.IsValid())
        throw GOException(kCannotBuildWidths);
    // Glyph procedures need no program: a font without a descriptor gets none made from one
    // (there is none to make it from), it only has no flags to keep in step.
    if (mFontDict.Get("FontDescriptor").GetType() == GAObjectImp::kDict)
        WriteSimpleEncoding(mFontDict, *encoding);
    else
        WriteSimpleEncodingEntries(mFontDict, *encoding);
    mFontDict.Put("FirstChar", GANumber(doc, first, GAObjectImp::kCreateDirect));
    mFontDict.Put("LastChar", GANumber(doc, last, GAObjectImp::kCreateDirect));
    mFontDict.Put("Widths", widths);
    ReleaseCaches();
}

// ---- Container

GOResourceManager* GOType3FontResource::GetResources() {
    if (!mResources) {
        const GAObject resources = mFontDict.Get("Resources");
        mResources = resources.GetType() == GAObjectImp::kDict
                         ? std::make_unique<GOResourceManager>(resources)
                         : std::make_unique<GOResourceManager>(mFontDict.GetDoc());
        // Glyphs are read one at a time, so a resource that none has used so far may still be
        // needed by a glyph read later.
        mResources->SetKeepUnusedResources(true);
    }
    // The parent is set on each call because the page on top of the context stack can differ from
    // the last time. Without a page the font's resources stand alone.
    GOPage* page = GOContextStack::TopPage();
    mResources->SetParent(page ? page->GetResources() : nullptr, false);
    return mResources.get();
}

// GetGlyphContentInState swaps mGraphicsState for the length of one reading, so the answer depends
// on when this is called.
void GOType3FontResource::GetInitialGraphicsState(GOGraphicsState& state, int32_t) {
    state.Assign(mGraphicsState);
}

// ---- Glyphs

bool GOType3FontResource::GlyphNameOf(uint8_t code, GBuffer& name) {
    name = GBuffer();
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    if (!encoding->CodeToGlyphNameByInt(code, name))
        return false;
    return !name.IsEmpty();
}

GAObject GOType3FontResource::GlyphProcedure(const GBuffer& name) const {
    const GADict charProcs(mFontDict.Get("CharProcs"));
    return charProcs.Get(Type3KeyOf(name));
}

GOType3GlyphContent* GOType3FontResource::GetGlyphContent(const GBuffer& name) {
    // A name has one of four states: a parsed glyph, a null entry for a name without a procedure
    // stream, a stored failure that is thrown again, or not asked for yet. Only the last goes to
    // the dictionary.
    const auto found = mGlyphs.find(name);
    if (found != mGlyphs.end())
        return found->second.get();
    const auto unread = mUnreadGlyphs.find(name);
    if (unread != mUnreadGlyphs.end())
        std::rethrow_exception(unread->second);
    const GAObject procedure = GlyphProcedure(name);
    // The entry exists before parsing starts. GetGlyphResources finds it there and gives it the
    // glyph's own manager, and a nested request for the same name gets the glyph being read
    // instead of starting a second reading.
    std::unique_ptr<GOType3GlyphContent>& entry = mGlyphs[name];
    if (procedure.GetType() != GAObjectImp::kStream)
        return nullptr;
    entry = std::make_unique<GOType3GlyphContent>(this);
    GOType3GlyphContent* glyph = entry.get();
    try {
        ParseGlyph(name, *glyph);
    } catch (...) {
        // Not left in the cache, where the next request would take the part read for the
        // glyph: every request fails as this one did.
        const auto read = mGlyphs.find(name);
        // The entry is looked up again because nested calls during parsing may have erased it, as
        // GetGlyphContentInState does. The part read is retired and not destroyed, since such a
        // call may have handed out its address.
        if (read != mGlyphs.end()) {
            if (read->second)
                mRetired.push_back(std::move(read->second));
            mGlyphs.erase(read);
        }
        mUnreadGlyphs[name] = std::current_exception();
        throw;
    }
    return glyph;
}

void GOType3FontResource::ParseGlyph(const GBuffer& name, GOType3GlyphContent& glyph) {
    // Taken before any resources or streams are touched, so a chain of fonts showing each other
    // stops here with an exception, which GetGlyphContent then stores for that name.
    const Type3NestingScope nesting;
    GOResourceManager* resources = GetGlyphResources(name);
    GTable<GAObject> streams;
    streams.Append(GlyphProcedure(name));
    GOContentParser parser;
    parser.Parse(streams, *resources, glyph);
}

GOResourceManager* GOType3FontResource::GetGlyphResources(const GBuffer& name) {
    GOResourceManager* fontResources = GetResources();
    const GAObject procedure = GlyphProcedure(name);
    if (procedure.GetType() != GAObjectImp::kStream)
        return fontResources;
    const GAObject own = GAStream(procedure).GetDict().Get("Resources");
    if (own.GetType() != GAObjectImp::kDict)
        return fontResources;
    auto manager = std::make_unique<GOResourceManager>(own);
    manager->SetParent(fontResources, false);
    GOResourceManager* borrowed = manager.get();
    // The returned pointer is borrowed. A glyph already in the cache takes ownership of the
    // manager; otherwise the font keeps it in mLooseResources until the cached content is
    // released.
    const auto found = mGlyphs.find(name);
    if (found != mGlyphs.end() && found->second)
        found->second->SetResourceManager(std::move(manager));
    else
        mLooseResources.push_back(std::move(manager));
    return borrowed;
}

GOType3GlyphContent* GOType3FontResource::GetGlyphContentForCode(uint8_t code) {
    GBuffer name;
    if (!GlyphNameOf(code, name))
        return nullptr;
    return GetGlyphContent(name);
}

// Reads the glyph anew under the given state, replacing the cached reading, which GetGlyphContent
// would otherwise return. A changed glyph is returned as it is, because reading it again from the
// dictionary would lose the edits.
GOType3GlyphContent* GOType3FontResource::GetGlyphContentInState(uint8_t code,
                                                                 const GOGraphicsState& state) {
    GBuffer name;
    if (!GlyphNameOf(code, name))
        return nullptr;
    const auto found = mGlyphs.find(name);
    if (found != mGlyphs.end()) {
        if (found->second && found->second->IsChanged())
            return found->second.get();
        // Callers may still hold the old reading: it is kept until the caches are released.
        if (found->second)
            mRetired.push_back(std::move(found->second));
        mGlyphs.erase(found);
    }
    const GOGraphicsState kept(mGraphicsState);
    PrepareGlyphState(state);
    GOType3GlyphContent* glyph = nullptr;
    try {
        glyph = GetGlyphContent(name);
    } catch (...) {
        // The font's own state has to come back on failure as well, or later readings would start
        // from the state of this one text.
        mGraphicsState.Assign(kept);
        throw;
    }
    mGraphicsState.Assign(kept);
    return glyph;
}

GOType3GlyphContent* GOType3FontResource::GlyphToVisit(uint8_t code) {
    GOType3GlyphContent* glyph = GetGlyphContentForCode(code);
    // A new reading is needed only while text is being shown, and only for an unedited glyph that
    // does not set its own colours. Shown in red, red and blue, such a glyph is read for the first
    // and the third showing.
    if (!glyph || !mShowingState || glyph->IsColored() || glyph->IsChanged())
        return glyph;
    const GOColorSpec& colour = mShowingState->GetFillColor();
    const auto read = mShownInColour.find(glyph);
    if (read != mShownInColour.end() && read->second == colour)
        return glyph;
    GOType3GlyphContent* shown = GetGlyphContentInState(code, *mShowingState);
    // The key is the glyph's address. Replaced readings stay alive in mRetired, and both tables
    // are cleared together, so an old key cannot match a new glyph.
    if (shown)
        mShownInColour[shown] = colour;
    return shown;
}

// Only the address of the state is stored, so the state must outlive the scope. The previous one
// is remembered because a glyph may show text in the same font again; leaving the inner scope
// brings the outer state back.
GOType3FontResource::ShowingScope::ShowingScope(GOType3FontResource& font,
                                                const GOGraphicsState& state)
    : mFont(font), mPrevious(font.mShowingState) {
    mFont.mShowingState = &state;
}

GOType3FontResource::ShowingScope::~ShowingScope() {
    mFont.mShowingState = mPrevious;
}

void GOType3FontResource::PrepareGlyphState(const GOGraphicsState& state) {
    mGraphicsState.Assign(state);
    // Strokes in the glyph thus take the text's fill colour too. The matrix, clip and soft mask of
    // the showing text are dropped, so that the content is read independently of where the text
    // stands.
    mGraphicsState.SetStrokeColor(mGraphicsState.GetFillColor());
    mGraphicsState.SetMatrix(GMatrix());
    mGraphicsState.SetClipState(nullptr);
    mGraphicsState.SetSoftMask(nullptr);
}

bool GOType3FontResource::GetGlyphWidth(uint8_t code, double& width) {
    GOType3GlyphContent* glyph = GetGlyphContentForCode(code);
    if (!glyph)
        return false;
    width = glyph->GetWidth();
    return true;
}

// Compares glyph widths with the Widths entries, allowing a difference of up to 5: 500 against 505
// still matches, 506 does not. Codes without a glyph are skipped, while a glyph that cannot be
// read ends the comparison with its exception.
bool GOType3FontResource::HasWidthMismatch() {
    for (int32_t code = 0; code < 256; ++code) {
        double width = 0;
        if (GetGlyphWidth(uint8_t(code), width) && std::fabs(width - GetWidth(uint8_t(code))) > 5)
            return true;
    }
    return false;
}

// Builds the widths from the first to the last code whose width differs from defaultWidth. With a
// default of 0, no .notdef, and glyphs of 500 at code 65 and 600 at 67, first is 65, last is 67
// and the array is [500 0 600]. A .notdef of 250 also fills the codes without a glyph, which can
// stretch the range to 0 to 255. When nothing differs, both stay -1.
GAArray GOType3FontResource::BuildType3Widths(GFEncodingSimple& encoding, double defaultWidth,
                                              const GADoc& doc, int32_t& first, int32_t& last) {
    first = -1;
    last = -1;
    GAArray widths(doc, GAObjectImp::kCreateIndirect);
    double notdefWidth = defaultWidth;
    if (GOType3GlyphContent* notdef = GetGlyphContent(GBuffer(".notdef")))
        notdefWidth = notdef->GetWidth();
    for (int32_t code = 0; code < 256; ++code) {
        double width = notdefWidth;
        GBuffer name;
        if (encoding.CodeToGlyphNameByInt(code, name) && !name.IsEmpty())
            if (GOType3GlyphContent* glyph = GetGlyphContent(name))
                width = glyph->GetWidth();
        if (width == defaultWidth)
            continue;
        // Codes skipped since the last entry get the default width now, because entry i must
        // belong to code first + i. Trailing defaults are not written, as no later code asks for
        // them.
        if (first < 0)
            first = code;
        else
            for (int32_t gap = last + 1; gap < code; ++gap)
                widths.Append(GANumber(doc, defaultWidth, GAObjectImp::kCreateDirect));
        widths.Append(GANumber(doc, width, GAObjectImp::kCreateDirect));
        last = code;
    }
    return widths;
}

// FirstChar, LastChar and Widths describe one range and are replaced together, after the build has
// succeeded. The caches are released because they may still hold answers from the old entries.
void GOType3FontResource::RewriteWidths() {
    const GADoc doc = mFontDict.GetDoc();
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    int32_t first = -1;
    int32_t last = -1;
    const GAArray widths = BuildType3Widths(*encoding, 0, doc, first, last);
    if (first < 0 || !widths.IsValid())
        throw GOException(kCannotBuildWidths);
    mFontDict.Put("FirstChar", GANumber(doc, first, GAObjectImp::kCreateDirect));
    mFontDict.Put("LastChar", GANumber(doc, last, GAObjectImp::kCreateDirect));
    mFontDict.Put("Widths", widths);
    ReleaseCaches();
}

void GOType3FontResource::ComputeContentBounds(GOType3GlyphContent& content,
                                               GRectBase<double>& box) {
    const auto done = sType3BoundsDone.find(&content);
    if (done != sType3BoundsDone.end()) {
        if (done->second.first)
            box = done->second.second;
        return;
    }
    // Both guards are needed: the first limits how deep different glyphs may nest, the second
    // stops a glyph that comes back to itself at once.
    const Type3NestingScope nesting;
    const Type3BoundsScope bounds(content);
    bool any = false;
    GRectBase<double> result;
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        auto* element = dynamic_cast<GOElement*>(content.GetAt(i));
        if (!element)
            continue;
        GRectBase<double> part;
        // An element that cannot give its bounds is left out and the rest still count. This is
        // also where a glyph showing itself ends, as the inner computation throws.
        try {
            element->GetBBox(part, 0);
        } catch (const GException&) {
            continue;
        }
        // The first part starts the result, so that the corners of the default rectangle do not
        // enter the union. Parts (10, 10)-(20, 20) and (15, 5)-(40, 12) give (10, 5)-(40, 20).
        if (!any) {
            result = part;
            any = true;
        } else {
            result.AddPoint(part.mX0, part.mY0);
            result.AddPoint(part.mX1, part.mY1);
        }
    }
    // Recorded even without any bounds, so that an empty glyph shown many times is walked once per
    // outermost computation.
    sType3BoundsDone[&content] = std::make_pair(any, result);
    if (any)
        box = result;
}

void GOType3FontResource::GetGlyphContentBBox(uint8_t code, GRectBase<double>& box) {
    if (GOType3GlyphContent* glyph = GetGlyphContentForCode(code))
        ComputeContentBounds(*glyph, box);
}

void GOType3FontResource::SetFontBBox(const GRectBase<double>& box) {
    const double values[4] = {box.mX0, box.mY0, box.mX1, box.mY1};
    mFontDict.Put("FontBBox", Type3NumberArray(mFontDict.GetDoc(), values, 4));
    mFontBBoxRead = false;
}

// ---- Visiting and write-back

void GOType3FontResource::Process(GOVisitor& visitor) {
    GExceptionHandler& handler = visitor.GetExceptionHandler();
    // Held by pointer so that a refusal is caught here while the scope itself lasts to the end of
    // the method. A refused font gets neither the Enter nor the Leave call.
    std::unique_ptr<Type3NestingScope> nesting;
    try {
        nesting = std::make_unique<Type3NestingScope>();
    } catch (const GException&) {
        handler.HandleException();
        return;
    }
    try {
        visitor.EnterType3FontResource(this);
    } catch (const GException&) {
        handler.HandleException();
    }
    std::set<GBuffer> visited;
    for (int32_t code = 0; code < 256; ++code) {
        try {
            GBuffer name;
            // Several codes may name the same glyph, which is then visited once. The name is noted
            // before the glyph is read, so a glyph that fails is also reported once and not for
            // each of its codes.
            if (!GlyphNameOf(uint8_t(code), name) || !visited.insert(name).second)
                continue;
            if (GOType3GlyphContent* glyph = GlyphToVisit(uint8_t(code)))
                glyph->Process(visitor);
        } catch (const GException&) {
            handler.HandleException();
        }
    }
    try {
        // This comes after all glyphs have been visited, as the visitor may have changed any of
        // them. A null result means that nothing had to be written and the font stays in place.
        const GSharedObject<GOResource> replacement = WriteBackGlyphs(true);
        if (!replacement.IsNull())
            visitor.GetProcessingStrategy().TranslateObject(this, replacement.Get(), false);
    } catch (const GException&) {
        handler.HandleException();
    }
    try {
        visitor.LeaveType3FontResource(this);
    } catch (const GException&) {
        handler.HandleException();
    }
}

GSharedObject<GOResource> GOType3FontResource::WriteBackGlyphs(bool compress) {
    GSharedObject<GOResource> target;
    GOType3FontResource* targetFont = nullptr;
    GADict copy;
    for (auto it = mGlyphs.begin(); it != mGlyphs.end();) {
        GOType3GlyphContent* content = it->second.get();
        // An incomplete glyph stays in the cache with its changed mark, so a later call can still
        // write it.
        if (!content || !content->IsChanged() || !content->IsComplete()) {
            ++it;
            continue;
        }
        if (GODocument* document = GOContextStack::CurrentDocument())
            document->RequirePermission(4);
        else
            RequireChangePermission();
        const GADoc doc = mFontDict.GetDoc();
        // The copy is made for the first glyph that needs writing and shared by the rest. It is a
        // deep clone so that storing a procedure in its CharProcs does not reach this font's
        // dictionary.
        if (!targetFont) {
            GAObject clone = mFontDict;
            GADeepCloneStrategy deep;
            clone.Clone(deep, doc);
            copy = GADict(clone);
            target = GSharedObject<GOResource>(GOObjectFactory::Instance()->GetFontResource(copy));
            targetFont = dynamic_cast<GOType3FontResource*>(target.Get());
            if (!targetFont)
                throw GOSimpleException(kGeneralException);
        }
        GOResourceManager* resources = targetFont->GetResources();
        // GetResources has just attached the current page's resources as the parent. They are
        // detached so that the written glyph does not depend on the page that happens to be shown.
        resources->SetParent(nullptr, false);
        std::unique_ptr<GInStream> bytes;
        {
            GOContentGenerator generator(resources);
            content->Process(generator);
            bytes = generator.TakeStream();
        }
        GTable<GAFilter> filters;
        if (compress)
            filters.Append(MakeFlateFilter(1, 8, 1, 1));
        // The stream starts with a fresh dictionary, so a Resources entry of the old procedure is
        // not carried over; the content was generated against the copy's font resources instead.
        const GAStream procedure(doc, GADict(doc, GAObjectImp::kCreateDirect), *bytes, false,
                                 filters);
        GADict(copy.Get("CharProcs")).Put(Type3KeyOf(it->first), procedure);
        content->ClearChanged();
        // Asked again, the glyph is read anew from this font's unchanged dictionary; the
        // written content stays valid for whoever still holds it.
        mRetired.push_back(std::move(it->second));
        it = mGlyphs.erase(it);
    }
    if (!targetFont)
        return GSharedObject<GOResource>();
    // Has to follow the last glyph, since each generated glyph may have added resources to the
    // copy's manager.
    targetFont->WriteResources();
    return target;
}

void GOType3FontResource::WriteResources() {
    if (!mResources || !mResources->IsModified())
        return;
    // The destructor calls this too, and an exception leaving a destructor would end the program.
    // After a failure the modified mark is still set, so a later call tries again.
    try {
        const GADict resources = mResources->GetWritableResources();
        // An empty dictionary is not written, so a font without resources gains no Resources
        // entry.
        if (resources.GetCount() > 0) {
            mFontDict.Put("Resources", resources);
            mResources->ClearModified();
        }
    } catch (const GAException&) {
    }
}
