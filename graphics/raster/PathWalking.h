#pragma once

#include "graphics/raster/EdgeSinkTable.h"

#include <cstdint>

namespace GraphicsTools {
class DevicePath;

namespace Private {
class DropoutRecorder;
class ScanEdgeTable;

// The smallest flatness the walkers accept; a smaller one is raised to it, so that every
// flattener's chord test can end.
constexpr double kMinimumFlatness = 1.0 / 4096;
// No flattener splits deeper than this; a curve at this depth goes out as its chord.
constexpr int32_t kMaximumFlatteningDepth = 40;

// A device coordinate in fixed point, rounded half away from zero, kept inside 32 bits.
int32_t ToFixedPoint(double v);

// Walks the path in fixed point into the table's callbacks; closeOpen closes open subpaths
// (fills). False as soon as a callback fails.
bool WalkFixed(const DevicePath& path, bool closeOpen, double flatness, const EdgeSinkTable& table,
               void* sink);

// The AddCurve of the fixed tables: the curve in difference form, split at its midpoint until
// its control points lie within the flatness of the chord.
int FlattenFixed(void* sink, const FixedLine& first, const FixedLine& second,
                 EdgeSinkTable::LineCallback lineCallback, const int32_t* flatness);
// The same for a ScanEdgeTable sink that keeps a band of rows: curves wholly above or below the
// band are dropped, and the split divides with truncation.
int FlattenFixedClipped(void* sink, const FixedLine& first, const FixedLine& second,
                        EdgeSinkTable::LineCallback lineCallback, const int32_t* flatness);

// The tables of the fill painters; their sink is the ScanEdgeTable (a DropoutSink for the last).
const EdgeSinkTable& TouchedEdgeTable();
const EdgeSinkTable& ClippedTouchedEdgeTable();
const EdgeSinkTable& CentreEdgeTable();
const EdgeSinkTable& ClippedCentreEdgeTable();
const EdgeSinkTable& DropoutEdgeTable();

struct DropoutSink {
    ScanEdgeTable* table;
    DropoutRecorder* recorder;
};

} // namespace Private
} // namespace GraphicsTools
