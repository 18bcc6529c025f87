#pragma once

#include "core/memory/GRefCount.h"

#include <cstdint>

// What one band's rendering may hold and do, shared by the blender of the band and its nested
// blenders: raster values alive at a time (four times the band budget above what was alive
// when the band began), tiling cells per painted coverage (nested cells included), the work of
// all the band's cells, the vertices of the paths, dashed outlines and clips made inside them
// (and the points of the mesh shadings read there), the image samples read inside them and the
// depth of nested renderings, and the points of the meshes built for the band's shadings. A
// hostile page that asks for more (an XStep of 1e-6, cells a thousandth of a pixel apart that
// each paint the same pixels, a cell of 10^5 path operators or of an image of 10^8 samples drawn
// in every cell a pixel apart, masks within groups within cells without end) ends the band with
// GprSimpleException 16002; a mesh past the band's mesh points is left out instead.
class GprRenderLimits : public GRefCount {
public:
    static constexpr int32_t kPageTooComplex = 16002;
    static constexpr int64_t kLiveValueLimit = 4 * 20971520LL;
    static constexpr int64_t kCellLimit = 1 << 20;
    static constexpr int32_t kNestingLimit = 64;
    // The work of the band's cells, in pixels: each cell costs the pixels of its painted bounds
    // and one more (the number of cells is bounded by kCellLimit). The band may spend 512 times
    // its own pixels on cells, and never less than the floor, so that a small band still draws
    // ordinary cells: an ordinary pattern paints each pixel a few times, and a fine one drawn
    // small (cells of 1 pt over a page drawn 64 pixels wide) a few hundred times; cells a
    // thousandth of a pixel apart paint each pixel thousands of times.
    static constexpr int64_t kCellOverhead = 1;
    static constexpr int64_t kCellWorkPerBandPixel = 512;
    static constexpr int64_t kCellWorkFloor = 1 << 20;
    // The path vertices painted inside the band's cells (dashed outlines, clip outlines and mesh
    // shading points too), nested cells and Type 3 glyphs shown in them included: a cell's
    // content is drawn again for each cell that needs it, whatever its pixels, so that its paths
    // are bounded apart from them: some 16 million vertices, a cell of a thousand vertices drawn
    // 16,000 times.
    static constexpr int64_t kCellVertexLimit = 1 << 24;
    // The image samples read inside the band's cells (skipped ones too, their bytes are inflated
    // all the same; soft masks, stencil masks and 1-bit images kept decoded alike): an image is
    // read again for each cell that draws it, whatever pixels it reaches, so that its samples
    // are bounded apart from them: some 268 million, an image of 4,096 x 4,096 drawn 16 times.
    // The first cell an outermost painted coverage draws reads its images once, as they would be
    // read outside cells: they count towards nothing, so that one image larger than the limit
    // filling a shape as a single cell paints; the cells after it (and the cells nested in any)
    // count.
    static constexpr int64_t kCellSampleLimit = int64_t(1) << 28;
    // Images of at most a sixteenth of those samples are kept decoded across the band's cells
    // (GprBitImageCache): a cell that draws one again reads none of its data, so that its samples
    // count towards the kept samples instead, a bound eight times as wide: what is spent on them
    // is resampling alone. A texture of 2,048 x 2,048 samples tiled a hundred times in one band
    // paints; an image drawn in thousands of cells still ends the band.
    static constexpr int64_t kKeptImageShare = 16;
    static constexpr int64_t kKeptSampleFactor = 8;
    // The points of all the meshes built for the band's paints of mesh shadings (grid points of
    // patches, vertices of triangle meshes): a mesh is built again for every paint, and one at
    // the grid points a mesh may hold costs as much as a large page's pixels. The band builds as
    // many points as four such meshes hold (two large meshes side by side, or a tiling cell
    // painting a small one a thousand times, fit); a mesh past what is left is refused as a mesh
    // past its own bound is, and paints nothing.
    static constexpr int64_t kMeshPointLimit = int64_t(1) << 22;

    // The band's size decides the cells' budget.
    explicit GprRenderLimits(int64_t bandPixels = 0);
    ~GprRenderLimits() override;

    // Raises 16002 when the rasters alive now hold more than the limit above the baseline.
    void CheckLiveValues() const;

    // A painted coverage starts its cells; only the outermost one resets the count.
    void BeginCells();
    void EndCells();
    // One more cell; raises 16002 beyond the limit.
    void CountCell();
    // A cell that paints the given number of pixels (0 when it misses the coverage); raises
    // 16002 once the band's cells together cost more than its budget.
    void CountCellWork(int64_t paintedPixels);
    // A path, dashed outline or clip outline of the given number of vertices is made; inside
    // cells it counts towards their vertices, and raises 16002 once they pass the limit.
    // Outside cells nothing is counted.
    void CountPathVertices(int64_t vertices);
    // A cell's content is drawn (rather than a kept drawing of it moved); only the outermost
    // coverage's cells are told apart, to leave its first one uncounted.
    void CountDrawnCell();
    // That many samples of an image are read; inside cells they count towards the samples the
    // cells may read, and raise 16002 once they pass the limit. Outside cells, and inside the
    // first cell the outermost coverage draws, nothing is counted.
    void CountImageSamples(int64_t samples);
    // That many samples of an image kept decoded are drawn again: inside cells they count towards
    // the kept samples (eight times the samples cells may read), and raise 16002 once they pass
    // them; an image of more samples than an image may keep counts as read. Outside cells, and
    // inside the first cell the outermost coverage draws, nothing is counted.
    void CountKeptSamples(int64_t samples);
    // Whether an image of that many samples may be kept decoded for the cells.
    bool KeepsImageOf(int64_t samples) const;
    // The mesh points the band may still build, and those built for a paint.
    int64_t GetMeshPointsLeft() const { return mMeshPointLimit - mMeshPoints; }
    void CountMeshPoints(int64_t points);
    // The mesh points of the limits made from now on: kMeshPointLimit unless a test lowers it
    // to reach it with a small mesh.
    static void SetMeshPointLimit(int64_t limit);
    static int64_t GetMeshPointLimit();
    // Whether a painted coverage's cells are being drawn.
    bool IsInCells() const { return mCellScopes > 0; }
    // Whether that many more values may be held beside the rasters alive now.
    bool HasLiveRoomFor(int64_t values) const;
    // The samples cells may read in the limits made from now on: kCellSampleLimit unless a test
    // lowers it to reach it with a small image.
    static void SetCellSampleLimit(int64_t limit);
    static int64_t GetCellSampleLimit();

    // A nested rendering starts and ends; raises 16002 beyond the depth limit.
    void EnterNested();
    void LeaveNested() { --mNesting; }

    int64_t GetCellCount() const { return mCells; }
    int64_t GetCellWork() const { return mCellWork; }
    int64_t GetCellWorkLimit() const { return mCellWorkLimit; }
    int64_t GetCellVertices() const { return mCellVertices; }
    int64_t GetCellSamples() const { return mCellSamples; }
    int64_t GetKeptSamples() const { return mKeptSamples; }

private:
    int64_t mBaseline;
    int64_t mCells;
    int64_t mCellWork;
    int64_t mCellWorkLimit;
    int64_t mCellVertices;
    int64_t mCellSamples;
    int64_t mCellSampleLimit;
    int64_t mKeptSamples;
    int64_t mMeshPoints;
    int64_t mMeshPointLimit;
    // Cells the outermost coverage has drawn.
    int32_t mDrawnCells;
    int32_t mCellScopes;
    int32_t mNesting;
};
