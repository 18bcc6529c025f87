#pragma once

#include "visitors/library/GOVComputerVisionObject.h"

// A contour of the engine, fed polygon by polygon: a move to the first vertex, a line to each
// next one, and the end of the polygon.
class GOVComputerVisionContour : public GOVComputerVisionObject {
public:
    GOVComputerVisionContour() = default;
    ~GOVComputerVisionContour() override;

    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void EndContour() = 0;
};

using GOVComputerVisionContourHandle = GSharedObject<GOVComputerVisionContour>;
