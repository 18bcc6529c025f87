/*
 * Finds text whose declared character widths disagree with the widths of the font program that
 * draws it. SelectTextBase sorts out text that cannot be judged, sends Type 3 fonts to
 * Type3WidthsDiffer and other fonts to CompareWidths. Both walk the character codes of the text
 * with an iterator and stop at the first difference above the tolerance, so unused characters of
 * the font play no part. The tolerance and the vertical flag live in the settings and in a tagged
 * record that has two versions.
 */
#include "visitors/output/GOVSelectFontWidths.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOType3FontResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace selectfontwidths {

const int32_t kNameMessage = 494400;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kCompositeFontType = 3;
// A program of another family stands in for the font.
const int32_t kSubstituteStatus = 4;
// The tolerance that a version 1 record implies. WriteSettings and ReadSettings both rely on it,
// so a new value would change the meaning of records already written.
const double kPlainTolerance = 5.0;

const GBuffer kToleranceKey("Tolerance");
const GBuffer kCheckVerticalKey("CheckVerticalWidth");

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Whether a character the text uses has a glyph procedure whose d0 or d1 width differs from its
// /Widths entry by more than the tolerance. Both are in glyph space: the font matrix's
// horizontal scale takes the difference to thousandths of text space.
bool Type3WidthsDiffer(GOTextBase& text, GOType3FontResource& font, double tolerance) {
    // Starts as the usual matrix of a thousand units to the em, which gives a scale of 1.
    double matrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    font.GetFontMatrix(matrix);
    // With a matrix of 0.01, scale is 10: widths of 50 and 50.4 differ by 0.4 glyph units, which
    // is 4 thousandths of text space and within a tolerance of 5. The absolute value keeps a
    // mirrored font matrix from making the difference negative, which would never exceed the
    // tolerance.
    const double scale = std::fabs(matrix[0]) * 1000.0;
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        GBuffer bytes;
        glyphs.GetCode(bytes);
        if (bytes.Length() < 1)
            continue;
        // Type 3 fonts are simple fonts with one-byte codes, so the first byte is the whole code.
        // The cast keeps codes above 127 positive where char is signed.
        const auto code = static_cast<uint8_t>(bytes.Data()[0]);
        double declared = 0;
        // A code for which GetGlyphWidth returns false has no declared width to compare and is
        // passed over.
        if (font.GetGlyphWidth(code, declared) &&
            std::fabs(font.GetWidth(code) - declared) * scale > tolerance)
            return true;
    }
    return false;
}

// 1000.0 is whole and 500.5 is not. The test is exact, without any tolerance.
bool IsWholeWidth(double width) {
    return width == std::round(width);
}

} // namespace selectfontwidths

GOVSelectFontWidths::GOVSelectFontWidths(double tolerance, bool checkVerticalWidth)
    : mTolerance(tolerance), mCheckVerticalWidth(checkVerticalWidth) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectfontwidths::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectFontWidths::~GOVSelectFontWidths() = default;

GOVisitorBase* GOVSelectFontWidths::Clone() const {
    return new GOVSelectFontWidths(*this);
}

int32_t GOVSelectFontWidths::GetVersion() const {
    return 2;
}

void GOVSelectFontWidths::GetName(GString& out) const {
    LookupLocalizedString(selectfontwidths::kNameMessage, out);
}

void GOVSelectFontWidths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectFontWidths::PublishDefaults() {
    DeclareSetting(selectfontwidths::kToleranceKey, selectfontwidths::DoubleValue(mTolerance));
    DeclareSetting(selectfontwidths::kCheckVerticalKey,
                   selectfontwidths::BoolValue(mCheckVerticalWidth));
}

void GOVSelectFontWidths::PublishValues() {
    SetSetting(selectfontwidths::kToleranceKey, selectfontwidths::DoubleValue(mTolerance));
    SetSetting(selectfontwidths::kCheckVerticalKey,
               selectfontwidths::BoolValue(mCheckVerticalWidth));
}

void GOVSelectFontWidths::LoadSettings() {
    if (const double* tolerance =
            GetValueAs<double>(GetSetting(selectfontwidths::kToleranceKey).Get()))
        mTolerance = *tolerance;
    if (const bool* vertical =
            GetValueAs<bool>(GetSetting(selectfontwidths::kCheckVerticalKey).Get()))
        mCheckVerticalWidth = *vertical;
}

void GOVSelectFontWidths::WriteSettings(const GOTaggedRecord& record) const {
    // The comparison is exact, so a tolerance of 5.0001 is already written as version 2. So is the
    // registered prototype, because its vertical flag is on.
    const bool plain = mTolerance == selectfontwidths::kPlainTolerance && !mCheckVerticalWidth;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{plain ? 1 : 2});
    if (plain)
        return;
    record.WriteDouble(kToleranceTag, mTolerance);
    record.WriteBool(kCheckVerticalTag, mCheckVerticalWidth);
}

bool GOVSelectFontWidths::ReadSettings(const GOTaggedRecord& record) {
    // Both fields are reset first because a version 1 record carries neither tag; otherwise the
    // object would keep the settings it had before.
    mTolerance = selectfontwidths::kPlainTolerance;
    mCheckVerticalWidth = false;
    if (ReadVersions(record) == 2) {
        record.ReadDouble(kToleranceTag, mTolerance);
        record.ReadBool(kCheckVerticalTag, mCheckVerticalWidth);
    }
    PublishValues();
    return true;
}

bool GOVSelectFontWidths::SelectTextBase(GOTextBase* text) {
    // Null text and text without a font resource are both accepted and simply not selected.
    GOFontResource* font = text ? text->GetFontResource() : nullptr;
    if (font == nullptr)
        return false;
    // Text in rendering mode 3 (neither filled nor stroked nor clipping) renders no glyph whose
    // width could disagree.
    if (auto* shown = dynamic_cast<GOText*>(text))
        if (!shown->IsTextFilled() && !shown->IsTextStroked())
            return false;
    // A Type 3 font's program is its glyph procedures.
    if (auto* type3 = dynamic_cast<GOType3FontResource*>(font))
        return selectfontwidths::Type3WidthsDiffer(*text, *type3, mTolerance);
    // This point is reached only by fonts other than Type 3, which have returned above and so need
    // no font program. A substitute program is turned away because its advances say nothing about
    // the widths of the font that was asked for.
    GFFont program;
    if (!font->GetFontProgram(program) ||
        font->GetFontStatus() == selectfontwidths::kSubstituteStatus)
        return false;
    return CompareWidths(*text, mTolerance, mCheckVerticalWidth);
}

// Can be called without a visitor, so it takes its limits as arguments and checks the font again.
// It trusts the caller to have dealt with invisible text, Type 3 fonts and substitute programs,
// none of which it tests for.
bool GOVSelectFontWidths::CompareWidths(GOTextBase& text, double tolerance, bool vertical) {
    GOFontResource* font = text.GetFontResource();
    if (font == nullptr)
        return false;
    auto* composite = font->GetFontType() == selectfontwidths::kCompositeFontType
                          ? dynamic_cast<GOType0FontResource*>(font)
                          : nullptr;
    // Comes before the encoding and the glyphs are looked at, so a default width of 500.5 selects
    // the text whatever the tolerance, and even if no character uses that width.
    if (composite && !selectfontwidths::IsWholeWidth(composite->GetDefaultWidth()))
        return true;
    GFEncoding* encoding = font->GetEncoding();
    if (encoding == nullptr)
        return false;
    const bool verticalFont = composite && composite->IsVertical();
    // A vertical font is compared only if the caller asks for it and the encoding also reports
    // writing mode 1. There is no fallback to its horizontal widths.
    if (verticalFont && (!vertical || encoding->GetWritingMode() != 1))
        return false;
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        GBuffer bytes;
        glyphs.GetCode(bytes);
        const GShortString code(bytes);
        GFGlyph glyph;
        // A code without a glyph in the program has no advance to compare. It is skipped, so a
        // missing glyph is not reported as a width error.
        if (!encoding->TryGetGlyph(code, glyph) || glyph.IsEmpty())
            continue;
        double declared = 0;
        double advance = 0;
        if (verticalFont) {
            int32_t cid = 0;
            // Vertical advances are looked up by CID and not by character code, so a code that
            // maps to no CID cannot be judged.
            if (!composite->GetCompositeEncoding().CodeToCID(code, cid))
                continue;
            declared = composite->GetVerticalAdvance(cid);
            advance = glyph.GetVerticalAdvance();
        } else {
            double unused = 0;
            font->GetCodeMetrics(code, declared, unused);
            advance = glyph.GetWidth();
        }
        // The limit itself still passes: at a tolerance of 5, a declared 500 against an advance of
        // 505 is accepted, while 505.5 selects the text.
        if (std::fabs(advance - declared) > tolerance)
            return true;
    }
    return false;
}

void CreateSelectFontWidths(GOVisitorRegistration&) {
    Register(new GOVSelectFontWidths(5.0, true));
}
