/*
 * Handles a font whose name carries its design values. Parsing splits the raw name into a family
 * and axis values; the family gives the display name, and both together drive the search for an
 * installed font. The embedding methods leave the work to the base class and then rewrite the
 * Subtype, so the dictionary no longer describes a multiple-master font.
 */
#include "model/resources/GOMMFontResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GString.h"
#include "fonts/formats/GFDesignVector.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/resources/GOFontDictBuilders.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"

#include <string>

GOMMFontResource::GOMMFontResource() = default;

GOMMFontResource::GOMMFontResource(const GADict& fontDict) : GOSimpleFontResource(fontDict) {}

GOMMFontResource::GOMMFontResource(const GOMMFontResource& source, GOCloneStrategy& strategy)
    : GOSimpleFontResource(source, strategy) {}

GOMMFontResource::~GOMMFontResource() = default;

const GOObjectKindSet& GOMMFontResource::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOSimpleFontResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOMMFontResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOMMFontResource(*this, strategy), false);
}

void GOMMFontResource::Process(GOVisitor& visitor) {
    // A GException raised during the visit goes to the visitor's own handler, which decides
    // whether it travels further.
    try {
        visitor.VisitMMFontResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

bool GOMMFontResource::GetFontFile(GAStream& out) {
    const GAObject descriptor = GetFontDescriptor();
    if (descriptor.GetType() != GAObjectImp::kDict)
        return false;
    const GADict dict(descriptor);
    // The order matters: when both keys hold streams, FontFile3 wins. A key with another type of
    // value is passed over, and out stays untouched when neither fits.
    for (const char* key : {"FontFile3", "FontFile"}) {
        const GAObject file = dict.Get(key);
        if (file.GetType() == GAObjectImp::kStream) {
            out = GAStream(file);
            return true;
        }
    }
    return false;
}

void GOMMFontResource::BecomeType1() {
    mFontDict.Put("Subtype",
                  GAName(mFontDict.GetDoc(), GBuffer("Type1"), GAObjectImp::kCreateDirect));
}

void GOMMFontResource::EmbedFontFile(const GAStream& fontFile) {
    GOSimpleFontResource::EmbedFontFile(fontFile);
    BecomeType1();
}

// For "Abc_400_600_" the first "_" is at 3, so the family is "Abc"; the fields starting at 4 and 8
// give Weight 400 and Width 600. The next start, 12, equals the length and ends the loop. An empty
// field still counts, so in "Abc__600" the 600 is the Width.
void GOMMFontResource::ParseInstanceName(GBuffer& family, AxisValues& axes) {
    static const char* const kAxes[] = {"Weight", "Width", "Optical-Size", "Style"};
    GBuffer name;
    GetRawFontName(mFontDict, name, true);
    int32_t end = name.FindByte('_');
    // Without a "_" the whole name is the family, and axes keeps whatever the caller had in it.
    if (end < 0) {
        family = name;
        return;
    }
    family = name.Mid(0, end);
    int32_t field = 0;
    // Each field runs to the next "_" or the end; a trailing "_" adds none.
    for (int32_t start = end + 1; start < name.Length(); start = end + 1, ++field) {
        end = name.FindByte('_', start);
        // Using the length as the end puts the next start one past it, so the last field also ends
        // the loop.
        if (end < 0)
            end = name.Length();
        const int32_t value = name.Mid(start, end - start).ToInt();
        if (field < 4)
            axes.Set(GBuffer(kAxes[field]), value);
    }
}

void GOMMFontResource::GetDisplayName(GString& out) {
    GBuffer family;
    AxisValues axes;
    ParseInstanceName(family, axes);
    DecodeFontName(family, out);
}

bool GOMMFontResource::FindInstalledFontProgram(GFFont& out) {
    GBuffer family;
    AxisValues axes;
    ParseInstanceName(family, axes);
    GFDesignVector design;
    // Next gives the first used slot at or after its argument and a negative number at the end.
    // Axes absent from the name are not set in the design vector.
    for (int32_t slot = axes.Next(0); slot >= 0; slot = axes.Next(slot + 1)) {
        const GBuffer& axis = axes.KeyAt(slot);
        design[std::string(axis.CStr(), static_cast<size_t>(axis.Length()))] = axes.ValueAt(slot);
    }
    GString name;
    DecodeFontName(family, name);
    return GOObjectFactory::Instance()->FindInstalledFont(name, GOObjectFactory::kFontKindMMType1,
                                                          out, 0, &design, true);
}

bool GOMMFontResource::EmbedFontProgram(const GFFont& program) {
    const bool written = GOSimpleFontResource::EmbedFontProgram(program);
    // The base call comes first because it should still see the original Subtype, and its result
    // is kept for the caller.
    BecomeType1();
    return written;
}

bool GOMMFontResource::EmbedInstalledFont() {
    const bool embedded = GOSimpleFontResource::EmbedInstalledFont();
    // On failure the dictionary keeps its multiple-master Subtype, since no program has been
    // embedded to justify the change.
    if (embedded)
        BecomeType1();
    return embedded;
}

bool GOMMFontResource::EmbedInstalledFontKeepOpenType() {
    const bool embedded = GOSimpleFontResource::EmbedInstalledFontKeepOpenType();
    if (embedded)
        BecomeType1();
    return embedded;
}

bool GOMMFontResource::EmbedSubset(GFSubsetJob& job, const GString& name,
                                   const GAObject& fontFile) {
    const bool embedded = GOSimpleFontResource::EmbedSubset(job, name, fontFile);
    if (embedded)
        BecomeType1();
    return embedded;
}
