#pragma once

#include "report/values/GrObjectID.h"

class GOContentObject;

// A content object of a page: attached to the model object while the page is visited, then
// known by its position in the page's signature. Stored as a bare number.
class GrContentObjectID : public GrObjectID {
public:
    // Attached; no position yet.
    explicit GrContentObjectID(GOContentObject* object) : mObject(object), mPosition(-1) {}
    explicit GrContentObjectID(int32_t position) : mObject(nullptr), mPosition(position) {}
    ~GrContentObjectID() override;

    // The stored number is the position.
    void Read(const GAObject& stored) override;
    // The null object while there is no position.
    GAObject Write(const GADoc& doc) const override;
    // The object's address while attached, else the position.
    uint32_t Hash() const override;
    bool IsEqual(const GrObjectID& other) const override;
    int32_t GetType() const override { return kContentObject; }
    GrObjectIDPtr Clone() const override;
    // Detaches, taking the object's place in the signature of the page being committed
    // (GrObjectPositions); without one, or when the signature lacks the object, the position is
    // -1, which matches nothing and is not stored.
    void Resolve() override;

    GOContentObject* GetObject() const { return mObject; }
    int32_t GetPosition() const { return mPosition; }

private:
    GOContentObject* mObject;
    int32_t mPosition;
};
