#pragma once

#include <cstdint>

class GOColorSpec;
class GprDenseCoverage;
class GprOpacityParameters;
class GprPaintAttributes;
class GprPaintMask;
class GprRaster;
class GprScanlines;

// Pixels a coverage is moved by where it is painted and, where given (borrowed), its rows as runs
// of bytes: a GprDenseCoverage of that very coverage (of another it is not read).
struct GprCoverageOffset {
    int32_t mDx = 0;
    int32_t mDy = 0;
    const GprDenseCoverage* mDense = nullptr;
};

// A coverage counts as empty without rows or with the bounds (0, 0, 0, 0); null is empty too.
bool GprIsEmptyCoverage(const GprScanlines* coverage);

// Composites a constant colour through a coverage onto the destination, span by span: per-pixel
// coverage bytes of anti-aliased spans, the single byte of solid ones, 255 for binary rows.
// Spans are cut to the destination's bounds. Nothing without a colour value. An overprinting
// paint mask with a blend mode other than Normal goes through an intermediate raster.
void GprScanlinesFillColor(const GprScanlines& coverage, const GOColorSpec& color,
                           const GprPaintAttributes& attributes,
                           const GprOpacityParameters& parameters, int32_t blendMode,
                           const GprPaintMask& paintMask, bool conversionTolerance,
                           GprRaster& destination);
// GprScanlinesFillColor for each of the coverages in turn, the colour converted once for all.
// Where offsets (null: none) are given, coverage i is painted moved by offsets[i] pixels.
// Where solidsUnderFullClip[i] (null: none) coverage i stands for its intersection with a full
// clip (GprScanlines::IntersectionKeeps with solids allowed): the byte of each of its solid
// spans is taken through GprScanlines::SolidCoverUnderFullClip.
void GprScanlinesFillColorEach(const GprScanlines* const* coverages, int32_t count,
                               const GOColorSpec& color, const GprPaintAttributes& attributes,
                               const GprOpacityParameters& parameters, int32_t blendMode,
                               const GprPaintMask& paintMask, bool conversionTolerance,
                               GprRaster& destination, const bool* solidsUnderFullClip = nullptr,
                               const GprCoverageOffset* offsets = nullptr);
// Whether GprScanlinesFillColorEach, straight onto a destination that takes a row's spans at
// once, composites the spans of all its coverages row by row (the default): the pixels of
// coverage after coverage with a call a row rather than one a row of each coverage. Off,
// coverage after coverage: the path the other is tested against.
void GprSetCoverageRowsTogether(bool together);
// Whether those rows' spans that lie apart, composited onto columns all holding the initial
// pixel, go to the raster as one span under their bytes and bytes 0 between them (the default),
// where a byte 0 leaves the initial pixel as it is to the bit, or span by span, the path the
// other is tested against; the pixels are the same.
void GprSetCoverageRowSpansJoined(bool joined);
// Whether a row whose spans meet one another, or meet columns written already, goes to the
// raster in runs of the spans that lie apart from left to right, each run at once but for its
// spans in written columns (the default), or each coverage's spans of the row in turn, the path
// the other is tested against; the pixels are the same.
void GprSetCoverageRowsInApartRuns(bool inRuns);
// Whether the room those rows' spans are gathered into is left unset until each span is put in
// place (the default), or set to zero first, the path the other is tested against; only spans
// put in place are read, so the pixels are the same.
void GprSetCoverageRowSpansLeftUnset(bool unset);
// Whether the spans of those rows, and the groups of a row's spans, are written into their room
// member by member (the default) or made aside and copied in, the path the other is tested
// against; the same spans either way.
void GprSetCoverageSpansWrittenInPlace(bool inPlace);
// Whether the room left unset is first filled with spans over whole rows of the raster and
// owners none of the coverages is, as memory used before may hold them (off, the default): for
// tests, where a span read before it is put in place then paints what coverage after coverage
// does not.
void GprSetCoverageRowSpansRoomSoiled(bool soiled);
// Whether the coverages GprScanlinesFillColorEach is given with their rows as runs of bytes
// (GprCoverageOffset::mDense) go to those rows as one span a row under the run's bytes (on, the
// default), in rows whose spans lie apart and are joined onto columns all holding the initial
// pixel, where a byte 0 leaves the initial pixel as it is to the bit; every other row takes
// their spans. Off, they go span by span, the path the other is tested against; the pixels are
// the same.
void GprSetCoverageDenseRows(bool dense);
// Whether the rows GprScanlinesFillColorEach paints row by row are found from each coverage's
// first and last row (on, the default) or from every row that holds a scanline (off), the path
// the other is tested against; rows without spans put none in place, so the pixels are the same.
void GprSetCoverageRowRangeByEnds(bool byEnds);
// Whether the groups of spans a joined row goes to the raster in, and their bytes, are made in
// one pass over the row's spans, only the columns between a group's spans set to 0 (on, the
// default), or the groups found first and their bytes, all set to 0, then written span by span
// (off), the path the other is tested against; the bytes and so the pixels are the same.
void GprSetCoverageRowGroupsInOnePass(bool onePass);
// Whether the spans under a coverage's runs of bytes are put in their rows by a loop over the
// runs that finds their covers and places once for all of them (on, the default), or run by run
// as every other span is put (off), the path the other is tested against; the spans and so the
// pixels are the same.
void GprSetCoverageDenseRowsPutDirectly(bool directly);
// The raster rows that took coverages' runs of bytes as spans, counted from the start of the
// process, for tests.
int64_t GprCoverageDenseRowsPainted();
// Whether GprScanlinesCompositeMovedRaster copies the moved sources' pieces into a row's layers
// as blocks and finds the stretches of a layer's row eight covers a step where none is 0 (on, the
// default), or copies and looks value by value (off); the same pixels either way.
void GprSetMovedRowBlocks(bool blocks);
// Whether a row of GprScanlinesCompositeMovedRaster whose moves bring the same source rows at
// the same columns, under the same painted covers, as a row composited before, both onto
// columns that held the initial pixel unwritten and took sources alone
// (GprRaster::ColumnsTakeSourcesAlone) without a soft mask, takes that row's pixels
// (GprRaster::ShareRowColumns; on, the default), or is composited again (off); the same pixels
// either way.
void GprSetMovedRowsShared(bool shared);
// Whether, for GprSetMovedRowsShared, rows of the source alike to the bit (colours, shapes,
// opacities and the source coverage's covers) count as the same source row (on, the default),
// so that rows brought from the rows of a cell's interior share the pixels of the first of them,
// or each source row counts as itself (off); the same pixels either way.
void GprSetMovedRowsAlikeBySource(bool alike);
// Whether a row of GprScanlinesCompositeMovedRaster is made over the columns from the first to
// the last of its painted covers alone (on, the default), or over all its moved source runs
// reach (off), where the covers left out are 0 and keep the pixels under them; the same pixels
// either way.
void GprSetMovedRowsClipped(bool clipped);
// Whether a row of GprScanlinesCompositeMovedRaster onto columns that take sources alone whose
// moved source runs meet none of the others composites them straight from the source's planes
// in one call (GprRaster::CompositeValuePieces; on, the default), or copies them into the row's
// layers first (off); the same pixels either way.
void GprSetMovedRowPieces(bool pieces);
// Whether those runs of GprSetMovedRowPieces under a solid span of full coverage, which
// composite their source pixels under the source coverage's covers alone, copy the pixels
// composited so once for each source row (GprRaster::FinishValuesOntoInitial; on, the default),
// or composite the source pixels again for every run (off); the same pixels either way.
void GprSetMovedRowsFinished(bool finishedCopies);
// Composites a source raster, clipped by a coverage of its own, moved with it by each of count
// whole-pixel moves through a coverage, a row of the destination at a time: what compositing
// the source through the intersection of the two coverages (the source's moved) once for each
// move in turn gives, pixel for pixel. The moved sources' pixels of a row lie side by side (in
// layers where moves meet: the k-th move on a pixel in layer k) under the two coverages'
// intersected covers, and go to the row as rows of values (GprRaster::CompositeValuesRow).
// False, nothing painted, onto a knockout raster, where the source's values are not read in
// place on the destination (another process space or ink map, a backdrop, separation or DeviceN
// channels) or a coverage is not anti-aliased: the caller then composites move by move.
bool GprScanlinesCompositeMovedRaster(const GprScanlines& coverage, const GprRaster& source,
                                      const GprScanlines& sourceCoverage,
                                      const GprCoverageOffset* moves, int32_t count,
                                      const GprOpacityParameters& parameters, int32_t blendMode,
                                      bool conversionTolerance, GprRaster& destination);
// Composites a source raster through a coverage, with one converter from the source's process
// space to the destination's channels; solidsUnderFullClip as GprScanlinesFillColorEach takes
// it for one coverage, and the coverage moved by offset.
void GprScanlinesCompositeRaster(const GprScanlines& coverage, const GprRaster& source,
                                 const GprPaintAttributes& attributes,
                                 const GprOpacityParameters& parameters, int32_t blendMode,
                                 const GprPaintMask& paintMask, bool conversionTolerance,
                                 GprRaster& destination, bool solidsUnderFullClip = false,
                                 const GprCoverageOffset& offset = GprCoverageOffset());
