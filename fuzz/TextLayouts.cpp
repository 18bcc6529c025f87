// Lays out editable texts whose glyphs come from the input bytes and edits them at random: the
// glyphs' starts, widths and baselines may be zero, negative, huge or not numbers, and the
// edits delete and insert glyphs, lay out again, move the caret, change the layout type, the
// spacings and the frame, and queue deletions, relayouts and glyph updates of the editable
// text (their page half is not run: the glyphs stand for no text objects). Every layout (line and
// paragraph, four alignments each, and pairs that name none) must come back: no crash, no hang, no
// unbounded growth of the glyph table.
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxEditTextSpaceGlyph.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxLayoutType.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxGlyphs = 96;
constexpr int32_t kMaxEdits = 96;

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool AtEnd() const { return mAt >= mSize; }
    uint8_t Byte() { return mAt < mSize ? mData[mAt++] : 0; }
    // A coordinate: mostly small numbers, now and then one of the hostile values.
    double Number() {
        const uint8_t selector = Byte();
        const double small = static_cast<int8_t>(Byte()) / 4.0;
        switch (selector % 16) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return 1e300;
        case 2:
            return -std::numeric_limits<double>::infinity();
        case 3:
            return 0;
        default:
            return small;
        }
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

GtxLayoutType TypeOf(uint8_t byte) {
    return GtxLayoutType{byte % 3, (byte / 3) % 5};
}

double AngleOf(uint8_t byte) {
    static const double kAngles[] = {0, 90, 180, 270, -90, 30, 45.5, -135, 1e300};
    return kAngles[byte % (sizeof(kAngles) / sizeof(kAngles[0]))];
}

GtxEditTextGlyphBase* NewGlyph(ByteReader& in, double& pen) {
    const uint8_t kind = in.Byte();
    const double width = in.Number();
    const double up = in.Number();
    const double size = (kind & 0x10) ? 1e300 : ((kind & 0x20) ? 0 : 10);
    const GPointBase<double> start(pen, up);
    const GPointBase<double> end(pen + width, up);
    pen += (kind & 0x40) ? -width : width;
    if (kind & 1)
        return new GtxEditTextSpaceGlyph(nullptr, start, end, size, 7, 10, -2);
    return new GtxEditTextCharacterGlyph(nullptr, start, end, size, 7, 10, -2);
}

// Caret and selection where the editing operations would leave them: on a glyph of the table.
void CollapseAt(GtxEditText& text, int32_t index) {
    const int32_t at = std::max(0, std::min(index, text.GetGlyphCount() - 1));
    text.GetNavigator().SetCaret(at);
    text.GetSelection().Collapse(at, 0);
}

void Edit(GtxEditText& text, ByteReader& in, double& pen) {
    GtxEditTextLayout* layout = text.GetLayout();
    const uint8_t op = in.Byte();
    const int32_t count = text.GetGlyphCount();
    const int32_t index = count > 0 ? in.Byte() % count : 0;
    GtxReflowRecord record;
    switch (op % 12) {
    case 0:
        if (layout)
            layout->Layout(text, record);
        break;
    case 1:
        // Deletes a glyph between the start and end glyphs.
        if (count > 2 && index > 0 && index < count - 1) {
            delete text.GetGlyph(index);
            text.GetGlyphs().RemoveAt(index);
            CollapseAt(text, index);
        }
        break;
    case 2:
        // Types a glyph before the end glyph or another one.
        if (count < kMaxGlyphs + 2) {
            GtxEditTextGlyphBase* glyph = NewGlyph(in, pen);
            const int32_t at = std::max(1, index);
            text.GetGlyphs().InsertAt(at, glyph);
            if (layout) {
                GPointBase<double> spacing;
                layout->GetDefaultSpacing(text, glyph, at, spacing);
                glyph->SetSpacing(spacing);
            }
            CollapseAt(text, at + 1);
        }
        break;
    case 3:
        if (layout && count > 0) {
            const int32_t moved = layout->MoveCaret(text, index, in.Byte() % 4, in.Byte() % 3);
            Check(moved >= 0 && moved < text.GetGlyphCount());
        }
        break;
    case 4:
        text.SetLayoutType(TypeOf(in.Byte()));
        CollapseAt(text, 1);
        break;
    case 5:
        if (layout)
            layout->SetCharacterSpacing(text, in.Number(), record);
        break;
    case 6:
        if (layout)
            layout->SetWordSpacing(text, in.Number(), record);
        break;
    case 7:
        if (layout)
            layout->MoveFrameEdge(text, in.Byte() % 3,
                                  GPointBase<double>(in.Number(), in.Number()));
        break;
    case 8:
        if (layout)
            layout->MoveFrame(text, GPointBase<double>(in.Number(), in.Number()), record);
        break;
    case 9:
        if (layout) {
            const GQuad frame = layout->GetFrame(in.Number());
            (void)frame;
        }
        break;
    case 10: {
        // The editing operations: the glyph half happens at once, the page half is only queued.
        GOVTable table;
        const int32_t last = index + in.Byte() % 4;
        text.DeleteGlyphs(index, last, table);
        const int32_t caret = text.GetNavigator().GetCaret();
        Check(caret >= 0 && caret < text.GetGlyphCount());
        break;
    }
    default: {
        GOVTable table;
        text.Reflow(table);
        text.AddUpdateGlyphs(table);
        break;
    }
    }
    Check(text.GetGlyphCount() >= 2);
    Check(text.GetGlyph(0)->GetKind() == GtxEditTextGlyphBase::kStart);
    Check(text.GetGlyph(text.GetGlyphCount() - 1)->GetKind() == GtxEditTextGlyphBase::kEnd);
    // Line breaks come at most one per glyph.
    Check(text.GetGlyphCount() <= 2 * (kMaxGlyphs + 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    const GtxLayoutType type = TypeOf(in.Byte());
    const double angle = AngleOf(in.Byte());
    const int32_t glyphs = in.Byte() % kMaxGlyphs;
    GtxTextInfoReport report(0);
    double pen = 0;
    // The kinds go in before a layout sees the glyphs, as an editable text made from text
    // objects would classify them.
    std::vector<GtxEditTextGlyphBase*> made;
    for (int32_t i = 0; i < glyphs && !in.AtEnd(); ++i)
        made.push_back(NewGlyph(in, pen));
    for (GtxEditTextGlyphBase* glyph : made) {
        GPointBase<double> start;
        GPointBase<double> end;
        glyph->GetPosition(start, end);
        report.Append(new GtxTextInfo(nullptr, GMatrix(), start, end, end, glyph->GetFontSize(), 7,
                                      10, -2, 0, 0, 0, 1));
    }
    auto text = std::make_unique<GtxEditText>(report, angle, GMatrix(), GtxLayoutType{9, 9});
    for (size_t i = 0; i < made.size(); ++i) {
        const int32_t at = static_cast<int32_t>(i) + 1;
        delete text->GetGlyph(at);
        text->GetGlyphs()[at] = made[i];
    }
    text->SetLayoutType(type);
    CollapseAt(*text, 1);
    for (int32_t i = 0; i < kMaxEdits && !in.AtEnd(); ++i)
        Edit(*text, in, pen);
    return 0;
}
