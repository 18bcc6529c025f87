/*
 * Turns a shading resource into a Shading and its coverage. CreateShading makes the Shading from
 * the base colour space, then builds the geometry by shading type: from dictionary entries for
 * types 1 to 3, from a bit stream for types 4 to 7. A mesh is first decoded into records, which
 * can be kept for a later paint, and then built for the current matrix and rectangle. Unusable
 * mesh data throws, while a short array in the other types leaves the coverage as it was
 * default-made.
 */
#include "core/streams/GBitReader.h"
#include "core/streams/GInStream.h"
#include "graphics/functions/Exception.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/shading/DictionaryReaders.h"
#include "graphics/shading/FunctionFactory.h"
#include "graphics/shading/PatchMesh.h"
#include "graphics/shading/Shading.h"
#include "graphics/shading/ShadingImpl.h"
#include "graphics/shading/ShadingMeshRecords.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <cmath>
#include <memory>

namespace GraphicsTools {

using Private::RasterPoint;

namespace {

// The most points a mesh stream may deliver: far above real meshes, it bounds the memory of the
// triangles made from them.
constexpr size_t kMaxMeshPoints = size_t(1) << 20;

// Accepts one function or an array of them. present tells only whether the key exists: an entry
// for which the factory gives no function is left out, so present can be true while out stays
// empty.
void ReadFunctionEntry(const GADict& dict, std::vector<std::shared_ptr<Function>>& out,
                       const char* key, PDFTools::FunctionFactory& factory, bool& present) {
    present = dict.HasKey(GName(key));
    if (!present)
        return;
    const GAObject value = dict.Get(GName(key));
    std::vector<GAObject> objects;
    if (value.GetType() == GAObjectImp::kArray) {
        const GAArray array(value);
        for (int32_t i = 0; i < array.GetCount(); ++i)
            objects.push_back(array.Get(i));
    } else {
        objects.push_back(value);
    }
    for (const GAObject& object : objects) {
        std::shared_ptr<Function> function =
            factory.GetFunction(GOObjectFactory::Instance()->GetFunction(object));
        if (function)
            out.push_back(std::move(function));
    }
}

// Mesh shadings are streams and carry their entries in the stream's dictionary; the other types
// are plain dictionaries.
GADict ShadingDictionary(const GAObject& object) {
    if (object.GetType() == GAObjectImp::kStream)
        return GAStream(object).GetDict();
    return GADict(object);
}

// The stream's Decode array, reordered: the corners of the coordinate box, then one (low, high)
// pair per colour component, or a pair for the palette index when the space is indexed.
struct MeshDecode {
    double coords[4] = {0, 0, 0, 0}; // xmin, ymin, xmax, ymax
    std::vector<std::pair<float, float>> ranges;
};

// The largest number a field of this many bits holds, 255 for 8 bits. Dividing by it maps a field
// of all ones exactly onto the upper end of its Decode range. A width of 0 would give a divisor of
// 0; ReadMeshRecords rejects it beforehand.
double MeshFieldTop(int32_t bits) {
    return bits >= 32 ? 4294967295.0 : double((1ull << bits) - 1);
}

// Reads fields in stream order, so the caller must ask for flag, points and components in the
// order the record holds them. The MeshDecode is held by reference and must outlive the reader.
class MeshRecordReader {
public:
    MeshRecordReader(GInStream& stream, const MeshDecode& decode, int32_t bitsPerCoordinate,
                     int32_t bitsPerComponent)
        : mReader(stream), mDecode(decode), mBitsPerCoordinate(bitsPerCoordinate),
          mBitsPerComponent(bitsPerComponent), mCoordinateTop(MeshFieldTop(bitsPerCoordinate)),
          mComponentTop(MeshFieldTop(bitsPerComponent)) {}

    bool Flag(int32_t bits, uint32_t& flag) { return mReader.ReadBits(bits, flag); }
    // Both coordinates are read before p is touched, so a failed read leaves it unchanged. With 8
    // bits and x from 0 to 100, a raw 51 gives 100 * 51 / 255 = 20.
    bool Point(RasterPoint& p) {
        uint32_t x = 0, y = 0;
        if (!mReader.ReadBits(mBitsPerCoordinate, x) || !mReader.ReadBits(mBitsPerCoordinate, y))
            return false;
        const double* c = mDecode.coords;
        p.x = c[0] + (c[2] - c[0]) * double(x) / mCoordinateTop;
        p.y = c[1] + (c[3] - c[1]) * double(y) / mCoordinateTop;
        return true;
    }
    // The index is not checked here: i must be below the number of Decode pairs, which readColours
    // keeps to.
    bool Component(size_t i, float& value) {
        uint32_t raw = 0;
        if (!mReader.ReadBits(mBitsPerComponent, raw))
            return false;
        const std::pair<float, float>& range = mDecode.ranges[i];
        value = range.first + (range.second - range.first) * float(double(raw) / mComponentTop);
        return true;
    }
    void NextRecord() { mReader.Reset(); }

private:
    GBitReader mReader;
    const MeshDecode& mDecode;
    int32_t mBitsPerCoordinate;
    int32_t mBitsPerComponent;
    double mCoordinateTop;
    double mComponentTop;
};

// The palette colours of a value, truncated (triangle meshes) or rounded (patch meshes).
void AddPaletteColour(GOIndexedSpace& palette, float value, bool round, std::vector<float>& out) {
    // Adding half before the cast truncates makes it round to nearest: 2.6 becomes 3.1 and picks
    // entry 3, while without rounding it picks entry 2.
    if (round)
        value = value > 0 ? value + 0.5f : value - 0.5f;
    const int32_t hival = palette.GetHival();
    int32_t index = 0;
    // NaN, negative and too large values are clamped before the cast, because converting a float
    // that does not fit an int32_t is undefined.
    if (std::isnan(value) || value < 0)
        index = 0;
    else if (value > float(hival))
        index = hival;
    else
        index = int32_t(value);
    const GTable<double>& components = palette.LookupColor(index).GetComponentTable();
    for (int32_t i = 0; i < components.GetCount(); ++i)
        out.push_back(float(components[i]));
}

// Gives 0 when there is no space, no base space, or a base that is not a uniform colour space.
int32_t BaseComponentCount(GOColorSpaceResource* space) {
    GOColorSpaceResource* base = space ? space->GetBaseSpace() : nullptr;
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(base);
    return uniform ? uniform->GetComponentCount() : 0;
}

// The records of a mesh stream, its palette's colours looked up.
void ReadMeshRecords(GOShadingResource& resource, int32_t type, ShadingMeshRecords::Records& out) {
    const GAStream stream(resource.GetPDFObject());
    const GADict dict = stream.GetDict();
    GOColorSpaceResource* space = resource.GetColorSpace();
    GOIndexedSpace* palette = nullptr;
    if (space && space->GetType() == GOColorSpaceResource::kIndexed)
        palette = dynamic_cast<GOIndexedSpace*>(space);

    int32_t bitsPerCoordinate = 0, bitsPerComponent = 0, third = 0;
    PDFTools::GetOptionalInt(dict, bitsPerCoordinate, "BitsPerCoordinate");
    PDFTools::GetOptionalInt(dict, bitsPerComponent, "BitsPerComponent");
    // One variable serves two entries: the row length of a lattice mesh, which has no flags, or
    // the flag width of the other mesh types.
    PDFTools::GetOptionalInt(dict, third, type == 5 ? "VerticesPerRow" : "BitsPerFlag");
    auto oneOf = [](int32_t v, std::initializer_list<int32_t> values) {
        for (int32_t x : values) {
            if (v == x)
                return true;
        }
        return false;
    };
    // The zeros set above are in none of the lists, so an entry that leaves its variable unset is
    // rejected too. A lattice needs two vertices per row to form a cell.
    bool valid = oneOf(bitsPerCoordinate, {1, 2, 4, 8, 12, 16, 24, 32}) &&
                 oneOf(bitsPerComponent, {1, 2, 4, 8, 12, 16}) &&
                 (type == 5 ? third >= 2 : oneOf(third, {2, 4, 8})) && dict.HasKey(GName("Decode"));
    if (!valid)
        throw Exception(kInvalidMeshShading);
    const std::vector<double> d = PDFTools::ReadNumberList(dict.GetArray(GName("Decode")));
    if (d.size() < 4)
        throw Exception(kInvalidMeshShading);
    MeshDecode decode;
    // Decode lists xmin, xmax, ymin, ymax, while coords holds the two corners. [0 100 0 50 0 1]
    // gives the corners (0, 0) and (100, 50) and one component range from 0 to 1.
    decode.coords[0] = d[0];
    decode.coords[2] = d[1];
    decode.coords[1] = d[2];
    decode.coords[3] = d[3];
    // A last number without a partner is ignored.
    for (size_t i = 4; i + 1 < d.size(); i += 2)
        decode.ranges.emplace_back(float(d[i]), float(d[i + 1]));
    // The number of components stored per colour comes from Decode, not from the colour space. A
    // palette index is decoded with the first pair, so an indexed space needs at least one.
    const size_t n = decode.ranges.size();
    if (palette && n == 0)
        throw Exception(kInvalidMeshShading);

    const std::unique_ptr<GInStream> in(stream.OpenData(true));
    if (!in)
        throw Exception(kInvalidMeshShading);
    MeshRecordReader reader(*in, decode, bitsPerCoordinate, bitsPerComponent);
    std::vector<RasterPoint> points;
    std::vector<float> colours;
    std::vector<uint8_t> flags;
    std::vector<float> record;
    const int32_t flagBits = type == 5 ? 0 : third;
    // Appends count colours to record, each a single index for a palette or n components
    // otherwise. They reach colours only once the whole record has been read, so points and
    // colours stay in step.
    auto readColours = [&](size_t count) {
        for (size_t c = 0; c < count; ++c) {
            for (size_t i = 0; i < (palette ? 1 : n); ++i) {
                float value = 0;
                if (!reader.Component(i, value))
                    return false;
                record.push_back(value);
            }
        }
        return true;
    };
    if (type == 4 || type == 5) {
        for (;;) {
            // Tested before each vertex, so a mesh that reaches the limit throws instead of being
            // cut short.
            if (points.size() >= kMaxMeshPoints)
                throw Exception(kInvalidMeshShading);
            uint32_t flag = 0;
            RasterPoint p{0, 0};
            record.clear();
            // Running out of data is the normal end of the mesh: a record that is only partly
            // there is dropped without an error.
            if ((flagBits > 0 && !reader.Flag(flagBits, flag)) || !reader.Point(p) ||
                !readColours(1))
                break;
            reader.NextRecord();
            // Extreme Decode limits can overflow the scaling in Point, and such a vertex fails the
            // whole mesh.
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                throw Exception(kInvalidMeshShading);
            if (type == 4)
                flags.push_back(uint8_t(flag & 0xff));
            points.push_back(p);
            colours.insert(colours.end(), record.begin(), record.end());
        }
    } else {
        const size_t perPatch = type == 6 ? 12 : 16;
        for (;;) {
            if (points.size() >= kMaxMeshPoints)
                throw Exception(kInvalidMeshShading);
            uint32_t flag = 0;
            if (!reader.Flag(flagBits, flag))
                break;
            // A patch with a non-zero flag shares an edge with the one before, so its record omits
            // four points and two colours. Type 6 then reads 8 points instead of 12, type 7 reads
            // 12 instead of 16, and both read 2 colours instead of 4.
            const size_t count = flag == 0 ? perPatch : perPatch - 4;
            std::vector<RasterPoint> patch(count);
            bool complete = true;
            // After the first failed read the && skips the remaining ones, and the partly filled
            // patch is discarded below.
            for (RasterPoint& p : patch)
                complete = complete && reader.Point(p);
            record.clear();
            complete = complete && readColours(flag == 0 ? 4 : 2);
            if (!complete)
                break;
            reader.NextRecord();
            // Flags are at most 8 bits wide, so the mask loses nothing.
            flags.push_back(uint8_t(flag & 0xff));
            points.insert(points.end(), patch.begin(), patch.end());
            colours.insert(colours.end(), record.begin(), record.end());
        }
    }
    int32_t components = int32_t(n);
    if (palette) {
        std::vector<float> expanded;
        // Each index is replaced by its palette entry's components. Patch meshes (types 6 and 7)
        // round the index, triangle meshes truncate it.
        for (float value : colours)
            AddPaletteColour(*palette, value, type >= 6, expanded);
        colours = std::move(expanded);
        components = BaseComponentCount(palette);
        // The Decode range described the index, not the colours looked up with it, so the records
        // carry a range of 0 to 1 for each base component instead.
        out.unitRanges = true;
        out.ranges.assign(size_t(std::max(components, 0)), {0.0f, 1.0f});
    }
    out.points = std::move(points);
    out.colours = std::move(colours);
    out.flags = std::move(flags);
    out.components = components;
    out.third = third;
}

// The mesh of the records, built for the shading's matrix and rectangle.
void BuildMeshOfRecords(ShadingImpl& impl, int32_t type, ShadingMeshRecords::Records records,
                        Ress& coverage, size_t& pointsRead) {
    if (records.unitRanges)
        impl.SetUnitComponentRanges(std::move(records.ranges));
    // Counted before the points are moved away, and before building, so that the caller has the
    // number even when the build throws.
    pointsRead = records.points.size();
    switch (type) {
    case 4:
        coverage = impl.BuildFreeFormMesh(std::move(records.points), std::move(records.colours),
                                          records.flags);
        break;
    case 5:
        coverage = impl.BuildLatticeMesh(std::move(records.points), std::move(records.colours),
                                         records.third);
        break;
    default:
        coverage = impl.BuildPatchMesh(std::move(records.points), std::move(records.colours),
                                       records.components, records.flags, type == 6 ? 12 : 16);
        break;
    }
}

// Reads the mesh, or takes its records kept from a paint before, and builds it. A reading that
// fails with the shading code's error is kept as that error.
void ReadMeshShading(ShadingImpl& impl, GOShadingResource& resource, int32_t type, Ress& coverage,
                     size_t& pointsRead, ShadingMeshRecords* kept) {
    if (kept) {
        // Kept records spare a second reading of the stream. A kept failure is thrown again with
        // its message; otherwise the build gets a copy, so the kept records stay whole for the
        // next paint.
        if (const ShadingMeshRecords::Records* found = kept->Find(&resource)) {
            if (!found->failure.empty())
                throw Exception(found->failure);
            BuildMeshOfRecords(impl, type, *found, coverage, pointsRead);
            return;
        }
    }
    ShadingMeshRecords::Records records;
    // Only reading is inside the try. An error from building is not kept, since the build also
    // depends on this paint's matrix, rectangle and point limit.
    try {
        ReadMeshRecords(resource, type, records);
    } catch (const Exception& e) {
        if (kept) {
            ShadingMeshRecords::Records failed;
            failed.failure = e.Message();
            // An empty failure text marks records that were read successfully, so an error without
            // a message must not be kept.
            if (!failed.failure.empty())
                kept->Keep(&resource, failed);
        }
        throw;
    }
    // Must come before the build, which moves the records' contents away.
    if (kept)
        kept->Keep(&resource, records);
    BuildMeshOfRecords(impl, type, std::move(records), coverage, pointsRead);
}

// Reads "Domain" as (t0, t1) and "Extend" as two booleans; false when an array is short.
bool ReadParameterRange(const GADict& dict, double& t0, double& t1, bool& e0, bool& e1) {
    // An absent array leaves the caller's values alone, so they serve as the defaults.
    GAArray array;
    if (PDFTools::GetOptionalArray(dict, "Domain", array)) {
        if (array.GetCount() < 2)
            return false;
        t0 = array.GetNumber(0).GetReal();
        t1 = array.GetNumber(1).GetReal();
    }
    if (PDFTools::GetOptionalArray(dict, "Extend", array)) {
        if (array.GetCount() < 2)
            return false;
        e0 = array.GetBool(0).GetValue();
        e1 = array.GetBool(1).GetValue();
    }
    return true;
}

} // namespace

// The result always has a shading, but its coverage is built only when the geometry could be read.
// meshRecords and budget may be null and matter only to types 4 to 7. The budget's limit is an
// input; its read count is filled in on return, and also when a mesh throws.
ShadingAndCoverage CreateShading(GOShadingResource& resource, PDFTools::FunctionFactory& factory,
                                 const double matrix[6], const PixelRect& rect, int32_t cellSize,
                                 float tolerance, ShadingMeshRecords* meshRecords,
                                 MeshPointBudget* budget) {
    GOColorSpaceResource* space = resource.GetColorSpace();
    GOColorSpaceResource* base = space ? space->GetBaseSpace() : nullptr;
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(base);
    int32_t n = 0;
    std::vector<std::pair<float, float>> ranges;
    // Without a uniform base space the shading is made with no components and no ranges.
    if (uniform) {
        n = uniform->GetComponentCount();
        GTable<double> pairs;
        uniform->GetComponentRanges(pairs);
        for (int32_t i = 0; i + 1 < pairs.GetCount(); i += 2)
            ranges.emplace_back(float(pairs[i]), float(pairs[i + 1]));
    }
    const int32_t type = resource.GetShadingType();
    ShadingAndCoverage result;
    result.shading =
        std::make_shared<Shading>(n, std::move(ranges), matrix, rect, cellSize, tolerance);
    ShadingImpl& impl = result.shading->Impl();
    const GAObject& object = resource.GetPDFObject();
    if (type == 1) {
        const GADict dict(object);
        double domainMatrix[6] = {1, 0, 0, 1, 0, 0};
        double domainRect[4] = {0, 0, 1, 1};
        GAArray array;
        // The lengths are checked first because the matrix needs six numbers and the rectangle
        // four. An absent array is fine and keeps the identity or the unit square set above; a
        // short one ends with no coverage.
        const bool shortMatrix =
            PDFTools::GetOptionalArray(dict, "Matrix", array) && array.GetCount() < 6;
        const bool shortDomain =
            PDFTools::GetOptionalArray(dict, "Domain", array) && array.GetCount() < 4;
        std::vector<std::shared_ptr<Function>> functions;
        bool present = false;
        ReadFunctionEntry(dict, functions, "Function", factory, present);
        if (shortMatrix || shortDomain)
            return result;
        PDFTools::GetOptionalMatrix(dict, domainMatrix);
        PDFTools::GetOptionalDomainRect(dict, domainRect, "Domain");
        // This type hands its functions to the build itself, so it returns before the common
        // SetFunctions step at the end.
        result.coverage = impl.BuildFunctionBased(domainMatrix, domainRect, std::move(functions));
        return result;
    }
    if (type == 2 || type == 3) {
        const GADict dict(object);
        const size_t needed = type == 2 ? 4 : 6;
        std::vector<double> coords;
        GAArray array;
        if (PDFTools::GetOptionalArray(dict, "Coords", array))
            coords = PDFTools::ReadNumberList(array);
        double t0 = 0, t1 = 1;
        bool e0 = false, e1 = false;
        const bool rangeRead = ReadParameterRange(dict, t0, t1, e0, e1);
        if (rangeRead && coords.size() >= needed) {
            // Axial coordinates are two points; radial ones are x, y and radius for each circle.
            // [10 20 5 30 40 15] gives centres (10, 20) and (30, 40) with radii 5 and 15.
            if (type == 2)
                result.coverage =
                    impl.BuildAxial({coords[0], coords[1]}, {coords[2], coords[3]}, t0, t1, e0, e1);
            else
                result.coverage = impl.BuildRadial({coords[0], coords[1]}, {coords[3], coords[4]},
                                                   coords[2], coords[5], t0, t1, e0, e1);
        }
    } else if (type >= 4 && type <= 7) {
        // Set before the mesh is read and built, so that the limit is in place for the build.
        if (budget)
            impl.SetMeshPointLimit(budget->limit);
        try {
            ReadMeshShading(impl, resource, type, result.coverage, result.meshPoints, meshRecords);
        } catch (...) {
            // The result is lost when the error leaves this function, so the budget is the only
            // way to report the count. It is 0 if reading failed and the number of points read if
            // building did.
            if (budget)
                budget->read = result.meshPoints;
            throw;
        }
        if (budget)
            budget->read = result.meshPoints;
        result.meshPointsBuilt = impl.MeshPointsBuilt();
    }
    std::vector<std::shared_ptr<Function>> functions;
    bool present = false;
    // Reached by every type but 1, even when no coverage was built. An entry that is present but
    // yields no function still sets an empty list, while an absent one leaves the shading's
    // functions untouched.
    ReadFunctionEntry(ShadingDictionary(object), functions, "Function", factory, present);
    if (present)
        impl.SetFunctions(std::move(functions));
    return result;
}

} // namespace GraphicsTools
