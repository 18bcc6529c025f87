#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GInStream.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOSubPath.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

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

// What the image classes leave open of their interface, answered plainly: an empty 8-bit image
// without colour space, data or filters.
template <class T>
class WithStandInImage : public T {
public:
    using GOImageInterface::GetSize;
    using T::T;
    void ProcessResources(GOVisitor&) override {}
    std::unique_ptr<GInStream> OpenDecodedData(bool) override { return nullptr; }
    std::unique_ptr<GInStream> OpenRawData() override { return nullptr; }
    void SetDataAndColorSpace(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&,
                              int32_t, int32_t, GOColorSpaceResource*, bool, bool) override {}
    void SetData(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&, int32_t,
                 int32_t, bool, bool) override {}
    void GetSize(std::pair<int32_t, int32_t>& size) override { size = {0, 0}; }
    int32_t GetBitsPerComponent() override { return 8; }
    GOColorSpaceResource* GetColorSpace() override { return nullptr; }
    const GOColorSpec& GetStencilColor() override { return mStencilColor; }
    void SetColorSpace(GOColorSpaceResource*) override {}
    void SetStencilColor(const GOColorSpec& color) override { mStencilColor = color; }
    void GetGraphicsState(GOGraphicsState&) override {}
    void SetGraphicsState(const GOGraphicsState&) override {}
    bool Overlaps(const GQuad&) override { return false; }
    bool IsImageMask() override { return false; }
    void SetImageMask(bool) override {}
    bool HasJPXColorSpace() override { return false; }
    bool GetDecode(GTable<double>&) override { return false; }
    void SetDecode(const GTable<double>&) override {}
    bool GetInterpolate() override { return false; }
    void SetInterpolate(bool) override {}
    void GetFilters(GTable<GAFilter>&) override {}
    int64_t GetEncodedLength() override { return 0; }
    GOElement* GetElement() override { return this; }

    GOColorSpec mStencilColor;
};

template <class T>
using WithStandInImageIfImage =
    std::conditional_t<std::is_base_of<GOImageInterface, T>::value, WithStandInImage<T>, T>;

// The stand-in base for one model class: the box and the matrix where the class asks for them,
// the class itself otherwise.
template <class T>
using GOPaintedStandIn = std::conditional_t<
    std::is_base_of<GOClipText, T>::value || std::is_base_of<GOClipPath, T>::value,
    WithStandInClip<WithStandInMatrix<WithStandInBox<T>>>,
    std::conditional_t<
        std::is_base_of<GOElement, T>::value,
        WithStandInQuad<WithStandInMatrix<WithStandInBox<WithStandInImageIfImage<T>>>>,
        std::conditional_t<
            std::is_base_of<GOClippingObject, T>::value, WithStandInClip<WithStandInBox<T>>,
            std::conditional_t<std::is_base_of<GOSubPath, T>::value, WithStandInBox<T>,
                               std::conditional_t<std::is_base_of<GOAnnotation, T>::value,
                                                  WithStandInRect<T>, T>>>>>;
