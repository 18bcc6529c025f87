#pragma once

#include "graphics/raster/RasterGeometry.h"
#include "graphics/shading/ShadingResolver.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GraphicsTools {

class GourardShadedTriangle;

// Colours the cells of a row from device-space Gouraud triangles: a sweep along the rows keeps
// the triangles crossing the row, the one with the higher sequence number wins where they
// overlap, and cells no triangle reaches are filled from their neighbours.
class TriangleMeshShadingResolver : public ShadingResolver {
public:
    // Points and colours are moved in: the triangles point into them.
    TriangleMeshShadingResolver(
        const double matrix[6], std::vector<Private::RasterPoint> points,
        std::vector<float> colours,
        const std::vector<std::shared_ptr<GourardShadedTriangle>>& triangles);
    ~TriangleMeshShadingResolver() override;

    void ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t cellSize,
                    float* outBegin, float* outEnd, int32_t valuesPerCell) override;
    bool ConvertColours(ColourConverter& converter) override;

    int32_t ValuesPerVertex() const { return mValuesPerVertex; }
    const std::vector<float>& Colours() const { return mColours; }
    const std::vector<Private::RasterPoint>& Points() const { return mPoints; }

    // Whether the cells of a triangle's span are coloured by a loop made for the triangle's
    // vertex order and the component count (the default) or cell by cell through the
    // triangle's weights; both give the same values bit for bit.
    void SetSpanKernels(bool on) { mSpanKernels = on; }
    // Whether those loops leave out the clamp of the cells' centres to the triangle's crossings
    // of the row on spans whose first and last centres lie between them (the default) or clamp
    // every centre; both give the same values bit for bit.
    static void SetClampFreeSpans(bool on);
    // Whether those loops take the colours of one, three or four values a cell on spans whose
    // centres all lie between the crossings as linear in the cell, from the first cell's colour
    // and the change a cell (the default), or through the weights of every cell; the values
    // differ by a few float roundings.
    static void SetLinearSpans(bool on);
    // Whether the linear spans of a triangle take their crossings from its vertices sorted by row
    // and their colours from its colour plane, both set up once when the sweep reaches it (the
    // default), or prepare the triangle's crossings and weights on every row. The spans are the
    // same cells; their values differ by a few float roundings. Triangles far thinner than they
    // are long, or of coordinates or colours too large for a plane's roundings, take the rows'
    // preparation either way.
    static void SetTrianglePlanes(bool on);
    // Whether the last cells of a linear span, fewer than four, are found in the lanes of a step
    // of four cells (the default) or one after another, as a reference for tests; both give the
    // same values bit for bit.
    static void SetLinearTailLanes(bool on);
    // Whether linear spans of sixteen cells or more take steps of eight cells in registers of
    // eight lanes where the processor has AVX (the default) or steps of four; both give the same
    // values bit for bit.
    static void SetLinearCellsByEights(bool on);
    // Whether the linear spans of three or four values a cell shorter than sixteen cells take a
    // register a cell (the default) or the lanes of a step of four cells; both give the same
    // values bit for bit.
    static void SetShortSpansByCell(bool on);
    // Whether the spans of a row are shaded by code of the VEX encoding where the processor has
    // AVX (the default) or of the base registers' encoding; both give the same values bit for bit.
    static void SetRowSpansVex(bool on);
    // Whether that code is made for rows of three and of four values a cell each (the default)
    // or once for every count; both give the same values bit for bit.
    static void SetRowSpansByCount(bool on);
    // Whether those short spans of a plane whose changes are small enough (below) find their
    // first values and changes two components a register (the default) or one by one; both
    // give the same values bit for bit.
    static void SetPlaneSpansInRegisters(bool on);
    // Whether the spans of a triangle's plane whose changes are small enough to keep every span
    // within the float range leave out the check of that range (the default) or check every
    // span; both give the same values bit for bit.
    static void SetBoundedPlaneSpans(bool on);
    // Whether the triangles the sweep reaches are merged into its list through a list kept from
    // row to row and the mesh's triangles sorted by a sort that needs no buffer (the default), or
    // both through buffers made for them; both keep the triangles in the same order.
    static void SetMergeIntoKept(bool on);
    // Whether the bytes of a span of sixteen cells or fewer that tell its cells are reached are
    // set by a few stores in place (the default) or by a call that fills them, as a reference for
    // tests; both set the same bytes.
    static void SetShortCoverMarks(bool on);
    // Whether those bytes are set by one store of sixteen bytes or-ed with a mask of the span's
    // length (the default) or by the stores the length chooses; both set the same bytes.
    static void SetCoverMarkMasks(bool on);
    // Whether the cells of a row before a triangle plane's two crossings of it are found in the
    // lanes of one register (the default) or crossing by crossing, as a reference for tests;
    // both give the same cells.
    static void SetCrossingCellsInLanes(bool on);
    // Whether, with the VEX encoding, those cells are found for two planes at once in the lanes
    // of one register (the default) or plane by plane, as a reference for tests; both give the
    // same cells.
    static void SetCrossingCellsOfTwo(bool on);
    // Whether the offsets in cells of those crossings, on a row of cells one unit apart, are the
    // crossings less the first centre (the default) or those divided by the cells' size of 1;
    // both give the same cells.
    static void SetUnitCellCrossings(bool on);
    // Whether the sweep keeps its list of triangles in sequence order from row to row (the
    // default) or sorts it again on each row whose list has lost that order; both paint the
    // triangles in the same order.
    void SetOrderedSweep(bool on) { mOrderedSweep = on; }
    // Whether that ordered sweep, stepping from row to row, marks the triangles for the rows'
    // preparation as it keeps and reaches them (the default) or in a pass over the list of its
    // own; both prepare the same triangles and keep them in the same order.
    static void SetSweepInOnePass(bool on);
    // Whether that one pass marks a kept triangle once moved to its place and writes the
    // triangles it reaches into the list in place (the default), or marks a kept one before
    // moving it and pushes those reached made aside, as a reference for tests; both keep the
    // same triangles, prepared the same, in the same order.
    static void SetSweepWritesInPlace(bool on);
    // Whether a triangle's plane is written into its slot as it is set up, its vertices put in
    // row order by three comparisons, and keeps the lone vertex and the differences to the other
    // two of each half of the triangle, above and below its middle vertex, for the crossings of
    // every row (the default); or is made aside, copied into its slot, its vertices sorted, and
    // the crossings take those differences on every row. Both give the same cells to the bit.
    static void SetPlaneEdgesKept(bool on);
    // Whether the mesh's triangles are ordered by their keys compared as a tuple and left as
    // they are where they come in order already (the default), or always sorted by the
    // comparison of the stable sort's order; both keep the triangles in the same order.
    static void SetKeysAsTuples(bool on);
    // Whether those keys, of a mesh of many triangles whose sequences do not fall with their
    // order, are ordered by a radix sort of their rows (the default) or by comparisons; both
    // keep the triangles in the same order.
    static void SetKeysByRadix(bool on);
    // Whether the short spans of three or four values a cell take their cells two a step (the
    // default) or one; both give the same values bit for bit.
    static void SetShortSpansByPairs(bool on);
    // Whether a short span's two cells of a step, of three values each, take one register of
    // eight lanes where the row's spans are shaded in the VEX encoding (the same values); for
    // tests and benchmarks.
    static void SetShortPairsInOneRegister(bool on);

    // Fills the cells whose first value is exactly -1.0: all 0 when none is covered, the ends
    // from the nearest covered cell, inner gaps by linear steps between their neighbours.
    static void FillGaps(float* begin, size_t cells, size_t valuesPerCell);
    // As FillGaps, the cells to fill being those whose byte in covered is 0, whatever their
    // values.
    static void FillGaps(float* begin, size_t cells, size_t valuesPerCell, const uint8_t* covered);
    // Whether the cells the triangles reach are told by a byte a cell (the default, where the
    // triangles give every value of a cell) or by the mark -1 in those they do not reach; both
    // give the same values, but for a colour that is exactly -1, which the mark takes for a gap.
    void SetCoveredCells(bool on) { mCoveredCells = on; }

private:
    // A triangle's vertices sorted by row (top, middle, bottom) and its colour plane: component i
    // at (x, y) is colour[i] + dx[i] (x - origin.x) + dy[i] (y - origin.y), within low[i] ...
    // high[i], its vertices' least and greatest.
    struct TrianglePlane {
        Private::RasterPoint top, middle, bottom;
        Private::RasterPoint origin;
        double colour[4], dx[4], dy[4];
        float low[4], high[4];
        // Whether every dx and dy is at most kBoundedChange in size.
        bool bounded;
        // For rows above the middle vertex (0: the lone vertex top, then middle and bottom) and
        // from it on (1: bottom, then top and middle): the lone vertex's x and y, and the other
        // two's y and x less its own.
        struct Half {
            alignas(16) double dy[2];
            alignas(16) double dx[2];
            double x, y;
        } halves[2];
        // Whether halves is set (SetPlaneEdgesKept).
        bool edgesKept;
    };
    // A triangle crossing the rows being resolved, with what the sweep asks of it each row: its
    // plane's slot in mPlanes (-1 for none), whether its row is prepared (PrepareRow) and, for a
    // plane, the cells [first, end) of the row it reaches.
    struct ActiveTriangle {
        GourardShadedTriangle* triangle;
        double highestY;
        int64_t sequence;
        int32_t plane;
        bool prepared;
        int64_t first = 0;
        int64_t end = 0;
    };

    static bool BySequence(const ActiveTriangle& a, const ActiveTriangle& b) {
        return a.sequence < b.sequence;
    }
    void Restart(double rowPosition);
    void Advance(double rowPosition);
    // The triangle's plane in a free slot of mPlanes; -1 where it takes the rows' preparation.
    int32_t SetUpPlane(const GourardShadedTriangle& triangle);
    // The plane of the vertices p (in the triangle's order, put in row order here) and their
    // colours c of m components, of twice the signed area given, written into a free slot.
    int32_t SetUpPlaneInPlace(const Private::RasterPoint* p[3], const float* const c[3], size_t m,
                              double area);
    void ReleasePlane(const ActiveTriangle& active);
    // What the spans of a row are shaded with: the row's centre, the first cell's centre and the
    // cells' step, the n cells reached, k values a cell of which m are written, the bytes that
    // tell the cells reached (none where the mark -1 tells them), the row's cells, and whether
    // triangles of planes take them.
    struct RowSpans {
        double rowPosition;
        double xf;
        double step;
        int64_t n;
        size_t k;
        size_t m;
        uint8_t* covered;
        float* outBegin;
        bool planes;
    };
    template <bool Vex, size_t M>
    void ShadeRowSpansOf(const RowSpans& row);
    void ShadeRowSpansVex(const RowSpans& row);

    std::vector<Private::RasterPoint> mPoints;
    std::vector<float> mColours;
    int32_t mValuesPerVertex = 0;
    // By lowest row, then sequence; one of each such pair, the first given. A sorted vector
    // rather than a tree: a mesh brings hundreds of thousands of triangles.
    std::vector<std::shared_ptr<GourardShadedTriangle>> mTriangles;
    std::vector<double> mLowestY;
    std::vector<ActiveTriangle> mActive;
    // Where the triangles reached are merged into mActive, kept for the next merge.
    std::vector<ActiveTriangle> mMerged;
    size_t mNext = 0;
    double mRowPosition;
    bool mSpanKernels = true;
    bool mOrderedSweep = true;
    bool mCoveredCells = true;
    // The planes of the active triangles, and the slots free among them.
    std::vector<TrianglePlane> mPlanes;
    std::vector<int32_t> mFreePlanes;
    // A byte a cell of the row being resolved: whether a triangle reaches it.
    std::vector<uint8_t> mCovered;
};

} // namespace GraphicsTools
