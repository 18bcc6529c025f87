#pragma once

#include "core/memory/GConcreteValueImp.h"

// A width and a height, as settings that give an extent rather than a place hold them.
template <typename T>
struct GSizeBase {
    T mWidth = T();
    T mHeight = T();

    GSizeBase() = default;
    GSizeBase(T width, T height) : mWidth(width), mHeight(height) {}

    bool operator==(const GSizeBase& other) const {
        return mWidth == other.mWidth && mHeight == other.mHeight;
    }
    bool operator!=(const GSizeBase& other) const { return !(*this == other); }
};

QZV_VALUE_TYPE_CODE(18, GSizeBase<double>);
