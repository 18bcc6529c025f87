#pragma once

#include "core/containers/GTable.h"
#include "report/values/GrObjectID.h"

// An area of a page made of rectangles, with a number that keeps areas apart; the rectangles
// compare in order.
class GrAreaID : public GrObjectID {
public:
    // No rectangles, a fresh serial.
    GrAreaID();
    // A fresh serial as the number.
    explicit GrAreaID(const GRectBase<double>& rect);
    GrAreaID(const GRectBase<double>& rect, int32_t number);
    explicit GrAreaID(const GTable<GRectBase<double>>& rects);
    GrAreaID(const GTable<GRectBase<double>>& rects, int32_t number);
    ~GrAreaID() override;

    // "Area" (appended to the rectangles held) and "AreaID".
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    uint32_t Hash() const override;
    bool IsEqual(const GrObjectID& other) const override;
    int32_t GetType() const override { return kArea; }
    GrObjectIDPtr Clone() const override;

    const GTable<GRectBase<double>>& GetRects() const { return mRects; }
    int32_t GetNumber() const { return mNumber; }

private:
    GTable<GRectBase<double>> mRects;
    int32_t mNumber;
};
