/*
 * Repairs Type 3 fonts in two steps. ChangeFontResource goes through the 256 character codes of a
 * font, measures the glyphs whose own box is unusable, joins the glyph boxes into one and swaps
 * the font for a corrected copy through the processing strategy. ChangeTextBase then reports a
 * text when the strategy's stop mark shows that its font has just been swapped. Edits go to a copy
 * that is made at the first need, so a font in good order costs no clone. There are no settings to
 * store or read.
 */
#include "visitors/fontsimages/GOVChangeType3FontBBox.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOTextBase.h"
#include "model/resources/GOType3FontResource.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>

namespace changetype3fontbbox {

const int32_t kNameMessage = 476230;
const int32_t kRecordMessage = 4312290;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kClipTextKind = 26;
const int32_t kGlyphCodes = 256;

// The comparison is exact because four zeros serve Unite as the mark for no box yet, not as a
// measured size.
bool IsZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

// ChangeFontResource leaves a font box this close to four zeros as it is, instead of filling in
// the joined glyph boxes.
bool IsNearlyZero(const GRectBase<double>& box) {
    const double tolerance = 1e-6;
    return std::abs(box.mX0) < tolerance && std::abs(box.mY0) < tolerance &&
           std::abs(box.mX1) < tolerance && std::abs(box.mY1) < tolerance;
}

// Treats a zero box as nothing on either side. Without that, joining (100, 50, 400, 600) to the
// initial zeros would pull the lower corner to 0, 0. As written, that box is taken over whole, and
// (50, 80, 300, 700) then widens it to (50, 50, 400, 700).
void Unite(GRectBase<double>& union_, const GRectBase<double>& box) {
    if (IsZero(box))
        return;
    if (IsZero(union_)) {
        union_ = box;
        return;
    }
    union_.mX0 = std::min(union_.mX0, box.mX0);
    union_.mY0 = std::min(union_.mY0, box.mY0);
    union_.mX1 = std::max(union_.mX1, box.mX1);
    union_.mY1 = std::max(union_.mY1, box.mY1);
}

} // namespace changetype3fontbbox

GOVChangeType3FontBBox::GOVChangeType3FontBBox() {
    using namespace changetype3fontbbox;
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kClipTextKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeType3FontBBox::GOVChangeType3FontBBox(const GOVChangeType3FontBBox& other)
    : GOVDefaultChange(other) {}

GOVChangeType3FontBBox::~GOVChangeType3FontBBox() = default;

GOVisitorBase* GOVChangeType3FontBBox::Clone() const {
    return new GOVChangeType3FontBBox(*this);
}

void GOVChangeType3FontBBox::GetName(GString& out) const {
    LookupLocalizedString(changetype3fontbbox::kNameMessage, out);
}

void GOVChangeType3FontBBox::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeType3FontBBox::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeType3FontBBox::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeType3FontBBox::ConfigurationCreated() {
    SetMessage(changetype3fontbbox::kRecordMessage);
}

int32_t GOVChangeType3FontBBox::ChangeFontResource(GOFontResource* resource) {
    using namespace changetype3fontbbox;
    auto* font = dynamic_cast<GOType3FontResource*>(resource);
    GODocument* document = GOContextStack::CurrentDocument();
    if (!font || !document)
        return 0;
    GSharedObject<GOResource> copy;
    GOType3FontResource* copied = nullptr;
    const auto copyOfFont = [&]() {
        // Clones on the first call and hands out the same copy afterwards, so glyph edits and the
        // font box end up in one object. The result is null when the clone is no Type 3 font, and
        // both callers then give up with the document unchanged.
        if (!copied) {
            GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), true);
            copy = GSharedObject<GOResource>(strategy.CloneResource(font));
            copied = dynamic_cast<GOType3FontResource*>(copy.Get());
        }
        return copied;
    };
    bool changed = false;
    GRectBase<double> united(0, 0, 0, 0);
    // The counter is wider than a byte on purpose: a uint8_t would wrap from 255 to 0 and the loop
    // would not end.
    for (int32_t code = 0; code < kGlyphCodes; ++code) {
        GOType3GlyphContent* glyph = font->GetGlyphContentForCode(uint8_t(code));
        if (!glyph)
            continue;
        GRectBase<double> box(0, 0, 0, 0);
        // A coloured glyph is measured for the joined box but gets no box written back.
        if (glyph->IsColored()) {
            font->GetGlyphContentBBox(uint8_t(code), box);
        } else {
            box = glyph->GetBBox();
            if (!GOType3FontResource::IsUsableGlyphBox(box)) {
                font->GetGlyphContentBBox(uint8_t(code), box);
                GOType3FontResource* target = copyOfFont();
                if (!target)
                    return 0;
                if (GOType3GlyphContent* copiedGlyph =
                        target->GetGlyphContentForCode(uint8_t(code))) {
                    copiedGlyph->SetBBox(box);
                    copiedGlyph->SetChanged();
                }
                changed = true;
            }
        }
        Unite(united, box);
    }
    GRectBase<double> fontBox(0, 0, 0, 0);
    font->GetFontBBox(fontBox);
    // Two kinds of font box are kept: nearly zero and usable. Such a font is replaced only if a
    // glyph box was corrected; any other font box is overwritten with the joined one.
    if (IsNearlyZero(fontBox) || GOType3FontResource::IsUsableGlyphBox(fontBox)) {
        if (!changed)
            return 0;
    } else {
        GOType3FontResource* target = copyOfFont();
        if (!target)
            return 0;
        target->SetFontBBox(united);
    }
    if (!copied)
        return 0;
    GOResource* replacement = copied;
    // Changed glyph boxes reach the file as new glyph procedures of a further copy.
    GSharedObject<GOResource> written;
    if (changed) {
        // The replacement is a plain pointer into this holder, which therefore has to live until
        // TranslateObject has run.
        written = copied->WriteBackGlyphs(true);
        if (!written.IsNull())
            replacement = written.Get();
    }
    GetProcessingStrategy().TranslateObject(font, replacement, false);
    return 3;
}

// Reading the stop mark also clears it, so one swap is reported for one text at most. A null text
// returns before the mark is touched. The result is 3 for a marked text even when no record is
// configured, since the configuration governs just the report.
int32_t GOVChangeType3FontBBox::ChangeTextBase(GOTextBase* textBase) {
    // Set when the walk has just switched the text's font to its replacement.
    if (!textBase || !GetProcessingStrategy().TestAndClearStop())
        return 0;
    if (HasRecordConfiguration()) {
        GrRecordConfiguration* configuration = GetRecordConfiguration();
        if (IsRecordEnabled(configuration)) {
            AddInstance(configuration);
            const GName key("FontName");
            GOFontResource* font = textBase->GetFontResource();
            if (font && IsKeyEnabled(configuration, key)) {
                GString name;
                font->GetFontName(name, true);
                AddValue(configuration, key, GrValueRef(new GrValueString(name)));
            }
        }
    }
    return 3;
}

void CreateChangeType3FontBBox(GOVisitorRegistration&) {
    Register(new GOVChangeType3FontBBox());
}
