#include "visitors/services/PageNumberTemplate.h"

#include "core/geometry/GPointBase.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFEncoding.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"

namespace {

// A digit glyph reads as the decimal form of its own value: "7", not "07", a letter or a blank.
bool PageNumberIsDigitGlyph(const GString& unicode) {
    if (unicode.IsEmpty())
        return false;
    return GString(static_cast<long long>(unicode.ToInt64())) == unicode;
}

// The run's width along x on the page: end point minus start point through the placement.
double PageNumberPlacedWidth(const GOText& text, const GMatrix& placement) {
    GPointBase<double> start;
    GPointBase<double> end;
    if (!text.GetBaseline(start, end))
        return 0;
    start.Transform(placement);
    end.Transform(placement);
    return end.mX - start.mX;
}

} // namespace

PageNumberTemplate::PageNumberTemplate(const std::shared_ptr<const Texts>& texts,
                                       const GMatrix& placement, const GMatrix& second)
    : mPlacement(placement), mSecond(second), mTexts(texts) {
    Analyse();
}

PageNumberTemplate::~PageNumberTemplate() = default;

void PageNumberTemplate::Analyse() {
    mRuns.RemoveAll();
    mText.Clear();
    mDigitRunCount = 0;
    if (!mTexts)
        return;
    int32_t n = 0;
    for (const std::unique_ptr<GOText>& text : *mTexts) {
        if (!text)
            continue;
        GOTextIterator it = text->CreateTextIterator();
        while (it.Next()) {
            GString unicode;
            if (!it.GetUnicode(unicode))
                unicode.Clear();
            mText += unicode;
            const bool digit = PageNumberIsDigitGlyph(unicode);
            if (mRuns.GetCount() == 0 || (mRuns[mRuns.GetCount() - 1].mDigits != 0) != digit) {
                mRuns.Append(Run{n, n, static_cast<uint8_t>(digit ? 1 : 0)});
                if (digit)
                    ++mDigitRunCount;
            } else {
                mRuns[mRuns.GetCount() - 1].mLast = n;
            }
            ++n;
        }
    }
}

void PageNumberTemplate::Render(int32_t run, int64_t number, Texts& out) const {
    if (!mTexts)
        return;
    int32_t current = 0;
    int32_t counter = mRuns.GetCount() > 0 && mRuns[0].mDigits != 0 ? 1 : 0;
    bool replaced = false;
    double shift = 0;
    int32_t n = 0;
    const GString digits(static_cast<long long>(number));
    for (const std::unique_ptr<GOText>& source : *mTexts) {
        if (!source)
            continue;
        auto text = std::make_unique<GOText>();
        GOGraphicsState state;
        source->FillGraphicsState(state);
        text->SetFromGraphicsState(state);
        GOTextIterator it = source->CreateTextIterator();
        while (it.Next()) {
            while (current + 1 < mRuns.GetCount() && n > mRuns[current].mLast) {
                ++current;
                if (mRuns[current].mDigits != 0)
                    ++counter;
            }
            const bool inRun = run > 0 && counter == run && current < mRuns.GetCount() &&
                               mRuns[current].mDigits != 0;
            if (inRun) {
                if (!replaced) {
                    GBuffer codes;
                    GOFontResource* font = source->GetFontResource();
                    if (font != nullptr && font->GetEncoding() != nullptr)
                        digits.EncodeInto(codes, font->GetEncoding());
                    text->AppendText(codes, it.GetDisplacementBefore());
                    replaced = true;
                }
            } else {
                GBuffer codes;
                it.GetCode(codes);
                // The kerning before the glyph goes with it, so that a copy keeps its width.
                text->AppendText(codes, it.GetDisplacementBefore());
            }
            ++n;
        }
        text->SetTextMatrix(source->GetTextMatrix());
        GMatrix matrix = source->GetMatrix();
        matrix.Concat(mPlacement);
        matrix.mE += shift;
        text->SetMatrix(matrix);
        shift +=
            PageNumberPlacedWidth(*text, mPlacement) - PageNumberPlacedWidth(*source, mPlacement);
        out.push_back(std::move(text));
    }
}
