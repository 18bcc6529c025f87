/*
 * Opens the data stream of a mesh shading and gathers what its records need before the first one
 * is read. The constructor checks the field widths, splits Decode into the x range, the y range
 * and the component ranges, and then opens the data that ReadVertex takes its bits from.
 */
#include "graphics/objectcolour/GOShadingMeshReader.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace {

// The widths come from the document, so they are checked here, before a bit read or a decode scale
// depends on them.
int32_t ReadRecordFieldWidth(const GADict& dict, const char* key) {
    const int32_t bits = dict.GetNumber(GName(key)).GetInt();
    if (bits < 1 || bits > 32)
        throw GAExWrongObjectType();
    return bits;
}

} // namespace

GOShadingMeshReader::GOShadingMeshReader(GOShadingImp& shading, bool withFlag) {
    const GAObject& object = shading.GetPDFObject();
    if (object.GetType() != GAObjectImp::kStream)
        throw GAExWrongObjectType();
    const GAStream stream(object);
    const GADict dict = stream.GetDict();
    GOColorSpaceResource* space = shading.GetColorSpace();
    if (!space)
        throw GAExWrongObjectType();
    mLayout.mColorSpace = space;
    if (withFlag)
        mLayout.mBitsPerFlag = ReadRecordFieldWidth(dict, "BitsPerFlag");
    mLayout.mBitsPerComponent = ReadRecordFieldWidth(dict, "BitsPerComponent");
    mLayout.mBitsPerCoordinate = ReadRecordFieldWidth(dict, "BitsPerCoordinate");
    GTable<double> decode;
    GOFunction::ReadNumbers(dict.GetArray(GName("Decode")), decode);
    mLayout.mComponentCount = GOShadingImp::GetComponentCountOf(*space);
    const int32_t n = mLayout.mComponentCount;
    // Decode holds the x and y pairs first, then one pair per component: three components need 4 +
    // 2 * 3 = 10 numbers. The 64-bit sum cannot overflow for a large n.
    mCompleteDecode = n > 0 && decode.GetCount() >= 4 + 2 * int64_t(n);
    if (!mCompleteDecode)
        return;
    for (int32_t i = 0; i < 2 * n; ++i)
        mLayout.mComponentRanges.Append(decode[4 + i]);
    mXRange.Append(decode[0]);
    mXRange.Append(decode[1]);
    mYRange.Append(decode[2]);
    mYRange.Append(decode[3]);
    mData.reset(stream.OpenData(true));
    if (!mData)
        throw GAExWrongObjectType();
    mBits = std::make_unique<GBitReader>(*mData);
}

GOShadingMeshReader::~GOShadingMeshReader() {
    // The bit reader works on the data stream, so it has to go first.
    mBits.reset();
    mData.reset();
}
