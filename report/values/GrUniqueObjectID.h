#pragma once

#include "report/values/GrObjectID.h"

// Another id made distinct by a serial, so that several findings about one object stay apart.
class GrUniqueObjectID : public GrObjectID {
public:
    // No inner id, serial 0.
    GrUniqueObjectID() : mSerial(0) {}
    // Takes over the handle's ownership.
    GrUniqueObjectID(GrObjectIDPtr& inner, int32_t serial);
    ~GrUniqueObjectID() override;

    // "ObjectID" (the inner id's stored form) and "UniqueID".
    void Read(const GAObject& stored) override;
    // The null object without an inner id or when the inner id writes null.
    GAObject Write(const GADoc& doc) const override;
    uint32_t Hash() const override;
    bool IsEqual(const GrObjectID& other) const override;
    int32_t GetType() const override { return kUnique; }
    // Clones the inner id too.
    GrObjectIDPtr Clone() const override;
    void Resolve() override;

    const GrObjectID* GetInner() const { return mInner.Get(); }
    int32_t GetSerial() const { return mSerial; }

private:
    GrObjectIDPtr mInner;
    int32_t mSerial;
};
