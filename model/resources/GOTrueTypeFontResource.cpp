/*
 * Supplies what sets a TrueType font apart from other simple fonts: where its embedded program
 * lies, how an installed one is searched, and when it counts as complete. Everything else,
 * including the font dictionary and its descriptor, is handled by the base class.
 */
#include "model/resources/GOTrueTypeFontResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"

GOTrueTypeFontResource::GOTrueTypeFontResource() = default;

GOTrueTypeFontResource::GOTrueTypeFontResource(const GADict& fontDict)
    : GOSimpleFontResource(fontDict) {}

GOTrueTypeFontResource::GOTrueTypeFontResource(const GOTrueTypeFontResource& source,
                                               GOCloneStrategy& strategy)
    : GOSimpleFontResource(source, strategy) {}

GOTrueTypeFontResource::~GOTrueTypeFontResource() = default;

const GOObjectKindSet& GOTrueTypeFontResource::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOSimpleFontResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOTrueTypeFontResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOTrueTypeFontResource(*this, strategy), false);
}

// A GException from the visitor goes to the visitor's own handler, which decides whether the walk
// goes on; other exception types pass through to the caller.
void GOTrueTypeFontResource::Process(GOVisitor& visitor) {
    try {
        visitor.VisitTrueTypeFontResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

bool GOTrueTypeFontResource::IsComplete() {
    if (HasFlags(kFlagSymbolic))
        return false;
    return GOSimpleFontResource::IsComplete();
}

// A FontFile3 of another Subtype, or one that is not a stream, does not end the search: FontFile2
// is tried next. On false, out is left as the caller passed it.
bool GOTrueTypeFontResource::GetFontFile(GAStream& out) {
    const GAObject descriptor = GetFontDescriptor();
    // The type is checked before the descriptor is used as a dictionary, so a font without one
    // simply has no embedded program.
    if (descriptor.GetType() != GAObjectImp::kDict)
        return false;
    const GADict dict(descriptor);
    const GAObject openType = dict.Get("FontFile3");
    if (openType.GetType() == GAObjectImp::kStream) {
        const GAObject subtype = GAStream(openType).GetDict().Get("Subtype");
        if (subtype.GetType() == GAObjectImp::kName && GAName(subtype).EqualsChars("OpenType")) {
            out = GAStream(openType);
            return true;
        }
    }
    const GAObject trueType = dict.Get("FontFile2");
    if (trueType.GetType() != GAObjectImp::kStream)
        return false;
    out = GAStream(trueType);
    return true;
}

bool GOTrueTypeFontResource::FindInstalledFontProgram(GFFont& out) {
    GString name;
    GetFontName(name, true);
    return GOObjectFactory::Instance()->FindInstalledFont(name, GOObjectFactory::kFontKindTrueType,
                                                          out, 0, nullptr, true);
}
