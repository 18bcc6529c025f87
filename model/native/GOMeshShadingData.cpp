#include "model/native/GOMeshShadingData.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kMeshDataTooLong = 1117000;

int32_t ReadMeshWidth(const GADict& dict, const char* key) {
    const int32_t bits = dict.GetNumber(GName(key)).GetInt();
    if (bits < 1 || bits > 32)
        throw GAExWrongObjectType();
    return bits;
}

// The largest raw value of a field, by which Decode's range is divided.
double MeshFieldTop(int32_t bits) {
    return bits >= 32 ? 4294967295.0 : std::ldexp(1.0, bits) - 1.0;
}

} // namespace

GOMeshShadingData::GOMeshShadingData() = default;

GOMeshShadingData::~GOMeshShadingData() {
    mData = GBuffer();
    mDecode.RemoveAll();
}

void GOMeshShadingData::Load(GOShadingImp& shading, const char* thirdKey, bool thirdIsWidth) {
    if (mLoaded)
        return;
    const GAObject& object = shading.GetPDFObject();
    if (object.GetType() != GAObjectImp::kStream)
        throw GAExWrongObjectType();
    const GAStream stream(object);
    const GADict dict = stream.GetDict();
    shading.LoadBackground();
    // Everything is read into locals and kept only when the whole load succeeds, so that a
    // failed load leaves nothing behind for the next one to append to.
    const int32_t bitsPerCoordinate = ReadMeshWidth(dict, "BitsPerCoordinate");
    const int32_t bitsPerComponent = ReadMeshWidth(dict, "BitsPerComponent");
    const int32_t third =
        thirdIsWidth ? ReadMeshWidth(dict, thirdKey) : dict.GetNumber(GName(thirdKey)).GetInt();
    GTable<double> decode;
    GOFunction::ReadNumbers(dict.GetArray(GName("Decode")), decode);
    shading.LoadFunctions(dict);
    const int32_t components = shading.GetFunctions().GetCount() > 0
                                   ? 1
                                   : GOShadingImp::GetComponentCountOf(*shading.GetColorSpace());
    if (decode.GetCount() < 4 + 2 * int64_t(components))
        throw GAExWrongObjectType();

    GBuffer data;
    {
        const std::unique_ptr<GInStream> in(stream.OpenData(true));
        if (!in)
            throw GAExWrongObjectType();
        GBuffer piece;
        while (in->Read(piece, kReadPiece) > 0) {
            if (int64_t(data.Length()) + piece.Length() > kMaxDataLength)
                throw GOSimpleException(kMeshDataTooLong);
            data += piece;
        }
    }

    GTable<double> steps;
    steps.Reserve(2 * (2 + components));
    const double coordinateTop = MeshFieldTop(bitsPerCoordinate);
    const double componentTop = MeshFieldTop(bitsPerComponent);
    for (int32_t k = 0; k < 2 + components; ++k) {
        const double low = decode[2 * k];
        const double high = decode[2 * k + 1];
        steps.Append(low);
        steps.Append((high - low) / (k < 2 ? coordinateTop : componentTop));
    }

    mBitsPerCoordinate = bitsPerCoordinate;
    mBitsPerComponent = bitsPerComponent;
    mThird = third;
    mComponents = components;
    mDecode = decode;
    mSteps = steps;
    mData.Swap(data);
    mLoaded = true;
}

int64_t GOMeshShadingData::RecordSize(int32_t flagBits, int32_t points, int32_t colors) const {
    const int64_t bits = int64_t(flagBits) + 2 * int64_t(points) * mBitsPerCoordinate +
                         int64_t(colors) * mComponents * mBitsPerComponent;
    return (bits + 7) / 8;
}

void GOMeshShadingData::GetNaturalBounds(GRectBase<double>& bounds) const {
    bounds = GRectBase<double>(std::min(mDecode[0], mDecode[1]), std::min(mDecode[2], mDecode[3]),
                               std::max(mDecode[0], mDecode[1]), std::max(mDecode[2], mDecode[3]));
}

uint32_t GOMeshShadingData::ReadFlag(GBitReader& reader) const {
    uint32_t flag = 0;
    reader.ReadBits(mThird, flag);
    return flag & 3u;
}

void GOMeshShadingData::ReadPoint(GBitReader& reader, double& x, double& y) const {
    uint32_t raw = 0;
    reader.ReadBits(mBitsPerCoordinate, raw);
    x = mSteps[0] + raw * mSteps[1];
    reader.ReadBits(mBitsPerCoordinate, raw);
    y = mSteps[2] + raw * mSteps[3];
}

void GOMeshShadingData::ReadColor(GBitReader& reader, double* components) const {
    for (int32_t k = 0; k < mComponents; ++k) {
        uint32_t raw = 0;
        reader.ReadBits(mBitsPerComponent, raw);
        components[k] = mSteps[4 + 2 * k] + raw * mSteps[5 + 2 * k];
    }
}
