#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/GOAnnotation.h"
#include "model/GOClipPath.h"
#include "model/GOClipText.h"
#include "model/GOClippingObject.h"
#include "model/GOElement.h"
#include "model/GOSubPath.h"

#include <cstdint>
#include <type_traits>

// What the painted classes and annotations of the model leave to their subclasses (extent,
// matrix, rectangle, clip answers), answered from plain fields, so that tests can build elements,
// clips, sub-paths and annotations without content. The box answers every space alike: tests that
// care about the walk's matrices set them here.

template <class T>
class WithStandInBox : public T {
public:
    using T::T;
    void GetBBox(GRectBase<double>& box, int32_t space) override {
        ++mBoxCalls;
        mLastSpace = space;
        box = mBox;
    }

    GRectBase<double> mBox;
    int32_t mBoxCalls = 0;
    int32_t mLastSpace = -1;
};

template <class T>
class WithStandInMatrix : public T {
public:
    using T::T;
    GMatrix GetMatrix() const override { return mMatrix; }
    void SetMatrix(const GMatrix& matrix) override { mMatrix = matrix; }

    GMatrix mMatrix;
};

// The clip answers of a clipping object: itself for Contains, fixed answers elsewhere, and the
// last hit test it was asked.
template <class T>
class WithStandInClip : public T {
public:
    using T::IntersectsQuad;
    using T::T;
    bool Contains(const GOClippingObject* clip) const override { return !clip || clip == this; }
    bool IntersectsQuad(const GQuad&, bool fill) override {
        ++mQuadCalls;
        mLastFill = fill;
        return mIntersects;
    }
    bool HasClips() const override { return mHasClips; }
    bool ContainsText() const override { return mContainsText; }

    bool mIntersects = false;
    bool mHasClips = false;
    bool mContainsText = false;
    int32_t mQuadCalls = 0;
    bool mLastFill = false;
};

// The exact hit test of an element: a fixed answer, and the calls counted.
template <class T>
class WithStandInQuad : public T {
public:
    using T::T;
    bool IntersectsQuad(const GQuad& quad) override {
        ++mQuadCalls;
        mLastQuad = quad;
        return mIntersects;
    }

    bool mIntersects = false;
    int32_t mQuadCalls = 0;
    GQuad mLastQuad;
};

template <class T>
class WithStandInRect : public T {
public:
    using T::T;
    void GetRect(GRectBase<double>& rect) override { rect = mRect; }

    GRectBase<double> mRect;
};

// The stand-in base for one model class: the box and the matrix where the class asks for them,
// the class itself otherwise.
template <class T>
using GOPaintedStandIn = std::conditional_t<
    std::is_base_of<GOClipText, T>::value || std::is_base_of<GOClipPath, T>::value,
    WithStandInClip<WithStandInMatrix<WithStandInBox<T>>>,
    std::conditional_t<
        std::is_base_of<GOElement, T>::value, WithStandInQuad<WithStandInMatrix<WithStandInBox<T>>>,
        std::conditional_t<
            std::is_base_of<GOClippingObject, T>::value, WithStandInClip<WithStandInBox<T>>,
            std::conditional_t<std::is_base_of<GOSubPath, T>::value, WithStandInBox<T>,
                               std::conditional_t<std::is_base_of<GOAnnotation, T>::value,
                                                  WithStandInRect<T>, T>>>>>;
