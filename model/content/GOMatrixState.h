#pragma once

#include "core/geometry/GMatrix.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

// The matrix part of a graphics state: the current transformation matrix, shared by the states
// of many elements and cloned before a change while shared.
class GOMatrixState : public GRefCount, public GFastAllocatable {
public:
    // The identity.
    GOMatrixState() = default;
    explicit GOMatrixState(const GMatrix& matrix) : mMatrix(matrix) {}
    ~GOMatrixState() override;
    GOMatrixState& operator=(const GOMatrixState&) = delete;

    virtual GSharedObject<GOMatrixState> Clone() const;

    const GMatrix& GetMatrix() const { return mMatrix; }
    void SetMatrix(const GMatrix& matrix) { mMatrix = matrix; }

private:
    GOMatrixState(const GOMatrixState& other) = default;

    GMatrix mMatrix;
};
