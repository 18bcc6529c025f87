// Reads the input as the stored repeat settings of an adding action, two directions of 25 bytes
// (repeat type, fixed number, distance type and between type as 32-bit integers, the distance as
// a double, the distribute flag) followed by the object box and the region (eight doubles,
// missing bytes read as zero): the settings are declared on a visitor and loaded back, checked,
// and the copies are worked out. Huge fixed numbers, odd repeat types, tiny or no-number
// distances and unbounded regions may only give a status: a placement either makes no copy or
// at most 2^20 of them, one for every pair of a column and a row.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/document/GOVAddContentObject.h"
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"

#include <cstdint>
#include <cstring>

namespace {

using RepeatSupport = GOVAddGraphicElementsAndRepeatSupport;

class RepeatRecordsReader {
public:
    RepeatRecordsReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    template <class T>
    T Next() {
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = mAt < mSize ? mData[mAt++] : 0;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

RepeatSupport::RepeatRecord RepeatRecordsRead(RepeatRecordsReader& in) {
    RepeatSupport::RepeatRecord r;
    r.repeatType = RepeatSupport::RepeatType(in.Next<int32_t>());
    r.fixedNumber = in.Next<int32_t>();
    r.distanceType = RepeatSupport::DistanceType(in.Next<int32_t>());
    r.betweenType = RepeatSupport::DistanceBetweenType(in.Next<int32_t>());
    r.distance = in.Next<double>();
    r.distribute = (in.Next<uint8_t>() & 1) != 0;
    return r;
}

GRectBase<double> RepeatRecordsBox(RepeatRecordsReader& in) {
    const double x0 = in.Next<double>();
    const double y0 = in.Next<double>();
    const double x1 = in.Next<double>();
    const double y1 = in.Next<double>();
    return GRectBase<double>(x0, y0, x1, y1);
}

bool RepeatRecordsSame(const RepeatSupport::RepeatRecord& a, const RepeatSupport::RepeatRecord& b) {
    return a.repeatType == b.repeatType && a.fixedNumber == b.fixedNumber &&
           a.distanceType == b.distanceType && a.betweenType == b.betweenType &&
           std::memcmp(&a.distance, &b.distance, sizeof(double)) == 0 &&
           a.distribute == b.distribute;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RepeatRecordsReader in(data, size);
    const RepeatSupport::RepeatRecord horizontal = RepeatRecordsRead(in);
    const RepeatSupport::RepeatRecord vertical = RepeatRecordsRead(in);
    const GRectBase<double> object = RepeatRecordsBox(in);
    const GRectBase<double> region = RepeatRecordsBox(in);

    // The settings as an action stores them, and back.
    GOVAddContentObject carrier;
    const GBuffer keys[2][5] = {{GBuffer("HMode"), GBuffer("HNumber"), GBuffer("HDistance"),
                                 GBuffer("HDistanceType"), GBuffer("HBetween")},
                                {GBuffer("VMode"), GBuffer("VNumber"), GBuffer("VDistance"),
                                 GBuffer("VDistanceType"), GBuffer("VBetween")}};
    const RepeatSupport::RepeatRecord* records[2] = {&horizontal, &vertical};
    for (int d = 0; d < 2; ++d) {
        RepeatSupport::DeclareRepeatSettings(carrier, keys[d][0], keys[d][1], keys[d][2],
                                             keys[d][3], keys[d][4], *records[d]);
        RepeatSupport::RepeatRecord back;
        RepeatSupport::LoadRepeatSettings(carrier, keys[d][0], keys[d][1], keys[d][2], keys[d][3],
                                          keys[d][4], back);
        Check(RepeatRecordsSame(back, *records[d]));
    }

    GString message;
    RepeatSupport::ValidateRepeat(horizontal, vertical, true, 1, 2, message);
    for (const RepeatSupport::RepeatRecord* record : records) {
        GTable<double> offsets;
        int32_t status = 0;
        RepeatSupport::ComputeRepeatOffsets(object.mX1 - object.mX0, region.mX1 - region.mX0,
                                            *record, offsets, status);
        Check(status >= 0 && status <= 2);
        Check(status == 0 || offsets.GetCount() == 0);
        Check(offsets.GetCount() <= int32_t(RepeatSupport::kMaxCopies));
    }
    GTable<GMatrix> positions;
    int32_t status = 0;
    RepeatSupport::ComputeRepeatPositions(object, region, horizontal, vertical, positions, status);
    Check(status >= 0 && status <= 2);
    Check(status == 0 || positions.GetCount() == 0);
    Check(positions.GetCount() <= int32_t(RepeatSupport::kMaxCopies));
    Check(status != 0 || positions.GetCount() > 0);
    return 0;
}
