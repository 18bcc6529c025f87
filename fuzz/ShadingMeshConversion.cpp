// Builds a mesh shading stream (types 4 to 7) from the input bytes (widths, colour space,
// Decode, an optional Function and Background, then the data) in an in-memory document and
// converts it into each device space and a Separation, and de-indexes it. Hostile bytes may
// only end in a shading, the null object or a handled exception; a stream rewritten record by
// record reads back with as many records as the source held.
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "graphics/objectcolour/GOShadingMeshReader.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOShadingImp.h"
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
#include <functional>
#include <memory>

namespace {

// Type, space, three widths, Decode count, function and background flags, then 16 Decode
// numbers.
constexpr size_t kHeaderBytes = 24;

// A view of the caller's bytes, which it does not own. Reads past the end give 0, so a header cut
// short still describes a shading.
struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t At(size_t i) const { return i < size ? data[i] : 0; }
};

// Each conversion runs in a Guard of its own, so a target that is refused does not keep the
// following ones from being tried. Only GException is absorbed; other exceptions and an abort
// still end the run.
void Guard(const std::function<void()>& work) {
    try {
        work();
    } catch (const GException&) {
        // Refusing the shading is a fine answer.
    }
}

// Fields are read at fixed offsets and no position is kept, so each call of Build describes the
// same shading in new objects. Some bytes serve several fields, so changing one of them can alter
// more than one entry.
class MeshBuilder {
public:
    MeshBuilder(GODocument& document, const Input& input)
        : mPdf(document.GetPDFDoc()), mIn(input) {}

    GAName Name(const char* name) const {
        return GAName(mPdf, GBuffer(name), GAObjectImp::kCreateDirect);
    }
    GANumber Number(double value) const {
        return GANumber(mPdf, value, GAObjectImp::kCreateDirect);
    }
    GOColorSpaceResource* Space(const GAObject& object) const {
        return GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
    }
    GAObject Separation(const char* name) const {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("Separation"));
        array.Append(Name(name));
        array.Append(Name("DeviceCMYK"));
        // The tint transform turns t into the CMYK values 0.5t, 0, t, 0: for t = 1 the stack goes
        // from 1 0.5 through 0.5 0 1 to 0.5 0 1 0. It must leave four values to match the
        // alternate space.
        array.Append(GOObjectFactory::CreateCalculatorFunction(
                         mPdf, 1, 4, GBuffer("{ dup 0.5 mul exch 0 exch 0 }"))
                         ->GetPDFObject());
        return array;
    }
    GAObject SpaceObject(uint8_t choice) const {
        switch (choice % 6) {
        case 0:
            return Name("DeviceGray");
        case 1:
            return Name("DeviceRGB");
        case 2:
            return Name("DeviceCMYK");
        case 3:
            return Separation("Spot");
        case 4: {
            const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
            array.Append(Name("Indexed"));
            array.Append(Name("DeviceRGB"));
            // The palette below is always 7 bytes, while hival runs from 0 to 3 and needs 3, 6, 9
            // or 12. Values 0 and 1 therefore leave bytes over, and 2 and 3 find the palette too
            // short.
            array.Append(Number(mIn.At(9) % 4));
            GBuffer palette;
            for (int i = 0; i < 7; ++i)
                palette.AppendByte(mIn.At(10 + i));
            array.Append(GAString(mPdf, palette, GAObjectImp::kCreateDirect));
            return array;
        }
        default: {
            const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
            array.Append(Name("DeviceN"));
            const GAArray names(mPdf, GAObjectImp::kCreateDirect);
            names.Append(Name("Orange"));
            names.Append(Name("Green"));
            array.Append(names);
            array.Append(Name("DeviceCMYK"));
            // The transform drops the second colorant and moves the first into black: 0.7 0.2
            // becomes 0.7, then 0.7 0 0 0, and the roll makes it 0 0 0 0.7.
            array.Append(GOObjectFactory::CreateCalculatorFunction(
                             mPdf, 2, 4, GBuffer("{ pop 0 0 0 4 -1 roll }"))
                             ->GetPDFObject());
            return array;
        }
        }
    }
    GAStream Build() const {
        const int32_t type = 4 + mIn.At(0) % 4;
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put(GName("ShadingType"), Number(type));
        dict.Put(GName("ColorSpace"), SpaceObject(mIn.At(1)));
        // Widths around the usual ones, with 0 and 33 among them and a missing flag width.
        if (mIn.At(2) != 255)
            dict.Put(GName("BitsPerFlag"), Number(mIn.At(2) % 34));
        dict.Put(GName("BitsPerCoordinate"), Number(mIn.At(3) % 34));
        dict.Put(GName("BitsPerComponent"), Number(mIn.At(4) % 34));
        // Only the lattice type has rows. The count is 2 to 4, 2 being the least PDF allows, and
        // shares its byte with BitsPerComponent: a byte of 8 gives 8 bits and 4 vertices.
        if (type == 5)
            dict.Put(GName("VerticesPerRow"), Number(2 + mIn.At(4) % 3));
        const GAArray decode(mPdf, GAObjectImp::kCreateDirect);
        // Up to 16 numbers from -4 to 11.9375, where 64 gives 0 and 80 gives 1. A mesh needs four
        // for the coordinates and two per component, so 10 for DeviceRGB without a Function; other
        // counts leave Decode incomplete or too long, and pairs may be reversed.
        for (int32_t i = 0; i < mIn.At(5) % 17; ++i)
            decode.Append(Number((int(mIn.At(8 + i)) - 64) / 16.0));
        dict.Put(GName("Decode"), decode);
        if (mIn.At(6) & 1) {
            const GADict function(mPdf, GAObjectImp::kCreateDirect);
            function.Put(GName("FunctionType"), Number(2));
            const GAArray domain(mPdf, GAObjectImp::kCreateDirect);
            domain.Append(Number(0));
            domain.Append(Number(1));
            function.Put(GName("Domain"), domain);
            // The exponent is the high half of the byte, 0 to 15. With C0 and C1 left out the PDF
            // defaults of 0 and 1 apply, so the function has one output, x to the power N: byte
            // 0x21 gives N = 2 and maps 0.5 to 0.25.
            function.Put(GName("N"), Number(mIn.At(6) >> 4));
            dict.Put(GName("Function"), function);
        }
        if (mIn.At(7) & 1) {
            const GAArray background(mPdf, GAObjectImp::kCreateDirect);
            // The count is independent of the colour space: a byte of 5 gives an empty array, 3
            // gives three values and 9 gives four. The values come from bytes 20 to 23, which are
            // also the last four Decode numbers.
            for (int32_t i = 0; i < mIn.At(7) % 5; ++i)
                background.Append(Number(mIn.At(20 + i) / 255.0));
            dict.Put(GName("Background"), background);
        }
        GBuffer data;
        // An input no longer than the header leaves the mesh data empty.
        for (size_t i = kHeaderBytes; i < mIn.size; ++i)
            data.AppendByte(mIn.data[i]);
        GTable<GAFilter> filters;
        // Bit 1 is separate from the Function's bit 0, so a byte of 3 gives a shading with both a
        // Function and a Flate filter.
        if (mIn.At(6) & 2)
            filters.Append(MakeFlateFilter(1, 1, 1, 8));
        return GAStream(mPdf, dict, data, false, filters);
    }

private:
    GADoc mPdf;
    Input mIn;
};

// The traits select the record layout for the shading type. Reading moves the reader forward, so a
// reader can be counted only once.
template <typename Traits>
int64_t CountRecordsOf(GOShadingMeshReader& reader) {
    int64_t count = 0;
    while (reader.ReadVertex<Traits>())
        ++count;
    return count;
}

int64_t CountRecords(GOShadingImp& imp) {
    const int32_t type = imp.GetShadingType();
    // Records of type 5 carry no edge flag, unlike those of types 4, 6 and 7, so the reader must
    // be told not to expect one.
    GOShadingMeshReader reader(imp, type != 5);
    // An incomplete Decode is kept apart from a readable mesh of no records, which counts 0. In
    // CheckResult two incomplete meshes agree, while an incomplete one against a readable one
    // aborts.
    if (!reader.HasCompleteDecode())
        return -1;
    switch (type) {
    case 4:
        return CountRecordsOf<GOShading4VertexTraits>(reader);
    case 5:
        return CountRecordsOf<GOShading5VertexTraits>(reader);
    case 6:
        return CountRecordsOf<GOShading6VertexTraits>(reader);
    default:
        return CountRecordsOf<GOShading7VertexTraits>(reader);
    }
}

// Null stands both for no resource and for one of another class, so callers need a single test.
GOShadingResource* ShadingOf(const GAObject& object) {
    return dynamic_cast<GOShadingResource*>(
        GOObjectFactory::Instance()->GetShadingResource(object));
}

// A result converted record by record rereads with as many records as its source.
void CheckResult(GOShadingResource& source, const GAObject& result) {
    // The null object is an accepted outcome of a conversion, so nothing is left to compare.
    if (result.IsNull())
        return;
    if (result.GetType() != GAObjectImp::kStream)
        std::abort();
    GOShadingResource* converted = ShadingOf(result);
    if (!converted || !converted->GetImplementation() || !source.GetImplementation())
        std::abort();
    // For a source with a Function only the comparison of counts is left out; the result has still
    // had to be a stream that reads back as a shading.
    if (source.GetImplementation()->GetFunctions().GetCount() > 0)
        return;
    const int64_t before = CountRecords(*source.GetImplementation());
    const int64_t after = CountRecords(*converted->GetImplementation());
    if (before != after)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = StartColourServices(false);
    // There is no lower limit on the size: an empty input reads as zeros and gives type 4 over
    // DeviceGray with an empty Decode.
    if (!started || size > 65536)
        return 0;
    const Input input{data, size};
    GODocument document(true);
    document.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
    // This reference is held until after the page has been popped from the context stack.
    GSharedObject<GOPage> page = document.GetPage(0);
    const GOContextStack::Token documentToken = GOContextStack::SetCurrentDocument(&document);
    const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
    MeshBuilder builder(document, input);
    // The null entry stands for the Separation target, which has no plain name and is built as an
    // array.
    const char* const kTargets[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", nullptr};
    const GTable<GSharedObject<GOFunction>> noTransfer;
    for (const char* target : kTargets) {
        Guard([&] {
            // The shading is built anew for each target, so no conversion starts from objects that
            // an earlier one has worked on.
            GOShadingResource* shading = ShadingOf(builder.Build());
            GOColorSpaceResource* source = shading ? shading->GetColorSpace() : nullptr;
            if (!source)
                return;
            GOColorSpaceResource* space = builder.Space(target ? GAObject(builder.Name(target))
                                                               : builder.Separation("Target"));
            GAObject result;
            ConvertShading(result, *shading, *space,
                           new GOColorConvertorFunction(*source, *space, false, 0, false,
                                                        noTransfer, nullptr, nullptr, 6),
                           true);
            CheckResult(*shading, result);
        });
    }
    Guard([&] {
        GOShadingResource* shading = ShadingOf(builder.Build());
        if (!shading)
            return;
        GAObject result;
        // This runs for every colour space, not just Indexed, so shadings with nothing to de-index
        // pass through here too.
        DeIndexShading(result, *shading);
        CheckResult(*shading, result);
    });
    // The tokens are popped in the reverse order of their pushing. A GException from a conversion
    // cannot skip this, as each Guard has already caught it.
    GOContextStack::Pop(pageToken);
    GOContextStack::Pop(documentToken);
    return 0;
}
