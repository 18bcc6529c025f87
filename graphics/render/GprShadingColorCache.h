#pragma once

#include "core/memory/GSmartPtr.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprShadingDomainTables.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class GCConverter;
class GOColorSpaceResource;
class GprPaintAttributes;
class GprRasterRow;

// The raster channels of the shading evaluator's colours, for one shading painted with one set
// of attributes, in a context like that of the rasters its rows are painted on. A colour alone
// is converted as a colour value of the shading's space (GprShadingComponents and
// GprColorToChannels) and kept by the exact bits of its components in a direct-mapped table of
// fixed size, so that the colours met row after row and band after band are converted once. The
// colours of a span's runs are converted together: those of a process, Separation or DeviceN
// space through one converter built for the shading (as image rows are), the others one by one;
// either way each gets the channels its own conversion gives, unless an interpolation
// tolerance lets colours of a process space on a line between converted ones take channels
// interpolated between theirs (SetInterpolationTolerance). Runs of an axial or radial shading's
// parameters take channels from a table of its function's converted colours
// (SetParameterColours), the cells of a function-based shading from a table of its functions'
// converted colours over its domain (SetDomainColours).
class GprShadingColorCache {
public:
    // context: the blender's colour context (borrowed; it outlives the cache).
    GprShadingColorCache(GOColorSpaceResource* space, const GprPaintAttributes& attributes,
                         const GprColorContext& context);
    GprShadingColorCache(const GprShadingColorCache&) = delete;
    GprShadingColorCache& operator=(const GprShadingColorCache&) = delete;
    ~GprShadingColorCache();

    // Starts another paint of the shading through the cache, with the same attributes and
    // context (the coverages of one text painted one after another): the converter, the colours
    // converted alone and, once the paint sets the same parameter colours again, the runs
    // counted towards the table of their channels and the table itself carry over, so that the
    // coverages take the table as one coverage of them all would. What a paint sets (the
    // tolerance, the parameter and domain colours) and the counts that decide when
    // interpolation stops start again.
    void Restart();
    GOColorSpaceResource* GetSpace() const { return mSpace; }

    // The channels of the colour of count components, converted alone; valid until the next
    // call.
    const GprChannelValues& ChannelsOf(const float* sample, int32_t count);
    // The channels of runs colours of count components each (colours[r * count] on), one entry
    // per colour in out, valid until the next call. Components outside 0 ... 1 (and NaN), which
    // a colour's own conversion clamps, take ChannelsOf.
    void ChannelsOfRuns(const float* colours, int32_t runs, int32_t count,
                        std::vector<const GprChannelValues*>& out);

    // The channels of the runs as ChannelsOfRuns gives them, side by side: width values a run,
    // one per process channel, valid until the next call; null when they are not all such
    // (the colours are not converted in one pass, or spot channels or a component outside
    // 0 ... 1 call for ChannelsOfRuns).
    const double* PackedChannelsOfRuns(const float* colours, int32_t runs, int32_t count,
                                       int32_t& width);
    // The channels PackedChannelsOfRuns gives runs of one pixel each where it copies their
    // colours as they are (a component for every process channel, stride values a pixel),
    // written from out on: so that they are written where they are painted. False where it would
    // not copy them so, or would give none (out then holds anything).
    bool CopiedChannelsOfRunsInto(const float* colours, int32_t runs, int32_t count, int32_t stride,
                                  double* out);
    // Whether the colours of runs are widened into doubles eight a register where the processor
    // has AVX (the default) or four, as a reference for tests: the same values to the bit, and
    // the same answer of whether each component lies within 0 ... 1.
    static void SetRunsWidenedByEights(bool on);
    // Whether PackedChannelsOfRuns packs runs colours of count components: copied (1) or
    // converted in one pass (2); 0 where it gives none before it looks at the colours.
    int32_t PackingOfRuns(int32_t runs, int32_t count);
    // Colours of a span that lie on a straight line between two colours of it converted in the
    // pass over runs take channels interpolated between theirs, where the conversion of a colour
    // between them shows the interpolation within half the tolerance (a channel's largest
    // difference, in units of its full range); the others are converted. 0 (the default)
    // converts every colour, and so does the cache once kInterpolationTrial runs have spared
    // fewer than a quarter of their conversions.
    void SetInterpolationTolerance(double tolerance) {
        mInterpolationTolerance = tolerance;
        mParameterTolerance = tolerance;
    }

    // The colour of a parameter of the shading's one function (count components into the
    // floats, clamped as the runs' colours are); false when it has none.
    using ParameterColourFunction = std::function<bool(double, float*, int32_t)>;
    // The shading's runs are the function's colours of parameters in low ... high: once
    // kParameterRunsBeforeTable runs have come with their parameters, their channels are read
    // from a table of the converted colours of cells + 1 parameters spread evenly over the
    // interval (cells within kFewestParameterCells ... kParameterCells), linearly between the
    // two around a run's parameter. A table cell whose
    // middle's own channels lie more than a quarter of the interpolation tolerance from those
    // interpolated (in a channel, in units of its full range) converts the colours of its runs,
    // as do parameters outside the interval: along a piece of the conversion that bends one
    // way, or over one bend, the table then stays within half the tolerance. Only for colours
    // converted in one pass without transfer, black-generation or undercolour-removal
    // functions, under a tolerance above 0.
    // For a function linear between pieces + 1 points spread evenly over low ... high (a
    // sampled function's samples; 0: not known to be), a table of the most cells has
    // MostCellsAlong(pieces), and one of fewer cells that cut the pieces gives way to the fewest
    // multiple of pieces above them: no cell then holds a corner of the function, the cells'
    // middles lie on their lines, and their runs take the table's channels rather than each its
    // own conversion (while SetCellsAlongPieces allows).
    // More pieces than kParameterCells make no table.
    // A key (what the colours depend on, ShadingImpl::AppendParameterColoursKey; empty for none)
    // lets a table of colours copied as they are come from the tables kept in the process: one
    // made before under the same key, the same cells, pieces and tolerance holds the channels
    // this one would (while SetParameterTablesKept allows).
    void SetParameterColours(double low, double high, ParameterColourFunction colours,
                             int32_t cells = kParameterCells, int32_t pieces = 0,
                             std::vector<double> key = std::vector<double>());
    // The most cells within kParameterCells that are a multiple of pieces; kParameterCells for
    // no pieces or more pieces than that.
    static int32_t MostCellsAlong(int32_t pieces);
    // Whether the table's cells follow the pieces given (on, the default) or the cells asked
    // for give way to kParameterCells whatever the pieces (off), as a reference for tests.
    static void SetCellsAlongPieces(bool on) { sCellsAlongPieces = on; }
    // Lets the table of the parameters' colours take colours of a Separation or DeviceN space
    // through the ink map, where they land on the process channels alone through an
    // exponential tint transform (as the domain table's cells take them): the cells of a
    // function-based shading of one component, whose tint is the parameter. Until the next
    // Restart.
    void AllowParameterTints() { mParameterTints = true; }
    // Makes the table of the parameters' colours (count components) at once, before any run
    // has come, for a shading that may paint that many pixels, when they are several times
    // kParameterRunsBeforeTable: its runs would make it soon, and the runs before it would
    // each convert their own colour (while SetParameterTableAtOnce allows).
    void ExpectParameterRuns(int64_t pixels, int32_t count);
    // Whether ExpectParameterRuns makes the table (the default) or leaves it to the runs, as a
    // reference for tests; the channels lie within the interpolation tolerance either way.
    static void SetParameterTableAtOnce(bool on) { sParameterTableAtOnce = on; }
    // PackedChannelsOfRuns for runs of the parameters given (one a run), through the table once
    // it is made.
    const double* PackedChannelsOfParameters(const float* parameters, const float* colours,
                                             int32_t runs, int32_t count, int32_t& width);
    // The channels of runs given by their parameters alone (one a run, runs of count
    // components), side by side as PackedChannelsOfRuns gives them: from the table, or for
    // parameters outside the interval and in the table's converting cells from the conversion
    // of their colours; null until the table is made, and where such a colour lies outside
    // 0 ... 1 or the conversion fails (the colour runs are then to be painted instead). Colours
    // copied as they are, without conversion, have a table too, of the colours themselves.
    const double* PackedChannelsOfParameterRuns(const float* parameters, int32_t runs,
                                                int32_t count, int32_t& width);
    // The channels PackedChannelsOfParameterRuns gives the runs, each run's over every pixel of
    // its length (lengths one a run, those below 1 taking no pixel; null: a pixel each), side by
    // side from out, the process space's component count a pixel: so that they are written where
    // they are painted. False where PackedChannelsOfParameterRuns gives none (out then holds
    // anything), but for a colour it cannot give to a run of no pixel, which is not looked at.
    bool ChannelsOfParameterRunsInto(const float* parameters, const int32_t* lengths, int32_t runs,
                                     int32_t count, double* out);
    // The cells of the table of the parameters' channels (0 until it is made), for tests.
    int32_t GetParameterTableCells() const { return mParameterTable.empty() ? 0 : mParameterCells; }
    // Whether the table of the parameters' channels is made, for tests.
    // A table the parameter runs can take their channels from (none once the runs' colours can
    // no longer be packed).
    bool HasParameterTable() const {
        return mParameterColours && !mParameterTable.empty() && ParameterTableCanServe();
    }
    static constexpr int32_t kParameterCells = 1024;
    static constexpr int32_t kFewestParameterCells = 256;
    // Table cells for an interval spread over that many device pixels: at least one a pixel, a
    // power of two from kFewestParameterCells to kParameterCells (the most for NaN).
    static int32_t ParameterCellsFor(double pixels);
    // The runs before the table is made: a shading of fewer runs converts them as they come
    // rather than the table's points and middles.
    static constexpr int64_t kParameterRunsBeforeTable = 512;
    static constexpr int64_t kPixelsForTableAtOnce = 4 * kParameterRunsBeforeTable;

    // The colours of a function-based shading's n cells of row y centred at x, x + step, ...
    // (y, x, step, n, then count components a cell into the floats, clamped as the runs'
    // colours are), and those of n points (us[i], v) of its domain (v, us, n, then the floats
    // and count); false when it has none.
    using CellColourFunction =
        std::function<bool(double, double, double, int32_t, float*, int32_t)>;
    using DomainColourFunction =
        std::function<bool(double, const double*, int32_t, float*, int32_t)>;
    // The shading's cells are the colours of their centres' points in the domain rectangle
    // (u0, v0, u1, v1), toDomain (a, b, c, d, e, f) mapping a centre (x, y) to the point
    // (a x + c y + e, b x + d y + f) clamped to it. Cells are read from a table over the domain
    // of cellsAlongU x cellsAlongV table cells, the converted colours of their corners
    // interpolated bilinearly: a table cell is made when a cell first falls in it, from the
    // conversions of its corners, the middles of its sides and its centre; one where any of
    // those lies more than a quarter of the interpolation tolerance from what the corners give
    // there (in a channel, in units of its full range) converts the colours of its cells. The
    // conditions are those of SetParameterColours; colours copied as they are onto every
    // process channel have a table of the colours themselves, judged alike, and tints of a
    // Separation or DeviceN space that an exponential tint transform puts on the process
    // channels alone a table of their channels through the ink map.
    //
    // With tables and a key of the shading's colours at the domain's points (what
    // GraphicsTools::ShadingImpl::AppendDomainColoursKey gives), the table is the one kept there
    // for the same colours, space, attributes, grid and tolerance (the one set before), built
    // on by every cache that takes it while neither it nor a table of the cache's own could fill
    // the halved cells' room (GprShadingDomainTables::Table::MayBeShared); otherwise, and under
    // transfer, black-generation or undercolour-removal functions, it is the cache's own.
    void SetDomainColours(const double domainRect[4], const double toDomain[6], int32_t cellsAlongU,
                          int32_t cellsAlongV, CellColourFunction cells,
                          DomainColourFunction points, GprShadingDomainTables* tables = nullptr,
                          std::vector<double> coloursKey = {});
    // The colours of the n cells of row y centred at x + cells[i] step (y, x, step, the cells
    // rising, n, then count components a cell into the floats): those the cell colours give each
    // stretch of neighbouring ones, found together; false when it has none.
    using CellsAtColourFunction =
        std::function<bool(double, double, double, const int32_t*, int32_t, float*, int32_t)>;
    // Lets the cells of converting table cells that one call asks for find their colours
    // together, through cells, rather than a cell colours' call for each stretch of them (while
    // SetDomainCellsFoundTogether allows). Until the next SetDomainColours or Restart.
    void SetDomainCellsAtColours(CellsAtColourFunction cells) {
        mCellsAtColours = std::move(cells);
    }
    // Whether those cells find their colours together (the default) or a stretch at a time, as
    // a reference for tests: the colours, and so the channels, are the same.
    static void SetDomainCellsFoundTogether(bool on) { sDomainCellsFoundTogether = on; }
    // Whether domain colours are set for a table of at least one cell.
    bool HasDomainColours() const { return mCellColours && mDomainCellsU > 0 && mDomainCellsV > 0; }
    // The channels of count cells of colours of components components, centred at (x + i step,
    // y) for i from 0, side by side as PackedChannelsOfRuns gives them (width values a cell);
    // null where the table cannot serve them: no domain colours, a table cell whose colours
    // lie outside 0 ... 1 or a conversion that fails (the colour runs are then to be painted).
    const double* PackedChannelsOfDomainCells(double y, double x, double step, int32_t count,
                                              int32_t components, int32_t& width);
    // The channels PackedChannelsOfDomainCells gives the cells, the process space's component
    // count a cell, written from out on (so that they are written where they are painted).
    // False where it gives none (out then holds anything). streamed: out lies in planes far
    // larger than the processor's caches (kStreamedPlaneValues values and more), whose lines
    // filled whole may be streamed past them (SetDomainRowTermsStreamed); a plane that stays in
    // the caches is read back from them.
    bool ChannelsOfDomainCellsInto(double y, double x, double step, int32_t count,
                                   int32_t components, double* out, bool streamed = false);
    // The fewest values of a plane whose lines are streamed (32 MiB of doubles, the size of a
    // large last-level cache).
    static constexpr int64_t kStreamedPlaneValues = int64_t(1) << 22;
    // Table cells per side for a domain side that spans the given device length in cells: one
    // about every cellPixels cells, at most kMaxDomainCells, and at least twice the side's
    // sample intervals; 0 when those call for more than kMaxDomainCells.
    static int32_t DomainCellsFor(double deviceCells, int32_t sampleIntervals,
                                  int32_t cellPixels = kDomainCellPixels);
    static constexpr int32_t kDomainCellPixels = 8;
    // Colours copied as they are bend only where the functions do, which the sample intervals
    // bound: their table cells are larger.
    static constexpr int32_t kCopiedDomainCellPixels = 32;
    // Whether colours of count components are copied as they are onto every process channel
    // (no conversion between the shading's space and the raster's).
    bool CopiesColours(int32_t count);
    // Whether colours of count components convert in one pass through a converter: their own
    // space's, or for tints that of the value space the ink map puts them in (none where they
    // land on the raster's channels as they are).
    bool ConvertsColours(int32_t count);
    // Whether the buffer of the channels handed out only grows (the default) or takes the size
    // of each call's channels, as a reference for tests: the channels are the same.
    static void SetInterpolatedKept(bool kept) { sInterpolatedKept = kept; }
    // Whether the parameter table's lookup reads each cell's first point and step side by side
    // (the default) or its two points, as a reference for tests: the channels are the same.
    static void SetParameterCellTerms(bool on) { sParameterCellTerms = on; }
    // Whether that lookup of 3 or 4 channels takes two runs at a time, their cells found and
    // their channels summed in the lanes of one register (the default), or one run at a time,
    // as a reference for tests: the same sums, the channels are the same to the bit.
    static void SetParameterRunPairs(bool on) { sParameterRunPairs = on; }
    // Whether that lookup of runs of a pixel each takes four runs at a time where the processor
    // has AVX, their cells found in the lanes of one register and each run's channels summed in
    // one (the default), or leaves them to the pairs, as a reference for tests: the same sums,
    // the channels are the same to the bit.
    static void SetParameterRunQuads(bool on) { sParameterRunQuads = on; }
    // Whether the channels of runs whose parameters the table leaves to their own colours (in
    // its converting cells, outside its interval) are kept by the parameter's exact bits in a
    // direct-mapped table of kKeptSelectedBits bits while the parameter colours stay the same
    // (until a restart), so that a parameter met again takes them rather than a conversion (the
    // default), or every such run is converted, as a reference for tests: the channels are the
    // same to the bit.
    static void SetSelectedParametersKept(bool on) { sSelectedParametersKept = on; }
    static constexpr int32_t kKeptSelectedBits = 10;
    // Whether tables of parameter colours copied as they are, made under a key, are kept in the
    // process for the next cache of the same key (the default: a document rendered again, or
    // another of the same shading) or every cache makes its own, as a reference for tests: the
    // channels are the same to the bit. At most kKeptParameterTables are kept, the least
    // recently taken let go first; ReleaseKeptParameterTables lets them all go.
    static void SetParameterTablesKept(bool on);
    static void ReleaseKeptParameterTables();
    static int32_t GetKeptParameterTableCount();
    static constexpr int32_t kKeptParameterTables = 8;
    // Whether a parameter table of fewer cells than the most, more than one in kGiveWayShare of
    // whose cells convert their runs, is made again of the most cells (the default) or kept, as
    // a reference for tests: the channels lie within the interpolation tolerance either way.
    static void SetFewerCellsGiveWay(bool on) { sFewerCellsGiveWay = on; }
    static constexpr int32_t kGiveWayShare = 3;
    // Table cells of a row made together, their colours converted in one pass.
    static constexpr int32_t kDomainCellsTogether = 32;
    static constexpr int32_t kMaxDomainCells = 256;
    // Whether the cells of a row along which the domain's second input stays put take, a run
    // of them in one table cell at a time, channels stepped evenly along the run (the default)
    // or each from its own position; both give the same table cells and channels within
    // rounding.
    static void SetDomainRowSteps(bool on) { sDomainRowSteps = on; }
    // Whether the runs of stepped cells found along a row are kept for the rows after it of the
    // same cells and first input (the default: the rows of a shading whose first input follows x
    // alone), or found anew for every row; both give the same channels.
    static void SetDomainRowRunsKept(bool on) { sDomainRowRunsKept = on; }
    // Whether a row of kept runs (SetDomainRowRunsKept) notes, for the cells it steps through
    // passing table cells, the two terms a and b of each channel (a + t b, t the row's place in
    // its row of table cells), so that the rows after it in the same row of table cells fill
    // each stretch of such cells at once, value by value, rather than stepping run by run (the
    // default); or every row steps, as a reference for tests. Both give the same channels
    // within rounding.
    static void SetDomainRowTerms(bool on) { sDomainRowTerms = on; }
    // Whether the row that notes the terms fills its noted cells from them once it is done, as
    // the rows after it fill theirs (the default), or steps through them as it notes them, as a
    // reference for tests; both give the same channels within rounding.
    static void SetNotingRowsFromTerms(bool on) { sNotingRowsFromTerms = on; }
    // Whether that row notes the terms of the cells in the interpolated quarters of halved table
    // cells too, the terms kept for the rows of its half of the row of table cells (the
    // default: the rows after it fill those cells with the stretches around them), or steps
    // through those cells on every row, the terms kept for the whole row of table cells, as a
    // reference for tests (while SetNotingRowsFromTerms and SetDomainPartRuns allow). Both give
    // the same channels within rounding.
    static void SetHalvedCellRowTerms(bool on) { sHalvedCellRowTerms = on; }
    // Whether the stretches of noted cells are found by searching the cells' flags for each
    // stretch's end (the default) or cell by cell from the row's end, as a reference for tests;
    // the same stretches either way.
    static void SetNotedStretchesSearched(bool on) { sNotedStretchesSearched = on; }
    // Whether a row in the other half of the row of table cells that noted the quarters' terms
    // keeps the terms its rows noted for the cells of whole table cells and notes only those of
    // the quarters again (the default), or notes them all again, as a reference for tests; the
    // same terms and channels either way.
    static void SetWholeCellTermsKept(bool on) { sWholeCellTermsKept = on; }
    // Whether the whole cache lines such a stretch fills are streamed to memory past the caches
    // (the default: a band's planes far outgrow them, and a line written whole need not be read
    // in first) or stored as any other, as a reference for tests; the same values either way.
    static void SetDomainRowTermsStreamed(bool on);
    // Cells filled from noted terms, for tests.
    int64_t GetDomainRowTermsFilled() const { return mDomainRowTermsFilled; }
    // Cells whose terms were noted, for tests.
    int64_t GetDomainRowTermsNoted() const { return mDomainRowTermsNotedCells; }
    // Whether a table cell that fails its check, bent no more than kHalvedBend times as much as
    // it allows (SetQuartersAtCellAllowance), is halved along both sides (the default): its four
    // quarters, cornered by the points it was checked at, are checked alike with the conversions of
    // their own side middles and centres, those that pass interpolated bilinearly between their
    // corners and the others converting their cells; or converts the colours of all of its
    // cells, as a reference for tests. Either way every cell takes channels within half the
    // tolerance of its own conversion where the conversion bends one way, or over one bend, along
    // each side of the table cell, as SetParameterColours takes it: bends of both ways between
    // the five points a cell is checked at (the pieces of an ICC link's table meeting inside it)
    // show less there than they stray, and take some cells up to about the whole tolerance.
    static void SetDomainCellHalving(bool on) { sDomainCellHalving = on; }
    // Whether the quarters of a halved table cell are checked against the cell's own allowance
    // and cells bent up to kHalvedBend times as much as it allows are halved (the default), or
    // the quarters against half the allowance and cells bent up to twice as much, as a reference
    // for tests. Either way every cell takes channels within half the tolerance of its own
    // conversion; the cell's allowance lets most quarters across a kink of the conversion pass,
    // as the kink strays from the line between two points by half as much along half the side.
    static void SetQuartersAtCellAllowance(bool on) { sQuartersAtCellAllowance = on; }
    static constexpr double kHalvedBend = 4.0;
    // Whether the cells of a row along which the domain's second input stays put are taken a run
    // at a time in the quarters of halved table cells (channels stepped evenly along the run, or
    // in a converting quarter the cells listed for conversion together) and in converting table
    // cells (listed together) (the default, while SetDomainRowSteps allows), or each from its own
    // position; both give the same quarters, the same conversions and channels within rounding.
    static void SetDomainPartRuns(bool on) { sDomainPartRuns = on; }
    // Whether the domain tables made from now on hold their channels in pool storage not
    // initialised and the halving of cells keeps its lists from call to call (the default), or
    // in zeroed vectors and lists made at each call, as a reference for tests and measurements:
    // the same channels are read either way (GprShadingDomainTables::Table).
    static void SetDomainTablesInPool(bool on) { sDomainTablesInPool = on; }
    // Whether the converted or copied channels of cells are put in their places three or four
    // values a cell by stores of that many (the default) or copied cell by cell as a range of the
    // process channels, as a reference for tests; the same channels either way.
    static void SetFixedWidthPlaces(bool on);
    // The most channel values the halved table cells of one table hold (8 MiB); a failing cell
    // beyond converts its cells.
    static constexpr int64_t kMaxHalvedValues = int64_t(1) << 20;
    // Table cells made, those of them that fail their check and convert (some of) their cells'
    // colours, and those of the failing ones that are halved, for tests.
    int64_t GetDomainCellsMade() const { return mDomainCellsMade; }
    int64_t GetDomainCellsExact() const { return mDomainCellsExact; }
    int64_t GetDomainCellsHalved() const { return mDomainCellsHalved; }
    // Runs of stepped cells taken from those kept, for tests.
    int64_t GetDomainRowRunsReused() const { return mDomainRowRunsReused; }

    // Conversions made, for tests.
    int64_t GetConversionCount() const { return mConversions; }
    // Colours the pass over runs converted, for tests.
    int64_t GetRunConversionCount() const { return mRunConversions; }

    // Runs between the colours converted in the interpolated pass, and the largest distance of
    // a colour from the line between two others (in units of its components) that still counts
    // as lying on it.
    static constexpr int32_t kInterpolatedRuns = 8;
    static constexpr double kLineDistance = 1.0 / 262144;
    // Segments of this many runs or fewer are converted rather than halved again.
    static constexpr int32_t kShortestInterpolated = 4;
    // Runs after which interpolation stops when it spared fewer than a quarter of their
    // conversions.
    static constexpr int64_t kInterpolationTrial = 4096;

    // Slots of the table (a power of two) and the most components a kept colour has; colours of
    // more components are converted every time.
    static constexpr int32_t kSlotBits = 12;
    static constexpr int32_t kMaxKeptComponents = 32;

private:
    // Whether colours of count components convert in one pass; builds the converter at the
    // first call.
    bool CanConvertRuns(int32_t count);
    void ConvertRuns(const float* colours, int32_t runs, int32_t count,
                     std::vector<const GprChannelValues*>& out);
    // Tints of a Separation or DeviceN space through the ink map and the converter in one row.
    void TintRunsToChannels(const float* colours, int32_t runs, int32_t count,
                            std::vector<const GprChannelValues*>& out);
    // The row for runs tints of count components, its values to be filled (stride a run);
    // null when the row's colour model takes another count or the runs are too many.
    GprRasterRow* TintRow(int32_t runs, int32_t count);
    // The row's tints through the ink map and the converter; false unless they end on the
    // raster's process space, one pixel a run.
    bool ConvertTintRow(int32_t runs);
    // Whether the domain table takes the tints of a Separation or DeviceN space: they land on
    // the process channels alone through an exponential tint transform (decided once).
    bool TintsOntoProcessChannels();
    // The tints in mRunInput (one for each of places) onto the p process channels at
    // into + place * p through TintRow and ConvertTintRow; false where they do not end there
    // alone.
    bool TintInputChannels(int32_t p, const std::vector<int32_t>& places, double* into);
    void Convert(const float* sample, int32_t count, GprChannelValues& out);
    // The channels of the runs listed in mSelected (p each) through the converter into
    // mInterpolated; false when the converter does not give one colour out per colour in.
    bool ConvertSelectedRuns(const float* colours, int32_t count, int32_t p);
    // The colours in mRunInput, one for each of places, converted together: each one's p
    // channels at into + place * p; false as ConvertSelectedRuns.
    bool ConvertRunInput(int32_t p, const std::vector<int32_t>& places, double* into);
    // The p channels of every run into mInterpolated: those of colours on a line between two
    // converted ones interpolated, the rest converted; false as ConvertSelectedRuns.
    bool InterpolateRuns(const float* colours, int32_t runs, int32_t count, int32_t p);
    // Whether a pass over that many runs interpolates; InterpolateRuns with the count of what it
    // spared, which turns interpolation off when it spares too little.
    bool InterpolatesRuns(int32_t runs) const;
    // mInterpolated holding at least that many values: it only grows (while sInterpolatedKept),
    // as the spans of a row come in many widths and each growth would fill the values anew.
    void HoldInterpolated(size_t values);
    bool InterpolateAndCount(const float* colours, int32_t runs, int32_t count, int32_t p);
    // The runs inside mSegments, whose ends and middles are converted, interpolated or, segment
    // halved by segment halved, converted; false as ConvertSelectedRuns.
    // Makes the table of the parameters' channels where it may be made (once).
    void BuildParameterTable(int32_t count);
    bool TableCanServe() const;
    // TableCanServe, or tints through the ink map where AllowParameterTints lets them in and
    // TintsOntoProcessChannels found them landing on the process channels alone.
    bool ParameterTableCanServe() const {
        return mParameterTints && mRunsMode == 3 ? mTintsOntoProcess == 1 : TableCanServe();
    }
    // Whether the domain table can serve colours of count components.
    bool DomainTableCanServe(int32_t count);
    // The colours in mRunInput (one for each of places) onto the p channels at into + place * p:
    // converted together as ConvertRunInput converts them, or copied where colours are copied
    // as they are; false as ConvertRunInput.
    bool DomainInputChannels(int32_t p, const std::vector<int32_t>& places, double* into);
    // Whether the domain table may serve count cells of colours of components components onto
    // p channels.
    bool DomainCellsServable(int32_t count, int32_t components, int32_t p);
    // The channels of the cells (as PackedChannelsOfDomainCells gives them) into into, p a cell;
    // false where the table cannot serve them.
    bool DomainCellChannels(double y, double x, double step, int32_t count, int32_t components,
                            int32_t p, double* into);
    // Makes table cell (i, j) and those after it in its row not made yet, up to
    // kDomainCellsTogether; a cell with a colour outside 0 ... 1 or one that cannot be found
    // serves none of its cells. False when the conversion fails.
    bool MakeDomainCells(int32_t i, int32_t j, int32_t count, int32_t p);
    // Halves the failing table cells listed (of table row j) where the table has room: the
    // colours of their quarters' new points found and converted together, each quarter
    // checked. A cell whose new points cannot all be found within 0 ... 1, or whose
    // conversion fails, stays converting its cells.
    void HalveDomainCells(int32_t j, const std::vector<int32_t>& cells, int32_t count, int32_t p);
    // The halved cells of that many channels a table has room for.
    static int64_t HalvedCellsRoom(int64_t channels) {
        return kMaxHalvedValues / (int64_t(kHalvedPoints) * channels);
    }
    void LookUpParameterChannels(const float* parameters, int32_t runs, int32_t p);
    // LookUpParameterChannels into into, p values a run (lengths null), or spread over the runs'
    // pixels from into (lengths given), where each selected run's first pixel (values from into)
    // is noted in places, as its run is in mSelected.
    void LookUpParameterChannelsOf(const float* parameters, const int32_t* lengths, int32_t runs,
                                   int32_t p, double* into, int64_t* places);
    template <bool Spread>
    void LookUpParameterRuns(const float* parameters, const int32_t* lengths, int32_t runs,
                             int32_t p, double* into, int64_t* places);
    // Whether the parameter table serves runs of count components, p channels each.
    bool ParameterRunsServed(const float* parameters, int32_t runs, int32_t count, int32_t p) const;
    // The channels of the runs in mSelected (their own colours converted) into mInterpolated,
    // which holds room for every run; false where a colour lies outside 0 ... 1 or the
    // conversion fails.
    bool SelectedParameterChannels(const float* parameters, int32_t count, int32_t p);
    // SelectedParameterChannels converting every run selected.
    bool ConvertSelectedParameters(const float* parameters, int32_t count, int32_t p);
    template <int32_t K>
    bool InterpolateSegments(const float* colours, int32_t count, int32_t p);
    // The channels of runs colours of width values each (values[r * width] on), p process
    // channels (blank beyond the values) and the zero spot values, into the entries of the runs.
    template <class Value>
    void FillRunValues(const Value* values, int32_t runs, int32_t width, int32_t p, double blank,
                       const GTable<double>& zeroSpots, std::vector<const GprChannelValues*>& out);

    GOColorSpaceResource* mSpace;
    const GprPaintAttributes& mAttributes;
    // As the rows' rasters build theirs: over the blender's process space and ink map, enclosed
    // by the blender's context.
    GprColorContext mContext;
    int32_t mKeyCount;
    // Per slot: the component bits of the colour it holds and whether it holds one.
    std::vector<uint32_t> mKeys;
    std::vector<uint8_t> mFilled;
    std::vector<GprChannelValues> mValues;
    GprChannelValues mUncached;
    // The pass over runs: decided at the first call (-1 undecided, 0 no, 1 copied as they are,
    // 2 through the converter), its converter, its buffers and the channels of the last runs.
    int32_t mRunsMode;
    // The pass decided at the first call, which a restart returns to (-1 not decided yet).
    int32_t mDecidedRunsMode = -1;
    // Whether the tints of the pass through the ink map may be tabled (-1 not decided yet).
    int32_t mTintsOntoProcess = -1;
    int32_t mSpaceComponents;
    GSmartPtr<GCConverter> mConverter;
    GTable<double> mRunInput;
    GTable<double> mRunOutput;
    std::vector<GprChannelValues> mRunValues;
    std::unique_ptr<GprRasterRow> mRow;
    GTable<double> mComponents;
    int64_t mConversions;
    double mInterpolationTolerance = 0.0;
    int64_t mRunConversions = 0;
    int64_t mInterpolationSeen = 0;
    int64_t mInterpolationSpared = 0;
    // The interpolated pass: the runs to convert next, the segments (first and last run) to
    // look at and the halves of those that bend, and the channels of the span's runs.
    std::vector<int32_t> mSelected;
    // ChannelsOfParameterRunsInto: the first value of each selected run's pixels.
    std::vector<int64_t> mSelectedPlaces;
    std::vector<std::pair<int32_t, int32_t>> mSegments;
    std::vector<std::pair<int32_t, int32_t>> mHalves;
    std::vector<double> mInterpolated;
    // The table of the parameters' channels: the colours, their interval, the tolerance its
    // cells are checked against, the runs seen before it is made, the channels of its points
    // and which of its cells convert their runs' colours instead.
    ParameterColourFunction mParameterColours;
    double mParameterLow = 0.0;
    double mParameterHigh = 0.0;
    double mParameterTolerance = 0.0;
    int32_t mParameterCount = 0;
    int32_t mParameterCells = kParameterCells;
    // The cells asked for: a table of fewer cells than the most may give way to the most.
    int32_t mParameterAskedCells = kParameterCells;
    // The pieces the table's cells follow (0: none).
    int32_t mParameterPieces = 0;
    int64_t mParameterRuns = 0;
    bool mParameterTableTried = false;
    bool mParameterTints = false;
    std::vector<double> mParameterTable;
    std::vector<uint8_t> mParameterExact;
    // Per table cell its first point's channels and the steps to the next point's.
    std::vector<double> mParameterCellTerms;
    // What the colours depend on (empty: not known).
    std::vector<double> mParameterKey;
    // The tolerance when the parameter colours were last set, and whether the cache was
    // restarted since.
    double mParameterSetTolerance = 0.0;
    bool mRestarted = false;
    // The domain table: the colours, the domain and the mapping into it, the cells per side and
    // the table itself (GprShadingDomainTables::Table).
    CellColourFunction mCellColours;
    CellsAtColourFunction mCellsAtColours;
    DomainColourFunction mDomainColours;
    double mDomainRect[4] = {0, 0, 0, 0};
    double mToDomain[6] = {0, 0, 0, 0, 0, 0};
    int32_t mDomainCellsU = 0;
    int32_t mDomainCellsV = 0;
    // The table: the cache's own or one shared through a store (never null).
    std::shared_ptr<GprShadingDomainTables::Table> mTable;
    std::vector<int32_t> mDomainPointList;
    // The points of a row of the grid found together: their places, first inputs and colours.
    std::vector<int32_t> mDomainRowPoints;
    std::vector<double> mDomainRowUs;
    std::vector<float> mDomainRowColours;
    std::vector<float> mDomainCellColours;
    int64_t mDomainCellsMade = 0;
    int64_t mDomainCellsExact = 0;
    int64_t mDomainCellsHalved = 0;
    // The halved table cells' points, row by row, and the cells halved together.
    static constexpr int32_t kHalvedSide = 5;
    static constexpr int32_t kHalvedPoints = kHalvedSide * kHalvedSide;
    std::vector<int32_t> mHalvingCells;
    // HalveDomainCells' lists kept from call to call: per cell halved whether its new points were
    // all found, and per new point of a grid row its place among the cells' points.
    std::vector<uint8_t> mHalvingUsable;
    std::vector<int32_t> mHalvingOwners;
    // The runs of stepped cells found along the rows of one x, step, cell count and first
    // input's share of the row: per cell the length of the run from it, 0 while not found, -1
    // where none is stepped.
    std::vector<int32_t> mDomainRowRuns;
    double mDomainRowRunsOf[4] = {0, 0, 0, 0};
    int64_t mDomainRowRunsReused = 0;
    // How many times the domain colours were set (or let go by a restart).
    int64_t mDomainColoursSet = 0;
    // The terms noted along a row of kept runs: the runs, the colours (mDomainColoursSet) and
    // the table row they were noted for, whether a row completed them, per cell its a and b values
    // (p a cell) and the end of the stretch of noted cells from it (0 where it is not noted), and
    // the cells filled so.
    double mDomainRowTermsOf[4] = {0, 0, 0, 0};
    int32_t mDomainRowTermsJ = -1;
    // The half of the table row the terms were noted for (0 unless halved cells' quarters are
    // noted) and whether they were.
    int32_t mDomainRowTermsHalf = 0;
    bool mDomainRowTermsHalved = false;
    int64_t mDomainRowTermsColours = -1;
    bool mDomainRowTermsReady = false;
    std::vector<double> mDomainRowTermsA;
    std::vector<double> mDomainRowTermsB;
    std::vector<int32_t> mDomainRowTermsEnds;
    std::vector<uint8_t> mDomainRowTermsNoted;
    // Per cell whether its terms are a halved table cell's quarter's (for its half alone).
    std::vector<uint8_t> mDomainRowTermsQuarter;
    int64_t mDomainRowTermsFilled = 0;
    int64_t mDomainRowTermsNotedCells = 0;
    // Whether the channels being written go into planes whose lines may be streamed.
    bool mStreamedInto = false;
    static bool sDomainRowSteps;
    static bool sDomainCellsFoundTogether;
    static bool sDomainRowRunsKept;
    static bool sDomainRowTerms;
    static bool sNotingRowsFromTerms;
    static bool sHalvedCellRowTerms;
    static bool sNotedStretchesSearched;
    static bool sWholeCellTermsKept;
    static bool sDomainCellHalving;
    static bool sDomainTablesInPool;
    static bool sQuartersAtCellAllowance;
    static bool sDomainPartRuns;
    static bool sInterpolatedKept;
    static bool sParameterCellTerms;
    static bool sParameterRunPairs;
    static bool sParameterRunQuads;
    static bool sSelectedParametersKept;
    // The channels of selected runs kept by their parameters' bits (SetSelectedParametersKept):
    // per slot the bits and whether it holds them, p channels a slot; the components, channels
    // and pass they were converted for (empty keys: none kept), and the runs not found there.
    std::vector<uint32_t> mKeptSelectedKeys;
    std::vector<uint8_t> mKeptSelectedFilled;
    std::vector<double> mKeptSelectedValues;
    int32_t mKeptSelectedCount = 0;
    int32_t mKeptSelectedChannels = 0;
    int32_t mKeptSelectedMode = -1;
    std::vector<int32_t> mKeptSelectedMisses;
    static bool sParameterTablesKept;
    // The key a table of count components, p channels, copied as they are, is kept under (the
    // colours' key and all else the table depends on); empty when it is not kept.
    std::vector<double> KeptParameterTableKey(int32_t count, int32_t p) const;
    // The table kept under the key taken as this one's: true, or false when none is kept.
    bool TakeKeptParameterTable(const std::vector<double>& key, int32_t count);
    // This one's table kept under the key (none for an empty key or no table).
    void KeepParameterTable(const std::vector<double>& key) const;
    static bool sFewerCellsGiveWay;
    static bool sCellsAlongPieces;
    static bool sParameterTableAtOnce;
};
