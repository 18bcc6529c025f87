#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/document/GOVCollectPaths.h"

#include <cstdint>
#include <vector>

class GOPath;

// One candidate line of a registration mark in page space, x0 <= x1 and y0 <= y1: a horizontal
// line has y0 = y1, a vertical one x0 = x1.
struct GORegistrationMark {
    GOPath* path = nullptr;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    int32_t subPath = -1;

    double HorizontalLength() const { return x1 - x0; }
    double VerticalLength() const { return y1 - y0; }
};

// A horizontal and a vertical line that cross.
struct GORegistrationCross {
    GORegistrationMark h;
    GORegistrationMark v;
};

// The crosses of one complete set in the positions of its style.
struct GORegistrationMarkSet {
    std::vector<GORegistrationCross> crosses;
};

// Finds complete sets of registration marks on a page: crosses of thin horizontal and vertical
// lines in the mark colours, in search areas around the trim box. Each style is a class of its
// own. Per page: Reset, SetSearchAreas, CollectCandidates, then the style's FindMarks.
class GORegistrationMarksSupport {
public:
    // The mark combinations one style may try on a page before it gives up without a set: a
    // page of a few hundred candidate lines would otherwise keep the exhaustive search going for
    // ever, while real marks need a few hundred tries.
    static constexpr int64_t kMaxCombinations = 10000000;

    GORegistrationMarksSupport();
    GORegistrationMarksSupport(const GORegistrationMarksSupport& other);
    GORegistrationMarksSupport& operator=(const GORegistrationMarksSupport& other);
    virtual ~GORegistrationMarksSupport();

    void Reset();
    void CollectCandidates(const GTable<GOVCollectedPath>& paths);
    virtual void SetSearchAreas(const GRectBase<double>& trim, const GRectBase<double>& media) = 0;
    virtual uint32_t GetVeriformFlags() const { return 20480; }
    virtual bool IsMarkSizeInRange(double length) const = 0;
    virtual bool IsLineWidthInRange(double width) const = 0;

    void SetDetectCMYK400(bool on) { mDetectCMYK400 = on; }
    void SetDetectSeparationAll(bool on) { mDetectSeparationAll = on; }
    void SetDetect100PercentBlack(bool on) { mDetect100PercentBlack = on; }
    // The flag stays on only with a colour that has a space; otherwise the colour is emptied.
    void SetExtraColor(bool on, const GOColorSpec& color);
    bool GetDetectCMYK400() const { return mDetectCMYK400; }
    bool GetDetectSeparationAll() const { return mDetectSeparationAll; }
    bool GetDetect100PercentBlack() const { return mDetect100PercentBlack; }
    bool GetDetectExtraColor() const { return mDetectExtraColor; }
    const GOColorSpec& GetExtraColor() const { return mExtraColor; }
    bool IsMarkColor(const GOColorSpec& color) const;

    const std::vector<GORegistrationMark>& GetHorizontalCandidates() const { return mHorizontal; }
    const std::vector<GORegistrationMark>& GetVerticalCandidates() const { return mVertical; }
    const std::vector<GRectBase<double>>& GetSearchAreas() const { return mAreas; }
    // The combinations the last FindMarks tried.
    int64_t GetCombinationsTried() const { return mCombinations; }

protected:
    bool InArea(double x, double y, size_t area) const;
    bool InAnyArea(double x, double y) const;
    static bool IsCross(const GORegistrationMark& h, const GORegistrationMark& v, bool centred);
    // Both crosses painted alike: stroked only (filled false) or filled only, the horizontal
    // line of each in the colour of the other's vertical.
    static bool SamePairPaint(const GORegistrationCross& a, const GORegistrationCross& b,
                              bool filled);
    // Sorts the candidates and lists, for each search area, the crosses whose point (h.x0, h.y)
    // lies in it; false when the combination bound ran out.
    bool ListCrossesByArea(bool centred, std::vector<std::vector<GORegistrationCross>>& out);
    // Counts one more combination; false once past the bound.
    bool Try();
    // The areas above, left of, below and right of the trim box's middle, w on either side.
    void SetSideAreas(const GRectBase<double>& trim, const GRectBase<double>& media, double w);
    // The search of the four crosses outside the middle of each side (top, bottom, left, right)
    // with sizes and places equal within the tolerance; the sets in the order bottom, right,
    // left, top. Without the minimum of candidates, or past the bound, no set.
    void FindSideSets(bool centred, double tolerance, bool filled,
                      std::vector<GORegistrationMarkSet>& out);

    std::vector<GORegistrationMark> mHorizontal;
    std::vector<GORegistrationMark> mVertical;
    std::vector<GRectBase<double>> mAreas;
    bool mDetectCMYK400;
    bool mDetectSeparationAll;
    bool mDetect100PercentBlack;
    bool mDetectExtraColor;
    GOColorSpec mExtraColor;
    int64_t mCombinations = 0;

private:
    void ClassifySubPath(GOPath* path, const GMatrix& matrix, int32_t subPath, bool stroked);
    void AddCandidate(GOPath* path, double ax, double ay, double bx, double by, int32_t subPath,
                      bool horizontal);
};
