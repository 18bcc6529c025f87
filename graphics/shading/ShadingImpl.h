#pragma once

#include "graphics/raster/RasterGeometry.h"
#include "graphics/shading/GourardShadedTriangle.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace GraphicsTools {

class Function;
class Ress;
class ShadingResolver;
struct PixelRect;

// The state of a shading: the resolver of its type, its functions, the cell grid over the
// device rectangle (x0 its origin) and the buffers of the last runs.
class ShadingImpl {
public:
    // A cell size below 1 acts as 1; the tolerance is clamped to [2^-12, 0.25].
    ShadingImpl(int32_t components, std::vector<std::pair<float, float>> ranges,
                const double matrix[6], const PixelRect& rect, int32_t cellSize, float tolerance);
    ~ShadingImpl();

    Ress BuildFunctionBased(const double domainMatrix[6], const double domainRect[4],
                            std::vector<std::shared_ptr<Function>> functions);
    Ress BuildAxial(Private::RasterPoint start, Private::RasterPoint end, double t0, double t1,
                    bool extendStart, bool extendEnd);
    Ress BuildRadial(Private::RasterPoint start, Private::RasterPoint end, double r0, double r1,
                     double t0, double t1, bool extendStart, bool extendEnd);
    Ress BuildFreeFormMesh(std::vector<Private::RasterPoint> points, std::vector<float> colours,
                           const std::vector<uint8_t>& flags);
    Ress BuildLatticeMesh(std::vector<Private::RasterPoint> points, std::vector<float> colours,
                          int32_t verticesPerRow);
    Ress BuildPatchMesh(std::vector<Private::RasterPoint> points, std::vector<float> colours,
                        int32_t components, const std::vector<uint8_t>& flags,
                        int32_t pointsPerPatch);
    void SetFunctions(std::vector<std::shared_ptr<Function>> functions);
    // The most points a mesh built from now on may hold (the grid points of patches, the
    // vertices of triangle meshes): a mesh of more is refused with "Invalid type mesh shading
    // specification" before its triangles are made. By default only the patch grids' own bound
    // applies.
    void SetMeshPointLimit(uint64_t points) { mMeshPointLimit = points; }
    // The points of the mesh built (grid points or vertices), 0 before one is built.
    size_t MeshPointsBuilt() const { return mMeshPointsBuilt; }
    // Meshes built so far by all shadings, refused ones not counted, and their points.
    static int64_t GetMeshBuildsInAll();
    static int64_t GetMeshPointsBuiltInAll();

    // Resolves and compresses the pixels xStart to xEnd - 1 of row y (clamped to the device
    // rectangle's columns).
    void ComputeRuns(int32_t y, int32_t xStart, int32_t xEnd);
    // As ComputeRuns, for a shading with HasParameterColours: runs of cells of one parameter
    // (RunParameters and RunLengths), no colours.
    void ComputeParameterRuns(int32_t y, int32_t xStart, int32_t xEnd);
    // As ComputeParameterRuns, for xStart and xEnd on cell boundaries: the runs' lengths in
    // cells rather than device columns, written straight into lengths and parameters; false
    // (both left empty) when either end lies inside a cell or the shading has no parameter
    // colours.
    bool ComputeParameterCellRuns(int32_t y, int32_t xStart, int32_t xEnd,
                                  std::vector<int32_t>& lengths, std::vector<float>& parameters);
    // Whether ComputeParameterCellRuns takes the cells of a row before its first two neighbours
    // of the same parameter as runs of one cell each at once (the default) or merges every cell
    // with its equal neighbours, as a reference for tests; the runs are the same.
    static void SetDistinctCellRuns(bool on);
    // Whether the stretches of whole cells asked for at once (ResolvedCellColours,
    // ResolvedParameterCells and the cell colours computed from them) go to the resolver with
    // their centres and cells read off their ends (the default) or through the division of
    // every end into cells, as a reference for tests; the cells are the same.
    static void SetStretchResolvedDirectly(bool on);
    // For a shading with HasParameterColours of one value a cell: the parameters of the cells
    // xStart to xEnd - 1 of row y, one a cell, as ComputeParameterCellRuns would give them in
    // runs of one cell each (xStart and xEnd whole cells inside the device rectangle); null for
    // any other shading or stretch. Valid until the next call.
    const float* ResolvedParameterCells(int32_t y, int32_t xStart, int32_t xEnd);
    // Whether the cells are resolved by an axial or a radial shading's resolver.
    bool ResolvesAxialOrRadial() const;
    void ResolveCells(int32_t y, int32_t xStart, int32_t xEnd);
    // For a shading of plain colours (a mesh without a function) of 1, 3 or 4 components: the
    // cells xStart to xEnd - 1 of row y (xStart and xEnd whole cells inside the device
    // rectangle) resolved, their colours clamped to the components' ranges as the runs' colours
    // are, ValuesPerCell() values a cell; null for any other shading or stretch. Valid until the
    // next call.
    const float* ComputeCellColours(int32_t y, int32_t xStart, int32_t xEnd);
    // As ComputeCellColours, the colours as the cells resolve them, not clamped, for a shading
    // every component's range of which holds 0 ... 1: there a colour of components within
    // 0 ... 1 is its own clamped colour. Null where ComputeCellColours is, and for other ranges.
    // Valid until the next call.
    const float* ResolvedCellColours(int32_t y, int32_t xStart, int32_t xEnd);
    void CompressRuns(int32_t xStart, int32_t xEnd);
    int64_t CellIndex(int64_t x) const;
    // Whether a run's component p and a cell's q merge under tolerance t.
    static bool ComponentsMatch(float p, float q, float t) {
        // Branch-free: the sign of p - q changes from cell to cell and would be mispredicted.
        const float g = std::fabs(p - q);
        return (g <= t) & ((g < t / 8) | ((p > q - p) & (q > p - q)));
    }
    void SetValuesPerCell(int32_t k);
    // Whether rows of plain colours (no function) are cut into runs by a scan that takes the
    // cells inside an interval of values matching the open run without a match (the default)
    // or by the general compression; both give the same runs.
    void SetRunIntervals(bool on) { mRunIntervals = on; }
    // Whether, in those rows of plain colours, stretches of cells none of which matches its next
    // are cut into runs of one cell four cells at a time (the default) or cell by cell; both
    // give the same runs.
    void SetSingleCellBlocks(bool on) { mSingleCellBlocks = on; }
    // Whether, in those rows, a run of three or four components finds its colour, its intervals
    // and the cells inside them in the lanes of registers (the default) or component by
    // component after matching its first cells one by one; both give the same runs.
    void SetRunLanes(bool on) { mRunLanes = on; }
    // An interval of values q with ComponentsMatch(p, q, t) that holds p, nearly all of them,
    // found with a check of each end: all values between match, as those matching a finite p
    // form an interval around it. None (lowest above highest) for a p that is not finite.
    static void MatchingInterval(float p, float t, float& lowest, float& highest);
    // Whether the one function of one input (other than type 2, which is read from a table of
    // its own) is read, once it has been evaluated for enough cells, from a table of its clamped
    // colours at kFunctionTableCells + 1 parameters over the shading's parameter interval,
    // interpolated linearly (the default), or evaluated for every cell. A table cell whose
    // middle's own colour lies more than a quarter of the tolerance from the interpolated one
    // in some component is evaluated for every cell instead.
    void SetFunctionTable(bool on) { mFunctionTableAllowed = on; }
    bool HasFunctionTable() const { return !mFunctionTable.empty(); }
    // Cells of the function table and the cells evaluated before it is made.
    static constexpr int32_t kFunctionTableCells = 1024;
    static constexpr int64_t kCellsBeforeTable = 4 * int64_t(kFunctionTableCells);
    // Ranges (0, 1) per component of a palette's base space.
    void SetUnitComponentRanges(std::vector<std::pair<float, float>> ranges) {
        mRanges = std::move(ranges);
    }
    // Whether a mesh of one value a vertex (the input of its one function) takes the interval
    // of its vertices' values as its parameter interval, and with it HasParameterColours (the
    // default), or leaves its cells to the colour runs. A function that may bend more than once
    // within two of the tables' kFunctionTableCells cells of the interval (a calculator
    // program, finely sampled or stitched) leaves them to the colour runs either way.
    void SetMeshParameterColours(bool on);

    int32_t ValuesPerCell() const { return mValuesPerCell; }
    float Tolerance() const { return mTolerance; }
    int32_t CellSize() const { return mCellSize; }
    const std::vector<float>& RunColours() const { return mRunColours; }
    const std::vector<int32_t>& RunLengths() const { return mRunLengths; }
    // Per run, the parameter its colour is the function's colour of, for a shading with
    // HasParameterColours; empty otherwise.
    const std::vector<float>& RunParameters() const { return mRunParameters; }
    // Whether the runs' colours are those of one function of one input at the runs' parameters,
    // which lie in ParameterLow() ... ParameterHigh(): an axial or radial shading, or a mesh of
    // one value a vertex (SetMeshParameterColours), whose cells beyond the row (0) or rounded
    // past its vertices' values may lie outside.
    bool HasParameterColours() const;
    // The components of a parameter's colour (those of the function), 0 without such colours.
    int32_t ParameterComponents() const;
    double ParameterLow() const { return mParameterLow; }
    double ParameterHigh() const { return mParameterHigh; }
    // The function's colour at t, each component clamped to its range as the runs' colours
    // are: count components into out; false when the shading has no such colours or count is
    // not theirs.
    bool ParameterColour(double t, float* out, int32_t count) const;
    // Whether the runs' colours are parameter colours (HasParameterColours) whose parameters,
    // and so whose parameter runs, are the same on every row for the same columns.
    bool ParameterRunsRepeatDownRows() const;
    // The cells (of CellSize) across which the parameter interval spreads along the steepest
    // rise of an axial shading's parameter, or at most across a radial one's circles; 0 for any
    // other shading, or an axis of no length.
    double ParameterCellsAcross() const;
    // The pieces between the samples of the one function of parameter colours where it is a
    // sampled function of one input, interpolated linearly between samples spread evenly over
    // the parameter interval (its domain that interval, its encoding the samples'), every sample
    // decoded within its Range and the space's ranges: the colours are linear along each piece.
    // 0 for any other function or shading.
    int32_t ParameterPieces() const;
    // Whether the runs' colours are those of a function-based shading's functions at the domain
    // points of their first cells (ValuesPerCell() components, at most kLocalRunComponents).
    bool HasDomainColours() const;
    // The colour of the domain point (u, v), each component clamped to its range as the runs'
    // colours are: count components into out; false without domain colours or when count is
    // not ValuesPerCell().
    bool DomainColour(double u, double v, float* out, int32_t count);
    // DomainColour for the n points (us[i], v), count components a point from out on.
    bool DomainColours(double v, const double* us, int32_t n, float* out, int32_t count);
    // The colours of the n cells of row y centred at x, x + step, ... as the runs' colours are
    // (count components a cell, clamped to their ranges); false as DomainColour.
    bool DomainCellColours(int32_t y, int32_t x, int32_t step, int32_t n, float* out,
                           int32_t count);
    // The colours of the n cells of row y centred at x + cells[i] step (cells rising), count
    // components a cell from out on: those DomainCellColours gives each stretch of neighbouring
    // ones (at int32_t(x + cells[first] step), int32_t(step) apart), found together; false as
    // DomainCellColours.
    bool DomainCellColoursAt(int32_t y, double x, double step, const int32_t* cells, int32_t n,
                             float* out, int32_t count);
    // The domain rectangle (u0, v0, u1, v1) and the sample intervals of the sampled functions
    // along each input over it; null, and false, without domain colours or when a function's
    // detail has no such bound.
    const double* DomainRect() const;
    bool DomainSampleIntervals(int32_t& alongU, int32_t& alongV) const;
    // Appends to key what DomainColours depends on (the components a cell, their ranges, the
    // domain rectangle and the functions' definitions): shadings of equal keys give equal
    // colours at every domain point, whatever their matrices. False without domain colours or
    // when the functions cannot be keyed (ShadingType1Resolver::AppendValuesKey).
    bool AppendDomainColoursKey(std::vector<double>& key) const;
    // Appends to key what ParameterColour depends on (the components, their ranges and the
    // function's definition): shadings of equal keys give equal colours at every parameter. False
    // without parameter colours or when the function cannot be keyed (sampled, exponential and
    // stitching functions of those can).
    bool AppendParameterColoursKey(std::vector<double>& key) const;
    // The device rectangle of the cell grid (x0, y0, x1, y1).
    const int32_t* Rect() const { return mRect; }
    ShadingResolver* Resolver() const { return mResolver.get(); }
    const std::vector<float>& SampleRow() const { return mSampleRow; }

    // The largest device rectangle width the cell grid serves.
    static constexpr int64_t kMaxRowCells = int64_t(1) << 24;

private:
    Ress BuildMesh(std::vector<Private::RasterPoint> points, std::vector<float> colours,
                   TriangleList& triangles, Ress coverage);
    // The runs of the m cells from firstCell, K components a colour (0: components); answers
    // how many were written.
    // The runs of the m cells from firstCell, all in the row, K plain colour components a cell.
    template <size_t K>
    size_t CompressPlainCells(int64_t firstCell, size_t m);
    template <size_t K>
    size_t CompressCells(int64_t firstCell, size_t m, size_t vpc, size_t rowCells,
                         size_t components, bool cached);

    // Colours of up to this many components are built on the stack.
    static constexpr size_t kLocalRunComponents = 32;

    std::vector<float> mSampleRow;
    int32_t mValuesPerCell;
    int32_t mRect[4];
    int32_t mCellSize;
    std::unique_ptr<ShadingResolver> mResolver;
    std::vector<std::shared_ptr<Function>> mFunctions;
    std::vector<std::pair<float, float>> mRanges;
    float mTolerance;
    int32_t mClip[4];
    double mMatrix[6];
    std::vector<float> mRunColours;
    std::vector<int32_t> mRunLengths;
    // Room for a run a cell that CompressRuns writes the runs into, then copies them out of:
    // grown only, as resizing the runs' own vectors to a run a cell would clear a row's room on
    // every row.
    std::vector<float> mRunColourCells;
    std::vector<int32_t> mRunLengthCells;
    std::vector<float> mRunParameters;
    std::vector<float> mCandidate;
    // The clamped colours ComputeCellColours hands out.
    std::vector<float> mCellColours;
    // DomainCellColoursAt's stretches: their first cells' centres and their cells.
    std::vector<int32_t> mStretchCentres;
    std::vector<int32_t> mStretchCells;
    // The values of the first cell and the count of the cells xStart to xEnd - 1 of the sample
    // row, resolved for row y (xStart and xEnd whole cells inside the device rectangle, of 1, 3
    // or 4 values each); null for any other stretch.
    const float* ResolveCellStretch(int32_t y, int32_t xStart, int32_t xEnd, size_t& cells);
    std::vector<double> mOutputs;
    // Recent parameter values (by their bits) and the colours the one function gives them.
    static constexpr int32_t kColourCacheBits = 14;
    std::vector<float> mColourCache;
    std::vector<uint8_t> mColourCacheValid;
    // The one function is evaluated for every cell, without the cache.
    bool mEvaluateDirectly = false;
    // The one function's colours move one way in every component as its input does, rounding
    // included: on a row whose values do the same, a run ends where a search finds it.
    bool mMonotoneFunction = false;
    // For each cell of the row being compressed, the last cell up to which the values from it
    // move one way.
    std::vector<uint32_t> mMonotoneEnd;
    bool mRunIntervals = true;
    bool mSingleCellBlocks = true;
    bool mRunLanes = true;
    // The parameter interval of an axial or radial shading (low above high: none), the function
    // table over it (kFunctionTableCells + 1 colours of k components) and the cells of it that
    // are evaluated instead; cells evaluated so far.
    double mParameterLow = 1.0;
    double mParameterHigh = 0.0;
    // The interval of a mesh's vertex values, one a vertex (low above high: none).
    double mMeshLow = 1.0;
    double mMeshHigh = 0.0;
    uint64_t mMeshPointLimit = UINT64_MAX;
    size_t mMeshPointsBuilt = 0;
    bool mMeshParameterColours = true;
    // Takes the mesh's interval as the parameter interval, or none, as SetMeshParameterColours
    // and the one function allow.
    void ApplyMeshInterval();
    bool mFunctionTableAllowed = true;
    bool mFunctionTableTried = false;
    std::vector<float> mFunctionTable;
    std::vector<uint8_t> mFunctionTableExact;
    int64_t mEvaluatedCells = 0;
    // Makes the table for k components when the one function and the interval allow it.
    void BuildFunctionTable(size_t k);
};

} // namespace GraphicsTools
