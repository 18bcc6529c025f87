#pragma once

#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/render/GprDoubleArray.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"

#include <cstdint>

class GCConverter;
class GprColorContext;
class GprPaintAttributes;

// A run of pixels taken out of one raster row to be composited into another raster, in the
// channels of its colour model.
class GprRasterRow {
public:
    // An unfetched row (first x -1) in the context's colour model, its arrays empty.
    explicit GprRasterRow(const GprColorContext& context);
    // The same with the context's process component count already known (a raster's own).
    GprRasterRow(const GprColorContext& context, int32_t processCount);
    // A row of columns first to end - 1 in the context's colour model, its arrays sized to
    // hold them (values not yet set).
    GprRasterRow(int32_t first, int32_t end, const GprColorContext& context);
    GprRasterRow(const GprRasterRow&) = delete;
    GprRasterRow& operator=(const GprRasterRow&) = delete;
    ~GprRasterRow();

    // Takes the colour model (space and ink map) and recounts the channels; the arrays keep
    // their sizes.
    void SetColorModel(const GprProcessSpace& processSpace,
                       const GSharedObject<GprInkChannelMap>& inkMap);
    // The same with the space's component count already known: a row taken from a raster
    // again and again need not ask the space each time.
    void SetColorModel(const GprProcessSpace& processSpace,
                       const GSharedObject<GprInkChannelMap>& inkMap, int32_t processCount);
    int32_t GetPixelCount() const { return mShapes.GetCount(); }
    // Becomes the row the constructor of columns first to end - 1 in the context's colour model
    // makes, its arrays keeping the room they have (values not yet set): a row made again and
    // again allocates once.
    void Reset(int32_t first, int32_t end, const GprColorContext& context);

    int32_t mFirstX;
    int32_t mEndX;
    GprProcessSpace mProcessSpace;
    GSharedObject<GprInkChannelMap> mInkMap;
    int32_t mProcessCount;
    int32_t mSpotCount;
    int32_t mStride;
    GprDoubleArray mValues;
    GprDoubleArray mShapes;
    GprDoubleArray mOpacities;
};

// Takes the backdrop's contribution out of a row of a non-isolated group, fetched together
// with the same pixels of the group's backdrop raster (the same channel layout): every channel
// value C of a pixel with group alpha strictly between 0 and 1 over a backdrop alpha above 0
// becomes C + (C - C0) * (a0 / ag - a0), unclamped.
void GprRemoveBackdrop(GprRasterRow& group, const GprRasterRow& backdrop);

// Brings a row into the colour model of the context, converting its process values with the
// converter when there is one. Releases the converter handle it was given. inBatches, for the
// rows of an image, lets the converter evaluate the colours a batch at a time
// (GCConverter::ConvertColorsInBatches); the same values either way.
void GprConvertRow(GprRasterRow& row, const GprPaintAttributes& attributes,
                   GSmartPtr<GCConverter>& converter, const GprColorContext& context,
                   bool inBatches = false);
// The same, but where the converter writes the context's process values straight into a buffer,
// the row has no spot channels and they fill intoCount values, they are written into `into`:
// true, the row then in the context's colour model with its values left as they were; false
// when the row's values hold the converted ones as GprConvertRow leaves them (`into` may then
// hold anything).
bool GprConvertRowInto(GprRasterRow& row, const GprPaintAttributes& attributes,
                       GSmartPtr<GCConverter>& converter, const GprColorContext& context,
                       double* into, int64_t intoCount, bool inBatches);

// The converter that brings colours of the space into the context's process space for the
// attributes, or none when the colours need no conversion. With swallowFailures a failure to
// build a managed converter falls back to the plain one.
GSmartPtr<GCConverter> GprMakeConverter(const GprProcessSpace& space,
                                        const GprPaintAttributes& attributes,
                                        const GprColorContext& context, bool swallowFailures);
