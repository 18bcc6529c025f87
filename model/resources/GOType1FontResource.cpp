/*
 * Handles the parts of a Type 1 font that differ from other simple fonts: finding its program and
 * keeping the descriptor's CharSet in step with the glyphs in use. The CharSet is parsed on first
 * demand into a shared set, and a flag tells "not read yet" from "read, but there is none". Each
 * method that changes the dictionary entry also resets this pair, so that later queries agree with
 * the dictionary.
 */
#include "model/resources/GOType1FontResource.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFSubsetJob.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/native/GOExceptionContextGOFontResource.h"
#include "model/resources/GOStandardFontNames.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

namespace {

// Pops the font's exception context however the scope is left.
class Type1FontContextScope {
public:
    explicit Type1FontContextScope(const GOFontResource& font) {
        PushExceptionContextFontResource(font);
    }
    ~Type1FontContextScope() { PopExceptionContext(); }
    Type1FontContextScope(const Type1FontContextScope&) = delete;
    Type1FontContextScope& operator=(const Type1FontContextScope&) = delete;
};

} // namespace

GOType1FontResource::GOType1FontResource() = default;

GOType1FontResource::GOType1FontResource(const GADict& fontDict) : GOSimpleFontResource(fontDict) {}

// The copy shares the source's set instead of parsing again. This works because a set is not
// altered once LoadCharSet has stored it; changes replace the pointer.
GOType1FontResource::GOType1FontResource(const GOType1FontResource& source,
                                         GOCloneStrategy& strategy)
    : GOSimpleFontResource(source, strategy), mCharSet(source.mCharSet),
      mCharSetLoaded(source.mCharSetLoaded) {}

GOType1FontResource::~GOType1FontResource() = default;

const GOObjectKindSet& GOType1FontResource::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOSimpleFontResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOType1FontResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOType1FontResource(*this, strategy), mCharSetLoaded);
}

void GOType1FontResource::Process(GOVisitor& visitor) {
    try {
        visitor.VisitType1FontResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOType1FontResource::ReleaseCaches() {
    mCharSet.reset();
    mCharSetLoaded = false;
    GOSimpleFontResource::ReleaseCaches();
}

bool GOType1FontResource::GetFontFile(GAStream& out) {
    // The context has to be pushed before the descriptor is fetched, so that failures in any of
    // the lookups below happen inside it.
    Type1FontContextScope scope(*this);
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() != GAObjectImp::kDict)
        return false;
    const GADict dict(descriptor);
    // The order gives FontFile3 precedence. An entry that is not a stream is passed over, so a
    // font with an unusable FontFile3 can still answer with FontFile.
    for (const char* key : {"FontFile3", "FontFile"}) {
        const GAObject file = dict.Get(key);
        if (file.GetType() == GAObjectImp::kStream) {
            out = GAStream(file);
            return true;
        }
    }
    return false;
}

bool GOType1FontResource::FindInstalledFontProgram(GFFont& out) {
    GString name;
    GetFontName(name, true);
    return GOObjectFactory::Instance()->FindInstalledFont(name, GOObjectFactory::kFontKindType1,
                                                          out, 0, nullptr, true);
}

void GOType1FontResource::LoadCharSet() {
    if (mCharSetLoaded)
        return;
    // Set before the early returns, so that a missing descriptor or CharSet is remembered too and
    // not looked up on each query.
    mCharSetLoaded = true;
    TouchFontCache();
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() != GAObjectImp::kDict)
        return;
    const GAObject value = GADict(descriptor).Get("CharSet");
    if (value.GetType() != GAObjectImp::kString)
        return;
    auto names = std::make_shared<CharSet>();
    GTable<GBuffer> pieces;
    // The string "/A/B" starts with the separator, so the split meets an empty piece before "A"
    // and "B"; dropping it keeps an empty name out of the set.
    GAString(value).GetBytes().Split(GBuffer("/"), pieces, false);
    for (int32_t i = 0; i < pieces.GetCount(); ++i)
        names->insert(pieces[i]);
    mCharSet = names;
}

std::shared_ptr<const GOType1FontResource::CharSet> GOType1FontResource::GetCharSet() {
    LoadCharSet();
    return mCharSet;
}

bool GOType1FontResource::HasCharSet() {
    LoadCharSet();
    return mCharSet != nullptr;
}

void GOType1FontResource::RemoveCharSet() {
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() == GAObjectImp::kDict)
        GADict(descriptor).Remove("CharSet");
    // Marking the set as loaded lets later queries answer "none" without going back to the
    // dictionary.
    mCharSetLoaded = true;
    mCharSet.reset();
}

void GOType1FontResource::SetCharSet(GFSubsetJob& subset) {
    const GADict descriptor = GetDescriptor();
    const GSharedObject<GFEncodingSimple> encoding = GetSimpleEncoding();
    CharSet names;
    // The job's glyph indexes are those of the program it cuts from, not of the subset the font
    // may hold by now.
    const GFFont& program = subset.GetFont();
    // With an empty program no names are gathered, and CharSet is still written, as an empty
    // string.
    if (!program.IsEmpty()) {
        const int32_t count = program.GetGlyphCount();
        for (int32_t glyph = 0; glyph < count; ++glyph) {
            GBuffer name;
            if (subset.IsGlyphUsed(glyph) &&
                program.GetGlyphName(glyph, encoding->GetGlyphLookupMode(), name))
                names.insert(name);
        }
    }
    GBuffer text;
    // The set has sorted the names and merged equal ones, so used glyphs named B, A and A give
    // "/A/B" whatever their glyph order.
    for (const GBuffer& name : names) {
        text.AppendByte('/');
        text += name;
    }
    descriptor.Put("CharSet", GAString(descriptor.GetDoc(), text, GAObjectImp::kCreateDirect));
    // The names are not kept as the cached set; the next query parses the string just written.
    // Holders of the earlier set keep it unchanged.
    mCharSet.reset();
    mCharSetLoaded = false;
}

bool GOType1FontResource::IsStandard14() {
    GString name;
    GetFontName(name, true);
    return IsStandardFontName(name);
}

void GOType1FontResource::UpdateSubsetInfo(GFSubsetJob& job) {
    SetCharSet(job);
}
