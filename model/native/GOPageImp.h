#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GOAnnotation;

// The PDF side of a page: the changes that go straight into its dictionary.
class GOPageImp {
public:
    GOPageImp() = default;
    GOPageImp(const GOPageImp&) = delete;
    GOPageImp& operator=(const GOPageImp&) = delete;
    virtual ~GOPageImp() = default;

    virtual void SetBox(int32_t boxCode, const GRectBase<double>& box) = 0;
    virtual void RemoveBox(int32_t boxCode) = 0;
    virtual void AddAnnotation(GOAnnotation& annotation) = 0;
    virtual bool RemoveAnnotation(GOAnnotation& annotation) = 0;
    virtual void SetRotate(int32_t degrees) = 0;
};
