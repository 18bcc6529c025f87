#pragma once

#include "graphics/raster/FloatSinkTable.h"

#include <cstdint>

namespace GraphicsTools {
class DevicePath;

namespace Private {
class StrokePath;

// Walks the path in device doubles into the table's callbacks; closeOpen closes open subpaths.
// The flatness is raised to at least 1/4096 pixel. False as soon as a callback fails.
bool WalkFloat(const DevicePath& path, bool closeOpen, double flatness, const FloatSinkTable& table,
               void* sink);

// What the stroke table's callbacks work on: the stroke, whether a move is still to be sent, and
// the band of rows (pixels) outside which curves go out as their chords.
struct StrokeSinkContext {
    bool movePending;
    StrokePath* stroke;
    double bandTop;
    double bandBottom;
    // The status of the stroke's target (0 while its edges are stored): once it has failed the
    // walk stops instead of stroking on into nothing.
    const int32_t* targetStatus;
};

// The stroke flattener: chords within tolerance (device pixels) of the curve, split at the
// midpoint, at most to the flattening depth limit.
int FlattenForStroke(const RasterCubic& curve, FloatSinkTable::LineCallback lineCallback,
                     void* context, double tolerance, int32_t depth);

// The stroke table: its sink is a StrokeSinkContext.
const FloatSinkTable& StrokeSinkTable();

} // namespace Private
} // namespace GraphicsTools
