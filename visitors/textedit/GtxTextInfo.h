#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"

#include <cstdint>

class GOTextBase;

// What the text gathering knows of one text piece of a page: its baseline in page space, its
// size, extents and spacings and its direction, and whether it was selected. Written once when it
// is made and only read afterwards.
class GtxTextInfo {
public:
    GtxTextInfo(GOTextBase* text, const GMatrix& matrix, const GPointBase<double>& start,
                const GPointBase<double>& end, const GPointBase<double>& firstSpace,
                double fontSize, double capHeight, double top, double bottom, double charSpacing,
                double wordSpacing, double angle, int32_t selected);
    virtual ~GtxTextInfo();

    void GetStartEnd(GPointBase<double>& start, GPointBase<double>& end) const;
    double GetFontSize() const { return mFontSize; }
    double GetCapHeight() const { return mCapHeight; }
    // The cap height as the paragraph rules weigh it.
    double GetScaledCapHeight() const { return 0.66 * mCapHeight; }
    double GetTop() const { return mTop; }
    double GetBottom() const { return mBottom; }
    double GetCharSpacing() const { return mCharSpacing; }
    double GetWordSpacing() const { return mWordSpacing; }
    // Radians.
    double GetAngle() const { return mAngle; }
    GOTextBase* GetText() const { return mText; }
    const GMatrix& GetMatrix() const { return mMatrix; }
    const GPointBase<double>& GetStart() const { return mStart; }
    const GPointBase<double>& GetEnd() const { return mEnd; }
    // The first space character's position, or the end when the piece has none.
    const GPointBase<double>& GetFirstSpace() const { return mFirstSpace; }
    bool IsSelected() const { return mSelected != 0; }

private:
    GOTextBase* mText;
    int32_t mSelected;
    GMatrix mMatrix;
    GPointBase<double> mStart;
    GPointBase<double> mEnd;
    GPointBase<double> mFirstSpace;
    double mFontSize;
    double mCapHeight;
    double mTop;
    double mBottom;
    double mCharSpacing;
    double mWordSpacing;
    double mAngle;
};
