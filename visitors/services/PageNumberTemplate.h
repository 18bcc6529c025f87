#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/text/GString.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOText;

// Text objects that the user designed for page numbers: the runs of digit glyphs in them stand
// for numbers, and rendering puts a page's number in place of one run, moving the texts that
// follow by the change in width.
class PageNumberTemplate {
public:
    using Texts = std::vector<std::unique_ptr<GOText>>;

    // Glyph indices count across all texts in order.
    struct Run {
        int32_t mFirst;
        int32_t mLast;
        uint8_t mDigits;
        bool operator==(const Run& other) const {
            return mFirst == other.mFirst && mLast == other.mLast && mDigits == other.mDigits;
        }
    };

    // The placement maps the template's coordinates to the page; the second matrix is kept
    // for the action that places the numbers.
    PageNumberTemplate(const std::shared_ptr<const Texts>& texts, const GMatrix& placement,
                       const GMatrix& second);
    ~PageNumberTemplate();

    // Rebuilds the runs, the text and the number of digit runs from the texts.
    void Analyse();
    // One new text per template text appended to out, with the digit run number run
    // (counted from 1) replaced by the digits of number; run 0 or a run that does not exist
    // copies the template.
    void Render(int32_t run, int64_t number, Texts& out) const;

    void GetText(GString& out) const { out = mText; }
    void GetTexts(std::shared_ptr<const Texts>& out) const { out = mTexts; }
    int32_t GetDigitRunCount() const { return mDigitRunCount; }
    const GTable<Run>& GetRuns() const { return mRuns; }
    const GMatrix& GetPlacement() const { return mPlacement; }
    const GMatrix& GetSecondMatrix() const { return mSecond; }

private:
    GMatrix mPlacement;
    GMatrix mSecond;
    GTable<Run> mRuns;
    std::shared_ptr<const Texts> mTexts;
    GString mText;
    int32_t mDigitRunCount = 0;
};
