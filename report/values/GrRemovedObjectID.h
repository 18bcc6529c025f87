#pragma once

#include "report/values/GrObjectID.h"

// An object that a visitor removed, known by its box and a serial; each id made without a
// given serial takes a fresh one, so every removal stays apart unless the visitor passes one.
// The removed content objects and annotations differ only in their type code.
class GrRemovedObjectID : public GrObjectID {
public:
    ~GrRemovedObjectID() override;

    // "BBox", "RemovedID".
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    uint32_t Hash() const override;
    bool IsEqual(const GrObjectID& other) const override;

    const GRectBase<double>& GetBox() const { return mBox; }
    int32_t GetSerial() const { return mSerial; }

protected:
    explicit GrRemovedObjectID(const GRectBase<double>& box);
    GrRemovedObjectID(const GRectBase<double>& box, int32_t serial) : mBox(box), mSerial(serial) {}

private:
    GRectBase<double> mBox;
    int32_t mSerial;
};

class GrRemovedContentObjectID : public GrRemovedObjectID {
public:
    // A zero box and a fresh serial.
    GrRemovedContentObjectID() : GrRemovedObjectID(GRectBase<double>()) {}
    explicit GrRemovedContentObjectID(const GRectBase<double>& box) : GrRemovedObjectID(box) {}
    GrRemovedContentObjectID(const GRectBase<double>& box, int32_t serial)
        : GrRemovedObjectID(box, serial) {}
    ~GrRemovedContentObjectID() override;

    int32_t GetType() const override { return kRemovedContentObject; }
    GrObjectIDPtr Clone() const override;
};

class GrRemovedAnnotationID : public GrRemovedObjectID {
public:
    GrRemovedAnnotationID() : GrRemovedObjectID(GRectBase<double>()) {}
    explicit GrRemovedAnnotationID(const GRectBase<double>& box) : GrRemovedObjectID(box) {}
    GrRemovedAnnotationID(const GRectBase<double>& box, int32_t serial)
        : GrRemovedObjectID(box, serial) {}
    ~GrRemovedAnnotationID() override;

    int32_t GetType() const override { return kRemovedAnnotation; }
    GrObjectIDPtr Clone() const override;
};
