/*
 * Measures the glyphs of each visited text and appends one record per text to the caller's table.
 * VisitText alters the text for the measurement under two guards, then takes each glyph box
 * through the font, glyph and placement matrices. It relies on the walk's GOContextStack for the
 * current content and its matrix.
 */
#include "visitors/structure/GOVCollectChars.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"

namespace {
namespace collectchars {

// Switches a content's change tracking off for the measurement and on again on every exit.
class TrackingPause {
public:
    explicit TrackingPause(GOContent* content) : mContent(content) {
        if (mContent)
            mContent->DisableChangeTracking();
    }
    ~TrackingPause() {
        if (mContent)
            mContent->EnableChangeTracking();
    }
    TrackingPause(const TrackingPause&) = delete;
    TrackingPause& operator=(const TrackingPause&) = delete;

private:
    GOContent* mContent;
};

// Sets a text to stroke for the measurement and back afterwards, also on an exception.
class StrokeForMeasuring {
public:
    // A text that strokes already is left alone, so the destructor does not take away a stroke of
    // its own.
    explicit StrokeForMeasuring(GOText* text) : mText(text), mChanged(!text->IsTextStroked()) {
        if (mChanged)
            mText->SetTextStroke(true);
    }
    ~StrokeForMeasuring() {
        if (mChanged)
            mText->SetTextStroke(false);
    }
    StrokeForMeasuring(const StrokeForMeasuring&) = delete;
    StrokeForMeasuring& operator=(const StrokeForMeasuring&) = delete;

private:
    GOText* mText;
    bool mChanged;
};

} // namespace collectchars
} // namespace

GOVCollectChars::GOVCollectChars(GTable<TextRecord>* records) : mRecords(records) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVCollectChars::~GOVCollectChars() = default;

void GOVCollectChars::VisitText(GOText* text) {
    if (!text || !mRecords)
        return;
    TextRecord record;
    record.mText = text;
    record.mFont = text->GetFontResource();
    {
        // The pause must be declared before the stroke guard: locals are destroyed in reverse
        // order, so the stroke is set back while tracking is still off.
        collectchars::TrackingPause pause(GOContextStack::TopContent());
        collectchars::StrokeForMeasuring stroke(text);
        GMatrix fontMatrix;
        if (record.mFont) {
            double m[6] = {1, 0, 0, 1, 0, 0};
            record.mFont->GetFontMatrix(m);
            fontMatrix = GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
        }
        GMatrix placement = text->GetMatrix();
        placement.Concat(GOContextStack::TopContentMatrix());
        GOTextIterator glyphs = text->CreateTextIterator();
        while (glyphs.Next()) {
            GRectBase<double> box = glyphs.GetGlyphBox();
            // The order goes from glyph space outwards. With a font matrix scaling by 0.001, an x
            // of 500 becomes 0.5, and a glyph matrix scaling by 12 makes it 6 before the placement
            // applies.
            box.Transform(fontMatrix);
            box.Transform(glyphs.GetGlyphMatrix());
            box.Transform(placement);
            GBuffer code;
            glyphs.GetCode(code);
            GlyphItem item;
            item.mLeft = box.mX0;
            item.mRight = box.mX1;
            item.mTop = box.mY1;
            item.mBottom = box.mY0;
            item.mCode = GShortString(code);
            record.mGlyphs.Append(item);
        }
    }
    // Appended only after the measurement, so an exception leaves no partial record. A text
    // without glyphs still gets a record, with an empty glyph table.
    mRecords->Append(record);
}
