/*
 * Copies the measurements of one text piece into members and hands them back unchanged; the text
 * pointer is not owned.
 */
#include "visitors/textedit/GtxTextInfo.h"

// Seven doubles stand in a row here, from fontSize to angle, so swapped arguments still compile.
GtxTextInfo::GtxTextInfo(GOTextBase* text, const GMatrix& matrix, const GPointBase<double>& start,
                         const GPointBase<double>& end, const GPointBase<double>& firstSpace,
                         double fontSize, double capHeight, double top, double bottom,
                         double charSpacing, double wordSpacing, double angle, int32_t selected)
    : mText(text), mSelected(selected), mMatrix(matrix), mStart(start), mEnd(end),
      mFirstSpace(firstSpace), mFontSize(fontSize), mCapHeight(capHeight), mTop(top),
      mBottom(bottom), mCharSpacing(charSpacing), mWordSpacing(wordSpacing), mAngle(angle) {}

GtxTextInfo::~GtxTextInfo() = default;

void GtxTextInfo::GetStartEnd(GPointBase<double>& start, GPointBase<double>& end) const {
    start = mStart;
    end = mEnd;
}
