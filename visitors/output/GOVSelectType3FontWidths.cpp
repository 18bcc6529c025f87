/*
 * Compares, glyph by glyph, the width a Type 3 font lists for a character with the one its glyph
 * procedure declares, and selects the text at the first mismatch.
 */
#include "visitors/output/GOVSelectType3FontWidths.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOType3FontResource.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace selecttype3fontwidths {

const int32_t kNameMessage = 476760;
const uint32_t kWorkflowFlags = 0x2000;
// In glyph space, where both widths are given.
const double kTolerance = 1.0;

} // namespace selecttype3fontwidths

GOVSelectType3FontWidths::GOVSelectType3FontWidths() {
    SetID(kVisitorID);
    SetFlags(selecttype3fontwidths::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectType3FontWidths::~GOVSelectType3FontWidths() = default;

GOVisitorBase* GOVSelectType3FontWidths::Clone() const {
    return new GOVSelectType3FontWidths(*this);
}

void GOVSelectType3FontWidths::GetName(GString& out) const {
    LookupLocalizedString(selecttype3fontwidths::kNameMessage, out);
}

void GOVSelectType3FontWidths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectType3FontWidths::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectType3FontWidths::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectType3FontWidths::SelectTextBase(GOTextBase* text) {
    // A null text, a null font resource and a font of another type all end up as null here and are
    // not selected.
    auto* font = text ? dynamic_cast<GOType3FontResource*>(text->GetFontResource()) : nullptr;
    if (font == nullptr)
        return false;
    GOTextIterator glyphs = text->CreateTextIterator();
    while (glyphs.Next()) {
        GBuffer bytes;
        glyphs.GetCode(bytes);
        // The first byte is read below, so an empty code has to be skipped.
        if (bytes.Length() < 1)
            continue;
        // Codes in a Type 3 font are one byte. The cast keeps those above 127 from turning
        // negative where char is signed.
        const auto code = static_cast<uint8_t>(bytes.Data()[0]);
        double declared = 0;
        // The limit itself still passes: 500 against 501 is accepted, 500 against 501.5 selects
        // the text.
        if (font->GetGlyphWidth(code, declared) &&
            std::fabs(font->GetWidth(code) - declared) > selecttype3fontwidths::kTolerance)
            return true;
    }
    return false;
}

void CreateSelectType3FontWidths(GOVisitorRegistration&) {
    Register(new GOVSelectType3FontWidths);
}
