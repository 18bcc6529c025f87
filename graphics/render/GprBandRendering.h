#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class GMatrix;
class GOColorSpaceResource;
class GOColorValue;
class GOForm;
class GOPage;
class GOTransparencyGroup;
class GprBandHolder;
class GprFootprintCacheSet;
class GprGlyphCoverageCache;
class GprInkChannelMap;
class GprOmissionLog;
class GprShadingDomainTables;

// The flattening of a band's rows left to the band's reader (GprRaster::FlattenRows with the
// paper): set when the rows are still to be flattened, their initial pixel already is.
struct GprBandRowFlattening {
    bool mRowsPending = false;
    std::vector<double> mPaper;
};

// Renders one band of a rendered image: the page or form blended in its group's space (a
// page's group /CS, else the image's space; knockout from the group's /K), then flattened onto
// the background colour when that space is the image's, or converted onto the background (or
// onto blank pixels) otherwise. options points to the missing-glyph and conversion-tolerance
// bytes. The objects left out go to the omission log when one is given. With glyphCache given,
// the band's glyphs are kept there and copied from there, its Type 3 shapes of earlier bands
// forgotten first; else the band keeps glyphs of its own. Every failure that
// ends the page passes on with the holder left empty. With rowFlattening given, a flattening
// onto the background leaves the band's rows to the caller, as rowFlattening says. With
// shadingTables given, the band's function-based shadings take their domain tables from that
// store and keep them there, for the later bands of the render, whose blenders' colour contexts
// are the same; else the band keeps tables of its own. The store takes no lock (its tables are
// filled as the bands meet their cells): the bands that share it render one after another.
// With footprints given, the band's images take their footprint caches from that set and keep
// them there for the later bands.
// With spanColorsLeft given and true, a page flattened onto the background with its rows left to
// the caller may leave the colours of its opaque image runs out of the band's colour plane
// (GprRaster::SetSpanColorsLeft): the caller reads such a band through
// GprRaster::FlattenedRowBytes alone. Where the band had to be rendered again with the colours in
// its plane, *spanColorsLeft is set false, for the caller to keep them there in later bands.
void GprRenderBand(GprBandHolder& out, GOTransparencyGroup& group, const GMatrix& renderMatrix,
                   const GRectBase<int32_t>& band, GOColorSpaceResource* space,
                   const GOColorValue* background, const GSharedObject<GprInkChannelMap>& inkMap,
                   const uint8_t* options, int32_t antiAliasing,
                   const GSharedObject<GprOmissionLog>* omissions = nullptr,
                   GprBandRowFlattening* rowFlattening = nullptr,
                   const GSharedObject<GprGlyphCoverageCache>* glyphCache = nullptr,
                   const std::shared_ptr<GprShadingDomainTables>* shadingTables = nullptr,
                   const GSharedObject<GprFootprintCacheSet>* footprints = nullptr,
                   bool* spanColorsLeft = nullptr);
