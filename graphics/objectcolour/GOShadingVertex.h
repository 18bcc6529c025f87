#pragma once

#include "core/containers/GTable.h"
#include "graphics/objectcolour/GOShadingDecodeMap.h"
#include "graphics/objectcolour/GOShadingVertexBase.h"

#include <cstdint>
#include <memory>
#include <utility>

class GBitReader;

// The layout of the records of each mesh type: whether a record starts with a flag, and how
// many points and colours a record of a flag holds.
struct GOShading4VertexTraits {
    static constexpr int32_t kShadingType = 4;
    static constexpr bool kHasFlag = true;
    static int32_t PointCount(uint32_t) { return 1; }
    static int32_t ColorCount(uint32_t) { return 1; }
};

struct GOShading5VertexTraits {
    static constexpr int32_t kShadingType = 5;
    static constexpr bool kHasFlag = false;
    static int32_t PointCount(uint32_t) { return 1; }
    static int32_t ColorCount(uint32_t) { return 1; }
};

// Colours of a patch: 4 for flag 0, 2 for flags 1 to 3, none for any other flag.
int32_t PatchColorCount(uint32_t flag);
// Points of a Coons patch: 12, 8, none; of a tensor-product patch: 16, 12, none.
int32_t CoonsPatchPointCount(uint32_t flag);
int32_t TensorPatchPointCount(uint32_t flag);

struct GOShading6VertexTraits {
    static constexpr int32_t kShadingType = 6;
    static constexpr bool kHasFlag = true;
    static int32_t PointCount(uint32_t flag) { return CoonsPatchPointCount(flag); }
    static int32_t ColorCount(uint32_t flag) { return PatchColorCount(flag); }
};

struct GOShading7VertexTraits {
    static constexpr int32_t kShadingType = 7;
    static constexpr bool kHasFlag = true;
    static int32_t PointCount(uint32_t flag) { return TensorPatchPointCount(flag); }
    static int32_t ColorCount(uint32_t flag) { return PatchColorCount(flag); }
};

// The field widths and colour ranges every record of one mesh stream shares.
struct GOShadingVertexLayout {
    int32_t mBitsPerFlag = 0;
    int32_t mBitsPerCoordinate = 0;
    int32_t mBitsPerComponent = 0;
    int32_t mComponentCount = 0;
    // (min, max) per colour component.
    GTable<double> mComponentRanges;
    // Borrowed; the shading keeps it alive.
    GOColorSpaceResource* mColorSpace = nullptr;
};

template <typename Traits>
class GOShadingVertex : public GOShadingVertexBase {
public:
    // The next record of the reader, or null when the data ends inside it (or before it); the
    // reader then stands at the next byte.
    static std::unique_ptr<GOShadingVertex> Read(GBitReader& reader,
                                                 const GOShadingVertexLayout& layout);

    void GetColors(std::vector<std::unique_ptr<GOColorSpec>>& out) const override;
    void GetDecodedColors(GTable<GTable<double>>& out) const override;
    void SetColors(const GTable<GTable<double>>& colors, GOColorSpaceResource& target) override;
    void Write(GBitWriter& writer) const override;

    uint32_t GetFlag() const { return mFlag; }
    const GTable<std::pair<uint32_t, uint32_t>>& GetPoints() const { return mPoints; }
    const GTable<GTable<uint32_t>>& GetRawColors() const { return mColors; }

private:
    GOShadingVertex() = default;

    uint32_t mFlag = 0;
    int32_t mBitsPerFlag = 0;
    GTable<std::pair<uint32_t, uint32_t>> mPoints;
    int32_t mBitsPerComponent = 0;
    GOShadingDecodeMap mDecoder;
    GTable<GTable<uint32_t>> mColors;
    int32_t mBitsPerCoordinate = 0;
    GOColorSpaceResource* mColorSpace = nullptr;
};

extern template class GOShadingVertex<GOShading4VertexTraits>;
extern template class GOShadingVertex<GOShading5VertexTraits>;
extern template class GOShadingVertex<GOShading6VertexTraits>;
extern template class GOShadingVertex<GOShading7VertexTraits>;
