// Drives contour-engine calls decoded from bytes (NaN, infinities and huge values included)
// through measuring engine -> rough clipper -> curve stripper -> contour buffer. Any input must
// pass without a crash or undefined behaviour. Inputs starting with 'W' are one closed integer
// contour instead: the winding number of points strictly inside the clip box must come out of
// the clipper unchanged.
#include "graphics/geometry/ADTCurveStripper.h"
#include "graphics/geometry/ADTDoubleContourBuffer.h"
#include "graphics/geometry/ADTDoublePointMeasureEngine.h"
#include "graphics/geometry/ADTRoughClipper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    template <class T>
    T Take() {
        T value{};
        if (size - at >= sizeof(T)) {
            std::memcpy(&value, data + at, sizeof(T));
            at += sizeof(T);
        } else {
            at = size;
        }
        return value;
    }
};

ADT::TIntBox BoxFrom(Reader& in) {
    ADT::TIntBox box;
    box.XMin = in.Take<int16_t>();
    box.XMax = box.XMin + in.Take<uint16_t>() % 4096;
    box.YMin = in.Take<int16_t>();
    box.YMax = box.YMin + in.Take<uint16_t>() % 4096;
    return box;
}

void DriveCalls(Reader& in) {
    const ADT::TIntBox box = BoxFrom(in);
    const int32_t capacity = in.Take<uint8_t>() % 6;
    ADT::TDoubleContourBuffer sink;
    ADT::TCurveStripper stripper(&sink);
    ADT::TRoughClipper clipper(&stripper, box, capacity);
    ADT::TDoublePointMeasureEngine measure(&clipper);
    ADT::TVectorContourEngine& engine = measure;
    while (in.More()) {
        switch (in.Take<uint8_t>() % 12) {
        case 0:
            engine.MoveTo(in.Take<double>(), in.Take<double>());
            break;
        case 1:
            engine.LineTo(in.Take<double>(), in.Take<double>());
            break;
        case 2: {
            double v[6];
            for (double& d : v)
                d = in.Take<double>();
            measure.CurveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        }
        case 3:
            engine.SetTangent(in.Take<double>(), in.Take<double>());
            break;
        case 4:
            engine.CloseContour();
            break;
        case 5:
            engine.EndContour();
            break;
        case 6:
            engine.SetContourFlag(in.Take<uint8_t>() & 1);
            break;
        case 7:
            engine.SetSegmentTag(in.Take<int32_t>(), in.Take<uint8_t>() & 1);
            break;
        case 8:
            engine.MoveTo(ADT::TIntPoint{in.Take<int32_t>(), in.Take<int32_t>()});
            break;
        case 9:
            engine.LineTo(ADT::TIntPoint{in.Take<int32_t>(), in.Take<int32_t>()});
            break;
        case 10:
            engine.SetTangent(in.Take<int16_t>(), in.Take<int16_t>());
            break;
        default: {
            ADT::TDoubleBox bounds;
            measure.GetBounds(&bounds);
            break;
        }
        }
    }
    ADT::TDoubleContourBuffer copy;
    sink.Replay(copy);
    if (copy.Records().size() != sink.Records().size())
        std::abort();
}

int Winding(const std::vector<ADT::TIntPoint>& polygon, double px, double py) {
    int winding = 0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const ADT::TIntPoint& a = polygon[i];
        const ADT::TIntPoint& b = polygon[(i + 1) % n];
        if ((a.y <= py) != (b.y <= py)) {
            const double x = a.x + (py - a.y) / double(b.y - a.y) * double(b.x - a.x);
            if (x > px)
                winding += b.y > a.y ? 1 : -1;
        }
    }
    return winding;
}

void CheckWinding(Reader& in) {
    const ADT::TIntBox box = BoxFrom(in);
    std::vector<ADT::TIntPoint> contour;
    while (in.More() && contour.size() < 256) {
        const int32_t x = in.Take<int16_t>();
        const int32_t y = in.Take<int16_t>();
        contour.push_back({x, y});
    }
    if (contour.size() < 3)
        return;
    ADT::TDoubleContourBuffer sink;
    ADT::TCurveStripper stripper(&sink);
    ADT::TRoughClipper clipper(&stripper, box, 4);
    clipper.MoveTo(contour[0]);
    for (size_t i = 1; i < contour.size(); ++i)
        clipper.LineTo(contour[i]);
    clipper.CloseContour();

    std::vector<std::vector<ADT::TIntPoint>> output;
    for (const ADT::TContourRecord& r : sink.Records()) {
        const ADT::TIntPoint p{static_cast<int32_t>(r.x), static_cast<int32_t>(r.y)};
        if (r.kind == ADT::TDoubleContourBuffer::kMoveTo)
            output.push_back({p});
        else if (r.kind == ADT::TDoubleContourBuffer::kLineTo && !output.empty())
            output.back().push_back(p);
        else if (r.kind == ADT::TDoubleContourBuffer::kEndContour)
            std::abort(); // a closed contour never comes out open
    }
    // Sample points strictly inside the box, at offsets no integer edge passes through exactly.
    const double width = box.XMax - box.XMin;
    const double height = box.YMax - box.YMin;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const double px = box.XMin + width * (i + 0.3183098861837907) / 6.0;
            const double py = box.YMin + height * (j + 0.5772156649015329) / 6.0;
            if (!(px > box.XMin && px < box.XMax && py > box.YMin && py < box.YMax))
                continue;
            int clipped = 0;
            for (const auto& polygon : output)
                clipped += Winding(polygon, px, py);
            if (clipped != Winding(contour, px, py))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 1 << 14)
        return 0;
    Reader in{data + 1, size - 1};
    if (data[0] == 'W')
        CheckWinding(in);
    else
        DriveCalls(in);
    return 0;
}
