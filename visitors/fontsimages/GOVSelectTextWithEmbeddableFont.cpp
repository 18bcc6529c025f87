/*
 * Selects a text when an installed program may be embedded for its font and bears the font's own
 * name. SelectTextBase goes through the conditions in turn and refuses at the first that fails: a
 * font resource, permission to embed, a non-empty installed program, and finally a matching name.
 */
#include "visitors/fontsimages/GOVSelectTextWithEmbeddableFont.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"

namespace {
namespace selecttextwithembeddablefont {

const uint32_t kEmbeddableWorkflowFlags = 0x6000;

} // namespace selecttextwithembeddablefont
} // namespace

GOVSelectTextWithEmbeddableFont::GOVSelectTextWithEmbeddableFont() {
    // The select base's strategy already takes every kind, the clipping texts, contents and
    // font resources among them.
    SetFlags(selecttextwithembeddablefont::kEmbeddableWorkflowFlags);
}

GOVSelectTextWithEmbeddableFont::GOVSelectTextWithEmbeddableFont(
    const GOVSelectTextWithEmbeddableFont& other) = default;

GOVSelectTextWithEmbeddableFont::~GOVSelectTextWithEmbeddableFont() = default;

GOVisitorBase* GOVSelectTextWithEmbeddableFont::Clone() const {
    return new GOVSelectTextWithEmbeddableFont(*this);
}

void GOVSelectTextWithEmbeddableFont::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectTextWithEmbeddableFont::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectTextWithEmbeddableFont::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    // Filled by CanEmbed and not used further; the answer alone decides.
    int32_t reason = 0;
    if (!font->CanEmbed(reason))
        return false;
    GFFont program;
    if (!font->FindInstalledFontProgram(program) || program.IsEmpty())
        return false;
    GString name;
    font->GetFontName(name, true);
    // Both sides must go through the same normalization before they are compared. A font named
    // Sample-Bold thus matches a program that calls itself "sample bold".
    NormalizeFontName(name);
    GTable<GString> names;
    program.GetNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // A copy, because NormalizeFontName changes its argument in place.
        GString candidate = names[i];
        NormalizeFontName(candidate);
        // One match among the program's names suffices; a program with no names selects nothing.
        if (candidate == name)
            return true;
    }
    return false;
}
