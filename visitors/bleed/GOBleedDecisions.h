#pragma once

#include "core/geometry/GRectBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

class GOObject;
class GpgCompound;

// What every painted object of one page needs, side by side, so that the artwork reaches the
// bleed box when bleed is added: a code per element and side, the highest code per side, and
// the painted area of the paths whose shape is to be extended. Made by the add-bleed run for one
// page, filled by the decision walk and read by the extend and mirror passes.
class GOBleedDecisions {
public:
    // Sides in the edge order of a rectangle; every loop over sides runs 0 to 3.
    enum Side : int32_t { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3, kSideCount = 4 };
    // Codes; a higher one wins when a side's codes are combined.
    enum Decision : int32_t {
        kNone = 0,
        kInBleedArea = 1,
        kIgnore = 2,
        kKeep = 3,
        kNearEdge = 4,
        kExtendEdges = 5,
        kExtendShape = 6,
        kMirror = 7,
    };

    // The side flags come as left, right, top, bottom.
    GOBleedDecisions(bool left, bool right, bool top, bool bottom, const GRectBase<double>& inner,
                     const GRectBase<double>& bleed, bool onlyMirror, bool corners,
                     bool allowMirrorText, bool allowFillWhenMirroring,
                     bool keepOKObjectsInBleedArea);
    GOBleedDecisions(const GOBleedDecisions&) = delete;
    GOBleedDecisions& operator=(const GOBleedDecisions&) = delete;
    ~GOBleedDecisions();

    // Replaces the element's code on the side; the side's decision becomes 7 for a code 5 or 6
    // when only mirroring is wanted, else it rises to the code. A side outside 0 to 3 changes
    // nothing.
    void SetCode(const GOObject* element, int32_t side, int32_t code);
    // 1 for an element without a code on the side (and for a side outside 0 to 3).
    int32_t GetCode(const GOObject* element, int32_t side) const;
    bool HasCodeOnAnySide(const GOObject* element, int32_t code) const;
    int32_t GetSideDecision(int32_t side) const;
    // Some side decision is 5 or 6.
    bool NeedsExtension() const;
    // Some side decision is 7.
    bool NeedsMirror() const;

    // Takes the compound over; an earlier one of the element is deleted.
    void SetEntry(const GOObject* element, std::unique_ptr<GpgCompound> entry);
    // Null without an entry; the record keeps it.
    const GpgCompound* FindEntry(const GOObject* element) const;

    bool IsBleedSide(int32_t side) const;
    bool OnlyMirror() const { return mOnlyMirror; }
    bool Corners() const { return mCorners; }
    bool AllowMirrorText() const { return mAllowMirrorText; }
    bool AllowFillWhenMirroring() const { return mAllowFillWhenMirroring; }
    bool KeepOKObjectsInBleedArea() const { return mKeepOKObjectsInBleedArea; }
    const GRectBase<double>& GetInnerRect() const { return mInnerRect; }
    const GRectBase<double>& GetBleedRect() const { return mBleedRect; }
    // min(0.1, inner width / 1000); 0.1 when an edge of the inner rectangle is infinite.
    double GetOverlap() const { return mOverlap; }

    // The rectangle's edge on the side (x0, y0, x1, y1 for sides 0 to 3).
    static double Edge(const GRectBase<double>& rect, int32_t side);
    static void SetEdge(GRectBase<double>& rect, int32_t side, double value);

private:
    static bool IsSide(int32_t side) { return side >= 0 && side < kSideCount; }

    std::array<bool, kSideCount> mSides;
    bool mOnlyMirror;
    bool mCorners;
    bool mAllowMirrorText;
    bool mAllowFillWhenMirroring;
    bool mKeepOKObjectsInBleedArea;
    GRectBase<double> mInnerRect;
    GRectBase<double> mBleedRect;
    double mOverlap;
    std::array<std::unordered_map<const GOObject*, int32_t>, kSideCount> mCodes;
    std::unordered_map<const GOObject*, std::unique_ptr<GpgCompound>> mEntries;
    std::array<int32_t, kSideCount> mSideDecisions;
};
