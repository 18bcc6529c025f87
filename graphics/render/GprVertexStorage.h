#pragma once

#include "core/memory/GNonCopyable.h"

#include <cstdint>
#include <memory>

namespace agg {
template <class T, unsigned BlockShift, unsigned BlockPool>
class vertex_block_storage;
template <class VertexContainer>
class path_base;
} // namespace agg

// The vertex storage the coverage drivers read: double coordinates, one command per vertex
// (move-to, line-to, end-polygon-with-close), an AGG path storage underneath. Filled by
// GprPathToVertices and its callers, then read (rewound first) by the fill and stroke drivers;
// a storage flattened once serves fill and stroke of the same path.
class GprVertexStorage : private GNonCopyable {
public:
    using AggStorage = agg::path_base<agg::vertex_block_storage<double, 8, 256>>;

    // AGG's command codes.
    enum : uint32_t { kStop = 0, kMoveTo = 1, kLineTo = 2, kEndPolyClose = 0x0F | 0x40 };

    GprVertexStorage();
    ~GprVertexStorage();

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    // Appends end-polygon-with-close when the last command is a vertex.
    void ClosePolygon();
    void Clear();

    uint32_t TotalVertices() const;
    // The command of vertex i, its coordinates into x and y.
    uint32_t Vertex(uint32_t index, double& x, double& y) const;
    // The last vertex's command (kStop when empty) and coordinates.
    uint32_t LastVertex(double& x, double& y) const;

    // Curves appended from now on are for filling only, under a matrix that stretches the
    // storage's units by at most this much into device pixels: they are flattened to within a
    // fixed fraction of a device pixel by distance alone. 0 (the default): by the distance in
    // the storage's units and the angle between steps, as strokes need.
    void SetFillFlattening(double deviceStretch) { mFillStretch = deviceStretch; }
    double GetFillFlattening() const { return mFillStretch; }

    // How the curves of a painted path are flattened for the device: the linear part of the
    // matrix from the storage's units into device pixels, the most a chord may stray from its
    // curve there (device pixels) and, for a path that is stroked, half the stroke's width in
    // device pixels (0 for a fill), so that the stroke's edges stay as close as its centre line.
    struct DeviceFlattening {
        double a = 1, b = 0, c = 0, d = 1;
        double tolerance = 0;
        double strokeHalfWidth = 0;
    };
    // Curves appended from now on are flattened by distance in device space as given (it takes
    // precedence over the fill flattening); a tolerance that is not above 0 turns it off.
    void SetDeviceFlattening(const DeviceFlattening& flattening) { mDevice = flattening; }
    const DeviceFlattening& GetDeviceFlattening() const { return mDevice; }

    AggStorage& Agg() { return *mStorage; }
    const AggStorage& Agg() const { return *mStorage; }

private:
    std::unique_ptr<AggStorage> mStorage;
    double mFillStretch = 0;
    DeviceFlattening mDevice;
};
