#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/document/GOVCollectPaths.h"

#include <cstdint>
#include <vector>

class GOPage;
class GOPath;
struct GOMarkSegment;

// One candidate line of a crop mark, in page space with x0 <= x1 and y0 <= y1. The path, the
// sub-path and the part (the second line of a two-line mark is part 1) name it.
struct GOCropMark {
    GOPath* path = nullptr;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    int32_t subPath = -1;
    int32_t part = -1;

    bool SameMark(const GOCropMark& other) const {
        return path == other.path && subPath == other.subPath && part == other.part;
    }
};

// Four corners of one horizontal and one vertical mark each.
struct GOCropMarkBox {
    bool crossing = false;
    GOCropMark bottomLeftH;
    GOCropMark bottomLeftV;
    GOCropMark bottomRightH;
    GOCropMark bottomRightV;
    GOCropMark topLeftH;
    GOCropMark topLeftV;
    GOCropMark topRightH;
    GOCropMark topRightV;
    // 0 until computed.
    double area = 0;

    GRectBase<double> GetRect() const;
    double GetArea();
    // The eight marks in their order above.
    void GetMarks(GOCropMark (&out)[8]) const;
    // Every mark the same, position by position.
    bool SameMarks(const GOCropMarkBox& other) const;
};

// Finds the crop marks a page carries: short horizontal and vertical lines in the mark colours
// outside the corners of the trim box (trim marks) and further out of the bleed box (bleed
// marks), matched into boxes of four corners. Per page: Reset, SetSearchArea (the media box),
// AddPaths, BuildBoxes, GetBoxes.
class GOCropMarksSupport {
public:
    // More boxes than this from one length class keep only the largest.
    static constexpr int32_t kMaxBoxesPerBucket = 100000;
    // The corner tests one length class may take before it gives up without a box: the search
    // nests eight loops over its marks, so a page of a few hundred equal lines would keep it
    // going for ever, while real marks need a few hundred tests.
    static constexpr int64_t kMaxCornerTests = 1000000;

    GOCropMarksSupport();
    GOCropMarksSupport(const GOCropMarksSupport& other);
    GOCropMarksSupport& operator=(const GOCropMarksSupport& other);
    virtual ~GOCropMarksSupport();

    void Reset();
    void SetSearchArea(const GRectBase<double>& area) { mSearchArea = area; }
    const GRectBase<double>& GetSearchArea() const { return mSearchArea; }
    // The deviation, the tolerance (deviation + 0.002) and the largest gap (10 x deviation + 25).
    void SetDeviation(double deviation);
    double GetDeviation() const { return mDeviation; }
    double GetTolerance() const { return mTolerance; }
    double GetMaximumGap() const { return mMaximumGap; }

    void SetDetectCMYK400(bool on) { mDetectCMYK400 = on; }
    bool GetDetectCMYK400() const { return mDetectCMYK400; }
    void SetDetectSeparationAll(bool on) { mDetectSeparationAll = on; }
    bool GetDetectSeparationAll() const { return mDetectSeparationAll; }
    void SetDetect100PercentBlack(bool on) { mDetect100PercentBlack = on; }
    bool GetDetect100PercentBlack() const { return mDetect100PercentBlack; }
    // The colour is copied only when the flag is on; turning it off keeps the stored colour.
    void SetExtraColor(bool on, const GOColorSpec& color);
    bool GetDetectExtraColor() const { return mDetectExtraColor; }
    const GOColorSpec& GetExtraColor() const { return mExtraColor; }
    bool GetAllowCrossingMarks() const { return mAllowCrossingMarks; }
    uint32_t GetVeriformFlags() const { return 20480; }

    bool IsMarkColor(const GOColorSpec& color) const;

    void AddPaths(const GTable<GOVCollectedPath>& paths);
    // The whole detection on a page, its paths collected into the table (emptied first) with
    // the media box as the search area; answers as GetBoxes.
    int32_t Detect(GOPage& page, GTable<GOVCollectedPath>& paths, GOCropMarkBox& inner,
                   GOCropMarkBox& outer);
    void BuildBoxes();
    // 0 no box; 1 one box (inner); 2 an outer box holding an inner one.
    int32_t GetBoxes(GOCropMarkBox& inner, GOCropMarkBox& outer) const;

    // The candidates of a length class; null when it has none.
    const std::vector<GOCropMark>* GetBucket(int32_t number) const;
    int32_t GetBucketCount() const { return mBuckets.Count(); }
    const std::vector<GRectBase<double>>& GetCircles() const { return mCircles; }
    const std::vector<GOCropMarkBox>& GetFoundBoxes() const { return mBoxes; }
    // The corner tests the length class searched last took.
    int64_t GetCornerTests() const { return mCornerTests; }

    // The corner test: the corner's offset, -1 when the two marks make no corner of the
    // orientation (0 bottom left, 1 bottom right, 2 top left, 3 top right).
    enum : int32_t { kBottomLeft = 0, kBottomRight = 1, kTopLeft = 2, kTopRight = 3 };
    double CornerGap(const GOCropMark& h, const GOCropMark& v, int32_t orientation,
                     bool& crossing) const;
    static bool SamePaint(const GOPath* p, const GOPath* q);

private:
    void FindCircles(const GOVCollectedPath& item);
    void ClassifySubPath(const GOVCollectedPath& item, int32_t subPath, bool stroked);
    void AddTwoLineMark(const GOVCollectedPath& item, const GMatrix& matrix, int32_t subPath,
                        const GOMarkSegment& s1, const GOMarkSegment& s2);
    void AddMark(double length, GOCropMark mark);
    void AddToBucket(int64_t number, const GOCropMark& mark);
    bool InSearchArea(double x, double y) const;
    // False, with out emptied, once the corner tests ran past their bound.
    bool FindBoxesInBucket(const std::vector<GOCropMark>& marks, std::vector<GOCropMarkBox>& out);
    // Counts one corner test; false once past the bound.
    bool TestCorner() { return ++mCornerTests <= kMaxCornerTests; }

    double mDeviation;
    double mTolerance;
    double mMaximumGap;
    bool mDetectCMYK400;
    bool mDetectSeparationAll;
    bool mDetect100PercentBlack;
    bool mDetectExtraColor;
    bool mAllowCrossingMarks;
    GOColorSpec mExtraColor;
    // Bucket number to its place in mBucketMarks; the dictionary's slot order is the order in
    // which the boxes are built.
    GDict<int64_t, int32_t> mBuckets;
    std::vector<std::vector<GOCropMark>> mBucketMarks;
    std::vector<GOCropMark> mHorizontal;
    std::vector<GOCropMark> mVertical;
    std::vector<GRectBase<double>> mCircles;
    std::vector<GOCropMarkBox> mBoxes;
    GRectBase<double> mSearchArea;
    int64_t mCornerTests = 0;
};
