#pragma once

#include "report/values/GrObjectID.h"

class GOAnnotation;

// An annotation of a page: attached to the model's annotation while the page is visited, then
// known by its position in the page's annotation list and its rectangle.
class GrAnnotationID : public GrObjectID {
public:
    // Attached; rectangle zero, no position, no kind.
    explicit GrAnnotationID(GOAnnotation* annotation = nullptr)
        : mAnnotation(annotation), mPosition(-1), mKind(0) {}
    ~GrAnnotationID() override;

    // "Rect", "Index", "AnnotType".
    void Read(const GAObject& stored) override;
    // The null object while there is no position.
    GAObject Write(const GADoc& doc) const override;
    // The annotation's address while attached, 0 once resolved.
    uint32_t Hash() const override;
    // Attached: the same annotation. Else the same position and a nearly equal rectangle.
    bool IsEqual(const GrObjectID& other) const override;
    int32_t GetType() const override { return kAnnotation; }
    GrObjectIDPtr Clone() const override;
    // Detaches, taking the annotation's index in the annotation list of the page being committed
    // (GrObjectPositions); without a page to ask the position stays as it was.
    void Resolve() override;

    GOAnnotation* GetAnnotation() const { return mAnnotation; }
    const GRectBase<double>& GetRect() const { return mRect; }
    int32_t GetPosition() const { return mPosition; }
    int32_t GetKind() const { return mKind; }

private:
    GOAnnotation* mAnnotation;
    GRectBase<double> mRect;
    int32_t mPosition;
    int32_t mKind;
};
