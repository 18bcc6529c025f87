#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GtxTextInfo;

// A run of text items along one baseline, sorted by their start along it. Its extents, sizes,
// dominant font and first word are measured when first asked and kept; paragraph recognition
// writes its marks into it. Lines are built and sorted on one thread at a time: the item sort
// reads a process-wide angle.
class GtxTextRecognitionLine {
public:
    enum ParagraphState : int32_t { kContinues = 0, kEndsParagraph = 1, kLastOfBlock = 2 };

    // The items are borrowed; mode is the mode of the report they came from.
    GtxTextRecognitionLine(const GTable<GtxTextInfo*>& items, int32_t mode);
    virtual ~GtxTextRecognitionLine();

    int32_t GetItemCount() const { return mItems.GetCount(); }
    GtxTextInfo* GetItem(int32_t index) const { return mItems[index]; }
    GtxTextInfo* GetFirstItem() const { return mItems.GetCount() > 0 ? mItems[0] : nullptr; }
    double GetAngle() const { return mAngle; }
    double GetMaxFontSize() const { return mMaxSize; }
    int32_t GetMode() const { return mMode; }

    // Turns the line's frame to another direction and sorts the items again; an angle equal
    // under the comparison tolerance changes nothing.
    void SetReferenceAngle(double angle);
    // The first item's start and the last item's end in the line's frame.
    void GetRotatedStartEnd(GPointBase<double>& start, GPointBase<double>& end);
    // The horizontal extent of the line in its frame, from the glyphs that draw something
    // where the font allows, else from the items' baselines.
    void GetExtent(double& left, double& right);
    bool IsZeroWidth();
    void GetBox(GRectBase<double>& box);
    void GetStartEndBox(GRectBase<double>& box);
    void GetFontName(GBuffer& out);
    double GetDominantFontSize();
    double GetMinCapHeight();
    double GetFirstWordWidth();

    int32_t GetParagraphState() const { return mParagraphState; }
    bool HasParagraphState(int32_t state) const { return mParagraphState == state; }
    void SetParagraphState(int32_t state) { mParagraphState = state; }
    int32_t GetAlignment() const { return mAlignment; }
    void SetAlignment(int32_t alignment) { mAlignment = alignment; }

    static double MeanItemAngle(const GTable<GtxTextInfo*>& items);
    // The angle the item sort reads.
    static double GetCurrentSortAngle() { return sCurrentSortAngle; }

private:
    static constexpr double kSizeNotComputed = 1e37;
    static constexpr double kPositionNotComputed = 1e-37;

    void SortItems();
    GPointBase<double> Rotated(const GPointBase<double>& point) const;
    // False when the item's glyphs were not walked or did not decode.
    bool ExtendByGlyphs(GtxTextInfo& item, double& left, double& right) const;

    GTable<GtxTextInfo*> mItems;
    int32_t mMode;
    double mAngle;
    double mDominantSize;
    double mMaxSize;
    double mFirstWordWidth;
    int32_t mParagraphState;
    int32_t mAlignment;
    GBuffer mFontName;
    GPointBase<double> mRotatedStart;
    GPointBase<double> mRotatedEnd;
    double mLeft;
    double mRight;
    double mMinCapHeight;

    static double sCurrentSortAngle;
};
