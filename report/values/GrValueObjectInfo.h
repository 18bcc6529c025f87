#pragma once

#include "core/geometry/GRectBase.h"
#include "report/values/GrValue.h"

// The box of the object a record is about.
class GrValueObjectInfo : public GrValue {
public:
    GrValueObjectInfo() = default;
    explicit GrValueObjectInfo(const GRectBase<double>& box) : mBox(box) {}
    ~GrValueObjectInfo() override;

    // "BBox" when it is an array, else a zero box; never fails on a missing entry.
    void Read(const GAObject& stored) override;
    // "BBox" only when the box is not zero.
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override;
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kObjInfo; }
    void Accept(GrValueVisitor& visitor) const override;

    const GRectBase<double>& GetBox() const { return mBox; }

private:
    GRectBase<double> mBox;
};
