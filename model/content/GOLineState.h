#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>

// The line part of a graphics state: the stroke parameters and the paint flags of paths and
// texts. Shared by the states of many elements; a holder that wants to change a shared part
// clones it first.
class GOLineState : public GRefCount, public GFastAllocatable {
public:
    // Paint flag bits.
    static constexpr uint8_t kStroked = 0x01;
    static constexpr uint8_t kFilledEvenOdd = 0x02;
    static constexpr uint8_t kFilledNonZero = 0x04;
    static constexpr uint8_t kTextStroked = 0x08;
    static constexpr uint8_t kTextFilled = 0x10;

    // Fill modes, as paths and clips code them.
    static constexpr int32_t kNotFilled = 0;
    static constexpr int32_t kEvenOdd = 1;
    static constexpr int32_t kNonZero = 2;

    // Stroke adjustment: false "SA", not given, true "SA".
    static constexpr int32_t kStrokeAdjustmentOff = 0;
    static constexpr int32_t kStrokeAdjustmentUnset = 1;
    static constexpr int32_t kStrokeAdjustmentOn = 2;

    // Width 1, butt caps, miter joins, solid, miter limit 10, flatness 1, stroke adjustment not
    // given; a path neither stroked nor filled and text filled (rendering mode 0).
    GOLineState();
    ~GOLineState() override;
    GOLineState& operator=(const GOLineState&) = delete;

    // A copy with a dash list of its own.
    virtual GSharedObject<GOLineState> Clone() const;
    virtual bool IsTextStroked() const;
    virtual bool IsTextFilled() const;
    virtual bool IsStroked() const;
    virtual bool IsFilled() const;
    virtual int32_t GetFillMode() const;
    virtual void SetTextStroked(bool stroked);
    // 0 clears the text fill, 1 or 2 sets it; other values change nothing.
    virtual void SetTextFilled(int32_t mode);
    virtual void SetStroked(bool stroked);
    // kNotFilled, kEvenOdd or kNonZero; other values change nothing.
    virtual void SetFillMode(int32_t mode);

    double GetLineWidth() const { return mLineWidth; }
    void SetLineWidth(double width) { mLineWidth = width; }
    // 0 butt, 1 round, 2 projecting square.
    int32_t GetLineCap() const { return mLineCap; }
    void SetLineCap(int32_t cap) { mLineCap = cap; }
    // 0 miter, 1 round, 2 bevel.
    int32_t GetLineJoin() const { return mLineJoin; }
    void SetLineJoin(int32_t join) { mLineJoin = join; }
    double GetMiterLimit() const { return mMiterLimit; }
    void SetMiterLimit(double limit) { mMiterLimit = limit; }
    double GetFlatness() const { return mFlatness; }
    void SetFlatness(double flatness) { mFlatness = flatness; }
    int32_t GetStrokeAdjustment() const { return mStrokeAdjustment; }
    void SetStrokeAdjustment(int32_t adjustment) { mStrokeAdjustment = adjustment; }
    uint8_t GetPaintFlags() const { return mPaintFlags; }

    // Null for a solid line.
    const GTable<double>* GetDashArray() const { return mDashArray.get(); }
    double GetDashPhase() const { return mDashPhase; }
    // An empty list makes the line solid; the phase is kept either way.
    void SetDashPattern(const GTable<double>& dashes, double phase);

private:
    GOLineState(const GOLineState& other);

    double mLineWidth;
    int32_t mLineCap;
    int32_t mLineJoin;
    std::unique_ptr<GTable<double>> mDashArray;
    double mDashPhase;
    double mMiterLimit;
    double mFlatness;
    int32_t mStrokeAdjustment;
    uint8_t mPaintFlags;
};
