/*
 * Reads, recolours and writes single records of mesh shading streams. Read unpacks flag, points
 * and colours in that order, with the counts the Traits type gives for the flag. SetColors
 * replaces the packed colours and their decoder using the target's ranges and leaves the points
 * packed as they were read, and Write puts the fields out in the order of Read.
 */
#include "graphics/objectcolour/GOShadingVertex.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GBitWriter.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOShadingEncodeMap.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"

// A patch with flag 1 to 3 takes one edge from the patch before it, so 2 of its 4 colours and 4 of
// its control points are not in the record.
int32_t PatchColorCount(uint32_t flag) {
    return flag == 0 ? 4 : flag <= 3 ? 2 : 0;
}

int32_t CoonsPatchPointCount(uint32_t flag) {
    return flag == 0 ? 12 : flag <= 3 ? 8 : 0;
}

int32_t TensorPatchPointCount(uint32_t flag) {
    return flag == 0 ? 16 : flag <= 3 ? 12 : 0;
}

template <typename Traits>
std::unique_ptr<GOShadingVertex<Traits>>
GOShadingVertex<Traits>::Read(GBitReader& reader, const GOShadingVertexLayout& layout) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GOShadingVertex> record(new GOShadingVertex());
    record->mBitsPerFlag = Traits::kHasFlag ? layout.mBitsPerFlag : 0;
    record->mBitsPerCoordinate = layout.mBitsPerCoordinate;
    record->mBitsPerComponent = layout.mBitsPerComponent;
    record->mColorSpace = layout.mColorSpace;
    record->mDecoder = GOShadingDecodeMap(layout.mComponentRanges, layout.mBitsPerComponent);
    bool complete = true;
    if (Traits::kHasFlag)
        complete = reader.ReadBits(layout.mBitsPerFlag, record->mFlag);
    // Without a flag field mFlag stays 0 and the traits ignore it. After a failed flag read the
    // loops do not run, because they test complete first.
    const int32_t points = Traits::PointCount(record->mFlag);
    for (int32_t i = 0; complete && i < points; ++i) {
        uint32_t x = 0;
        uint32_t y = 0;
        complete = reader.ReadBits(layout.mBitsPerCoordinate, x) &&
                   reader.ReadBits(layout.mBitsPerCoordinate, y);
        record->mPoints.Append(std::make_pair(x, y));
    }
    const int32_t colors = Traits::ColorCount(record->mFlag);
    for (int32_t i = 0; complete && i < colors; ++i) {
        GTable<uint32_t> color;
        for (int32_t k = 0; complete && k < layout.mComponentCount; ++k) {
            uint32_t value = 0;
            complete = reader.ReadBits(layout.mBitsPerComponent, value);
            color.Append(value);
        }
        record->mColors.Append(color);
    }
    // Runs after a failed read too. A record of 8 flag bits, two 12-bit coordinates and three
    // 4-bit components takes 44 bits, so 4 bits of padding are skipped.
    reader.Reset();
    if (!complete)
        return nullptr;
    return record;
}

template <typename Traits>
void GOShadingVertex<Traits>::GetDecodedColors(GTable<GTable<double>>& out) const {
    out.RemoveAll();
    for (int32_t i = 0; i < mColors.GetCount(); ++i) {
        GTable<double> values;
        for (int32_t k = 0; k < mColors[i].GetCount(); ++k)
            values.Append(static_cast<double>(mColors[i][k]));
        mDecoder.Apply(values);
        out.Append(values);
    }
}

template <typename Traits>
void GOShadingVertex<Traits>::GetColors(std::vector<std::unique_ptr<GOColorSpec>>& out) const {
    // Unlike GetDecodedColors, this method appends to out without emptying it first.
    GTable<GTable<double>> decoded;
    GetDecodedColors(decoded);
    for (int32_t i = 0; i < decoded.GetCount(); ++i)
        out.push_back(std::make_unique<GOColorSpec>(mColorSpace,
                                                    std::make_unique<GOColorNValue>(decoded[i])));
}

template <typename Traits>
void GOShadingVertex<Traits>::SetColors(const GTable<GTable<double>>& colors,
                                        GOColorSpaceResource& target) {
    GTable<double> ranges;
    ReadSpaceComponentRanges(&target, ranges);
    // Encoder and decoder share the same ranges and width, so a colour inside the ranges decodes
    // to within about one packed step of its value.
    const GOShadingEncodeMap encoder(ranges, mBitsPerComponent);
    mDecoder = GOShadingDecodeMap(ranges, mBitsPerComponent);
    mColors.RemoveAll();
    for (int32_t i = 0; i < colors.GetCount(); ++i) {
        GTable<uint32_t> packed;
        // The number of components per colour may change here, for example from 3 to 4; Write goes
        // by the new count.
        encoder.Apply(colors[i], packed);
        mColors.Append(packed);
    }
}

template <typename Traits>
void GOShadingVertex<Traits>::Write(GBitWriter& writer) const {
    if (Traits::kHasFlag)
        writer.WriteBits(mFlag, mBitsPerFlag);
    // The points written follow the flag, as they did when reading.
    const int32_t points = Traits::PointCount(mFlag);
    for (int32_t i = 0; i < points && i < mPoints.GetCount(); ++i) {
        writer.WriteBits(mPoints[i].first, mBitsPerCoordinate);
        writer.WriteBits(mPoints[i].second, mBitsPerCoordinate);
    }
    for (int32_t i = 0; i < mColors.GetCount(); ++i)
        for (int32_t k = 0; k < mColors[i].GetCount(); ++k)
            writer.WriteBits(mColors[i][k], mBitsPerComponent);
    // Ends the record on a byte boundary, where Read expects the next one to start.
    writer.Reset();
}

// The member templates are defined in this source only, so the extern declarations in the header
// depend on these instantiations; a new traits type needs its own line in both places.
template class GOShadingVertex<GOShading4VertexTraits>;
template class GOShadingVertex<GOShading5VertexTraits>;
template class GOShadingVertex<GOShading6VertexTraits>;
template class GOShadingVertex<GOShading7VertexTraits>;
