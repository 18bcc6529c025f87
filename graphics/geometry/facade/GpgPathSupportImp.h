#pragma once

// The painted bounds of model paths from the exact outlines the geometry engines make: a filled
// path paints its fill geometry, a stroked one its stroke outline with joins, caps and dashes,
// and a path of line width 0 its own geometry. The geometry module's counted start installs it
// as the model's path support; its last stop puts the model's plain one back.

#include "model/content/GOPathSupport.h"

class GOPathSegments;
template <typename T>
class GTable;

class GpgPathSupportImp : public GOPathSupport {
public:
    // The box the path's paint covers in the space after its matrix; (0, 0, 0, 0) for none.
    GRectBase<double> GetPathBBox(const GOPath& path) override;

    // The painted outline as segment buffers in the space after the path's matrix, appended to
    // out: the stroke outline first, then the fill geometry.
    static void GetPaintedOutlines(const GOPath& path, GTable<GOPathSegments>& out);
};

// Counted start and stop of the geometry module: the first start starts the model and installs
// the path support; the last stop restores the model's plain one and ends the model.
bool GpgPathSupportInitialize();
void GpgPathSupportTerminate();
