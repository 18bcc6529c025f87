// Builds a tree of PDF functions from the input bytes (sampled, exponential, stitching and
// calculator functions, stitching functions nesting others or naming themselves) as the
// function of an axial or radial shading, builds the shading's colour ramp, refines it with
// stops and writes it back as a stitching function, which is read again. With bit 2 of the
// first byte the shading is over an Indexed space (palette from the input) and is de-indexed
// too: the copy is over the palette's base space and has a ramp of its own. Hostile bytes may
// only end in a ramp, a de-indexed copy, the null object or a handled exception.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/objectcolour/GOShadingColorRamp.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Build stops offering Stitching at this depth, so stitching functions sit at depths 0 to 3. With
// at most four pieces each, that bounds a tree at 4 * 4 * 4 * 4 = 256 leaves.
constexpr int32_t kMaxBuildDepth = 4;
// The programs do not all leave the same number of results: for one input "{ dup dup }" leaves
// three values and "{ sqrt }" one. Calculator picks without regard to its output count, so a
// program may disagree with the Range beside it.
const char* const kPrograms[] = {
    "{ }",         "{ dup mul }", "{ 1 exch sub }",       "{ 0.5 gt { 1 } { 0 } ifelse }",
    "{ dup dup }", "{ sqrt }",    "{ 3 mul 1 exch sub }", "{ pop 0.25 }"};

// All the building methods draw from one cursor, so the order of the calls to Next is the input
// format: adding, dropping or moving a read changes what every later byte means for a saved input.
class FunctionBuilder {
public:
    FunctionBuilder(const GADoc& doc, const uint8_t* data, size_t size)
        : mDoc(doc), mData(data), mSize(size) {}

    // Past the end this yields zeros without end, and a zero makes Build choose Exponential, so a
    // tree whose input runs out closes quickly.
    uint8_t Next() { return mPos < mSize ? mData[mPos++] : 0; }
    // Maps a byte to steps of 1/32 from -2 to 5.96875: 64 gives 0 and 96 gives 1. Values therefore
    // fall on both sides of the usual 0 to 1 interval.
    double Real() { return (int(Next()) - 64) / 32.0; }
    GANumber Number(double v) const { return GANumber(mDoc, v, GAObjectImp::kCreateDirect); }
    GAArray Numbers(const GTable<double>& values) const {
        const GAArray array(mDoc, GAObjectImp::kCreateDirect);
        // An empty table gives an empty array, which is what Bounds needs in a stitching function
        // of one piece.
        for (int32_t i = 0; i < values.GetCount(); ++i)
            array.Append(Number(values[i]));
        return array;
    }
    // [/Indexed base hival palette] with the palette from the input, possibly short.
    GAArray Palette(const char* base, int32_t components, int32_t hival) {
        const GAArray array(mDoc, GAObjectImp::kCreateDirect);
        array.Append(GAName(mDoc, GBuffer("Indexed"), GAObjectImp::kCreateDirect));
        array.Append(GAName(mDoc, GBuffer(base), GAObjectImp::kCreateDirect));
        array.Append(Number(hival));
        GBuffer palette;
        // A full palette has hival + 1 entries of one byte per component; it is cut by one byte
        // when the next input byte divides by 3. For hival 7 over DeviceRGB that is 24 or 23
        // bytes, and for hival 0 over DeviceGray 1 or 0.
        const int32_t length = (hival + 1) * components - (Next() % 3 == 0 ? 1 : 0);
        for (int32_t i = 0; i < length; ++i)
            palette.AppendByte(Next());
        array.Append(GAString(mDoc, palette, GAObjectImp::kCreateDirect));
        return array;
    }
    GAArray Pair(double a, double b) const {
        GTable<double> pair;
        pair.Append(a);
        pair.Append(b);
        return Numbers(pair);
    }

    // The output count is handed down unchanged, so the pieces of a stitching function are built
    // for as many outputs as the function itself.
    GAObject Build(int32_t outputs, int32_t depth) {
        const uint8_t choice = Next();
        // At the depth limit only the two kinds that nest nothing and carry no sample table
        // remain. A byte of 7 means Stitching above the limit (7 % 4 = 3) but Calculator at it (7
        // % 2 = 1).
        switch (depth >= kMaxBuildDepth ? choice % 2 : choice % 4) {
        case 0:
            return Exponential(outputs);
        case 1:
            return Calculator(outputs);
        case 2:
            return Sampled(outputs);
        default:
            return Stitching(outputs, depth);
        }
    }

private:
    GAObject Exponential(int32_t outputs) {
        const GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        dict.Put(GName("FunctionType"), Number(2));
        // Both ends come from the input, so the interval may be reversed or a single point.
        dict.Put(GName("Domain"), Pair(Real(), Real()));
        GTable<double> c0;
        GTable<double> c1;
        // C0 and C1 are both read before the flag that decides on C0, so the same number of bytes
        // is used whether or not C0 is written.
        for (int32_t i = 0; i < outputs; ++i) {
            c0.Append(Next() / 255.0);
            c1.Append(Next() / 255.0);
        }
        // Without C0 the PDF default is the single value 0, which for three outputs no longer
        // matches the length of C1.
        if (Next() & 1)
            dict.Put(GName("C0"), Numbers(c0));
        dict.Put(GName("C1"), Numbers(c1));
        // N runs from 0 to about 7.97 and is often fractional, which together with a Domain
        // reaching below 0 is a combination PDF does not permit.
        dict.Put(GName("N"), Number(Next() / 32.0));
        return dict;
    }
    GAObject Calculator(int32_t outputs) {
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("FunctionType"), Number(4));
        dict.Put(GName("Domain"), Pair(0, 1));
        // Calculator and sampled functions must have a Range, and its number of pairs is what
        // states the number of outputs.
        GTable<double> range;
        for (int32_t i = 0; i < outputs; ++i) {
            range.Append(0);
            range.Append(1);
        }
        dict.Put(GName("Range"), Numbers(range));
        const char* program = kPrograms[Next() % (sizeof(kPrograms) / sizeof(kPrograms[0]))];
        return GAStream(mDoc, dict, GBuffer(program), false, GTable<GAFilter>());
    }
    GAObject Sampled(int32_t outputs) {
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("FunctionType"), Number(0));
        dict.Put(GName("Domain"), Pair(Real(), Real()));
        GTable<double> range;
        for (int32_t i = 0; i < outputs; ++i) {
            range.Append(0);
            range.Append(1);
        }
        dict.Put(GName("Range"), Numbers(range));
        // From 0 to 39 samples, so an empty table and a single sample are both reachable.
        const int32_t size = Next() % 40;
        GTable<double> sizes;
        sizes.Append(size);
        dict.Put(GName("Size"), Numbers(sizes));
        dict.Put(GName("BitsPerSample"), Number(8));
        GBuffer samples;
        // With one input and 8 bits per sample the table takes exactly size * outputs bytes: 10
        // samples of 3 outputs need 30. Once the input is used up the rest of the table is zeros.
        for (int32_t i = 0; i < size * outputs; ++i)
            samples.AppendByte(Next());
        return GAStream(mDoc, dict, samples, false, GTable<GAFilter>());
    }
    GAObject Stitching(int32_t outputs, int32_t depth) {
        // The dictionary is an indirect object because a piece may refer back to it; a direct
        // object has no number by which it could be named inside itself.
        const GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        dict.Put(GName("FunctionType"), Number(3));
        dict.Put(GName("Domain"), Pair(0, 1));
        const int32_t count = 1 + Next() % 4;
        const GAArray functions(mDoc, GAObjectImp::kCreateDirect);
        GTable<double> bounds;
        GTable<double> encode;
        double bound = 0.0;
        for (int32_t i = 0; i < count; ++i) {
            // A piece may name the stitching function itself.
            if (Next() % 8 == 0)
                functions.Append(dict);
            else
                functions.Append(Build(outputs, depth + 1));
            // A stitching function of count pieces has count - 1 bounds, so the last piece adds
            // none.
            if (i + 1 < count) {
                // Each step is at most 1 / count, which keeps the bounds in order and below the
                // Domain's end of 1: four pieces with bytes of 255 give 0.25, 0.5 and 0.75. A zero
                // byte repeats the previous bound and leaves a piece of no width.
                bound += Next() / 255.0 / count;
                bounds.Append(bound);
            }
            // Every piece needs its own Encode pair. The pair may run backwards or reach outside
            // the Domain of the piece.
            encode.Append(Real());
            encode.Append(Real());
        }
        dict.Put(GName("Functions"), functions);
        dict.Put(GName("Bounds"), Numbers(bounds));
        dict.Put(GName("Encode"), Numbers(encode));
        return dict;
    }

    GADoc mDoc;
    // The bytes are not copied, so the caller's buffer must outlive the builder.
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

} // namespace

// The model, and the colour engine with the XYZ profile that de-indexing refines in (from the
// source tree's resources; without it de-indexing ends in a handled exception).
bool StartRampServices() {
    if (!GOLibraryStartup())
        return false;
    // The cache must exist before the profile is asked for below, and the colour manipulation must
    // be set before it can be given that profile.
    GCICCProfileCache::CreateInstance();
    GOICC2GCICCSpaceMap::Startup();
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    GPathName xyz;
    xyz.SetNativePath(GString::FromStdString(
        QZV_SOURCE_DIR "/Resources/ICC/Ostrivo XYZ Profile.icc", GUtf8EncodingGet()));
    try {
        GCColorManipulation::Instance()->SetXYZProfile(
            GCICCProfileCache::Instance()->GetProfile(xyz));
    } catch (const GException&) {
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The services start once per process; if that fails, the result is kept and every input is
    // turned away.
    static const bool started = StartRampServices();
    // Bytes 0 and 1 are read directly below, and size - 2 would wrap round for a shorter input.
    if (!started || size > 4096 || size < 2)
        return 0;
    GODocument document(true);
    const GADoc doc = document.GetPDFDoc();
    FunctionBuilder builder(doc, data + 2, size - 2);
    try {
        const bool rgb = data[0] & 1;
        const bool indexed = data[0] & 4;
        const GADict shading(doc, GAObjectImp::kCreateIndirect);
        // Bit 1 chooses between axial (2) and radial (3): a first byte of 2 gives 2 + 1 = 3.
        shading.Put(GName("ShadingType"), builder.Number(2 + (data[0] >> 1) % 2));
        if (indexed)
            shading.Put(GName("ColorSpace"), builder.Palette(rgb ? "DeviceRGB" : "DeviceGray",
                                                             rgb ? 3 : 1, data[1] % 8));
        else
            shading.Put(GName("ColorSpace"), GAName(doc, GBuffer(rgb ? "DeviceRGB" : "DeviceGray"),
                                                    GAObjectImp::kCreateDirect));
        shading.Put(GName("Coords"), builder.Pair(0, 100));
        // An odd second byte moves the start of the Domain to between about -0.496 and 0.5, always
        // below its end at 1; otherwise the PDF default of 0 to 1 holds. The same byte also sets
        // hival for an Indexed space.
        if (data[1] & 1)
            shading.Put(GName("Domain"), builder.Pair(data[1] / 255.0 - 0.5, 1.0));
        // An Indexed colour has one component, the index, even when its base is DeviceRGB, so only
        // plain DeviceRGB asks for three outputs.
        shading.Put(GName("Function"), builder.Build(rgb && !indexed ? 3 : 1, 0));
        auto* resource = dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(shading));
        if (!resource)
            return 0;
        GOShadingColorRamp ramp(*resource);
        if (ramp.GetSampleCount() > 0) {
            // The count is read again on each pass, so the limit of 8 ends the loop even if the
            // added stops make the ramp longer. The test on i + 1 keeps to samples that have a
            // successor.
            for (int32_t i = 0; i + 1 < ramp.GetSampleCount() && i < 8; ++i)
                ramp.AddStop(ramp.MidpointPosition(i), GOColorSpec());
            ramp.ColorAt(0.5);
        }
        if (GOFunction* written = ramp.ToFunction(doc)) {
            GTable<double> in;
            in.Append(0.25);
            GTable<double> out;
            written->Evaluate(in, out);
        }
        if (indexed) {
            GAObject copy;
            DeIndexShading(copy, *resource);
            if (!copy.IsNull()) {
                auto* deIndexed = dynamic_cast<GOShadingResource*>(
                    GOObjectFactory::Instance()->GetShadingResource(copy));
                // A copy that cannot be read as a shading ends up as a null space, so it fails the
                // same check as a missing colour space. The abort is not an exception, so the
                // handler below cannot hide it.
                GOColorSpaceResource* space = deIndexed ? deIndexed->GetColorSpace() : nullptr;
                // The copy is over the base space, never over the palette again.
                if (!space || space->GetType() == GOColorSpaceResource::kIndexed)
                    std::abort();
                GOShadingColorRamp copyRamp(*deIndexed);
                copyRamp.ColorAt(0.5);
            }
        }
    } catch (const GException&) {
        // A refused function or shading is a fine answer.
    }
    return 0;
}
