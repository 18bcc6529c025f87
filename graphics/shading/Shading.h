#pragma once

#include "graphics/raster/Ress.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GOShadingResource;

namespace PDFTools {
class FunctionFactory;
}

namespace GraphicsTools {

class ColourValue;
class ShadingImpl;
class ShadingMeshRecords;
struct PixelRect;

// A shading set up for painting one device rectangle: it answers the colour runs of spans.
class Shading {
public:
    Shading(int32_t components, std::vector<std::pair<float, float>> ranges, const double matrix[6],
            const PixelRect& rect, int32_t cellSize, float tolerance);
    virtual ~Shading();

    // The runs of the pixels xStart to xEnd - 1 of row y, inside the device rectangle.
    void GetColourRuns(ColourValue& out, int32_t y, int32_t xStart, int32_t xEnd) const;
    // For a shading whose colours are those of parameters (ShadingImpl::HasParameterColours):
    // runs of cells of one parameter, their parameters and lengths, no components.
    void GetParameterRuns(ColourValue& out, int32_t y, int32_t xStart, int32_t xEnd) const;

    ShadingImpl& Impl() const { return *mImpl; }

private:
    std::shared_ptr<ShadingImpl> mImpl;
};

struct ShadingAndCoverage {
    std::shared_ptr<Shading> shading;
    // Null when the type is not 1 to 7 or a mesh yields no triangle.
    Ress coverage;
    // The points a mesh shading was read with (none for types 1 to 3): what its triangles or
    // patches cost to paint, apart from their pixels.
    size_t meshPoints = 0;
    // The points of the mesh built from them: grid points of patches, vertices of triangles.
    size_t meshPointsBuilt = 0;
};

// What the mesh of one paint may be built into, and what it was read with.
struct MeshPointBudget {
    // The most points the mesh may be built into: grid points of patches, vertices of triangles.
    uint64_t limit = UINT64_MAX;
    // Set once the mesh is read, whether it is then built or refused.
    size_t read = 0;
};

// Reads the shading resource and sets it up over the device rectangle under the matrix, with
// cellSize pixels per colour sample and the run tolerance. Invalid mesh entries, records or
// limits raise GraphicsTools::Exception "Invalid type mesh shading specification"; a mistyped
// object raises GAExWrongObjectType. Arrays shorter than what is read give an empty coverage
// for types 1 to 3. With meshRecords, a mesh's records are taken from it when kept there and
// kept there when read (and a reading that failed fails again without being read). With a
// budget, a mesh that would be built into more points than its limit is refused as an invalid
// one.
ShadingAndCoverage CreateShading(GOShadingResource& shading, PDFTools::FunctionFactory& factory,
                                 const double matrix[6], const PixelRect& rect, int32_t cellSize,
                                 float tolerance, ShadingMeshRecords* meshRecords = nullptr,
                                 MeshPointBudget* budget = nullptr);

} // namespace GraphicsTools
