#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GBitReader;
class GOShadingImp;

// The parameters and the decoded data of a mesh shading (types 4 to 7), read from the shading
// stream once, and the scaling of the packed record fields. The stream comes from outside:
// widths outside 1 to 32, a "Decode" without a range for x, y and every colour component, and
// decoded data beyond kMaxDataLength are refused.
class GOMeshShadingData : private GNonCopyable {
public:
    // Decoded data beyond this length raises GOSimpleException 1117000.
    static constexpr int32_t kMaxDataLength = 256 * 1024 * 1024;
    static constexpr int32_t kReadPiece = 4096;

    GOMeshShadingData();
    ~GOMeshShadingData();

    // While not loaded: the shading's background, "BitsPerCoordinate", "BitsPerComponent" and
    // the entry named thirdKey as integers (a width of 1 to 32 bits when thirdIsWidth), every
    // element of "Decode" as a real number, the shading's functions, then the stream's data
    // decoded through its filters in pieces of kReadPiece bytes. A shading that is no stream, a
    // missing or mistyped entry, a width outside 1 to 32 or a "Decode" shorter than 4 + 2n
    // numbers raise GAExWrongObjectType; nothing of a failed load is kept.
    void Load(GOShadingImp& shading, const char* thirdKey, bool thirdIsWidth);
    bool IsLoaded() const { return mLoaded; }

    int32_t GetBitsPerCoordinate() const { return mBitsPerCoordinate; }
    int32_t GetBitsPerComponent() const { return mBitsPerComponent; }
    // "BitsPerFlag" or "VerticesPerRow", whichever the load read.
    int32_t GetThirdValue() const { return mThird; }
    // The colour values of a vertex: 1 with functions, else the colour space's components.
    int32_t GetComponentCount() const { return mComponents; }
    const GTable<double>& GetDecode() const { return mDecode; }
    const GBuffer& GetData() const { return mData; }

    // The bytes of a record with the given numbers of flag bits, points and colours.
    int64_t RecordSize(int32_t flagBits, int32_t points, int32_t colors) const;
    // The rectangle spanned by (Decode[0], Decode[2]) and (Decode[1], Decode[3]).
    void GetNaturalBounds(GRectBase<double>& bounds) const;

    // The next fields of a record, scaled by "Decode". The caller checks first that the record
    // lies within the data.
    uint32_t ReadFlag(GBitReader& reader) const;
    void ReadPoint(GBitReader& reader, double& x, double& y) const;
    void ReadColor(GBitReader& reader, double* components) const;

private:
    GTable<double> mDecode;
    GBuffer mData;
    // Per field of a vertex (x, y, then each component): Decode's minimum and its step per raw
    // unit.
    GTable<double> mSteps;
    int32_t mBitsPerCoordinate = 0;
    int32_t mBitsPerComponent = 0;
    int32_t mThird = 0;
    int32_t mComponents = 0;
    bool mLoaded = false;
};
