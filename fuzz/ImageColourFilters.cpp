// Builds an image XObject from the input bytes (size, depth, Decode, colour space, a colour-key
// Mask, a stencil mask, a soft mask with Matte, then the samples) in an in-memory document and
// runs it through the object colour conversion into each device space and a Separation, and
// through each simple image filter read to its end. Hostile bytes may only end in an answer or
// a handled exception; delivered values are finite and a filter never reads outside the
// samples.
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "graphics/objectcolour/GOColorCurveFilter.h"
#include "graphics/objectcolour/GOColorInvertingFilter.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "graphics/objectcolour/GOImageCropFilter.h"
#include "graphics/objectcolour/GOSpecialCSToAltCSFilter.h"
#include "graphics/objectcolour/GOSpecialCSToProcessCSFilter.h"
#include "graphics/objectcolour/GOSquareChromaConversionFilter.h"
#include "graphics/objectcolour/GOVImageBrightnessContrastFilter.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The header: width, height, depth, space, flags, key pairs, Decode and key and Matte numbers.
constexpr size_t kHeaderBytes = 24;
// Sides come out as 1 to 64, so the largest image has 4096 pixels.
constexpr int32_t kMaxSide = 64;
// Pixels pulled per read, and reads before a filter counts as running away.
constexpr int32_t kBatch = 256;
// At 256 pixels a read the largest image takes 16 reads, and even at one pixel a read it takes
// 4096. The limit of 16384 therefore leaves fourfold room before a filter is taken to be endless.
constexpr int32_t kMaxReads = 4 * kMaxSide * kMaxSide;

// A view of the fuzzer's bytes that owns nothing. Reading past the end gives 0, so a short or
// empty input still yields a complete header.
struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t At(size_t i) const { return i < size ? data[i] : 0; }
};

// Only GException is swallowed; anything else escapes and ends the run. Guards nest, so an inner
// refusal skips just its own step while the outer work goes on.
void Guard(const std::function<void()>& work) {
    try {
        work();
    } catch (const GException&) {
        // Refusing the image or the work on it is a fine answer.
    }
}

// NaN or infinity aborts the process rather than throwing, so no enclosing Guard can hide it.
void CheckFinite(const GTable<double>& values) {
    for (int32_t i = 0; i < values.GetCount(); ++i)
        if (!std::isfinite(values[i]))
            std::abort();
}

// Pulls batches until ReadPixels answers false, checking every value on the way. The table is
// reused between reads.
void Drain(GOImageFilter& filter) {
    GTable<double> values;
    int32_t reads = 0;
    while (filter.ReadPixels(values, kBatch)) {
        CheckFinite(values);
        if (++reads > kMaxReads)
            std::abort();
    }
}

// Turns the header bytes into colour spaces and images. It keeps references to the document and
// the input, so both must outlive it. Header fields overlap on purpose of economy: one byte may
// feed the palette, Decode, the colour key and Matte at once.
class ImageBuilder {
public:
    ImageBuilder(GODocument& document, const Input& input) : mDocument(document), mIn(input) {
        mPdf = document.GetPDFDoc();
    }

    GAName Name(const char* name) const {
        return GAName(mPdf, GBuffer(name), GAObjectImp::kCreateDirect);
    }
    GOColorSpaceResource* Space(const GAObject& object) const {
        return GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
    }
    // The 4 is the output count and matches the DeviceCMYK alternate of the spaces built here, so
    // each program must leave exactly four numbers on the stack.
    GOFunction* Tint(int32_t inputs, const char* program) const {
        return GOObjectFactory::CreateCalculatorFunction(mPdf, inputs, 4, GBuffer(program));
    }
    GOColorSpaceResource* Separation(const char* name) const {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("Separation"));
        array.Append(Name(name));
        array.Append(Name("DeviceCMYK"));
        // The program leaves half the tint, 0, the tint, 0: a tint of 0.8 becomes C 0.4, M 0, Y
        // 0.8, K 0.
        array.Append(Tint(1, "{ dup 0.5 mul exch 0 exch 0 }")->GetPDFObject());
        return Space(array);
    }
    // The names must be exactly two, since the tint function is made with two inputs.
    GOColorSpaceResource* DeviceN(std::initializer_list<const char*> names, bool colorants) const {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("DeviceN"));
        const GAArray list(mPdf, GAObjectImp::kCreateDirect);
        for (const char* n : names)
            list.Append(Name(n));
        array.Append(list);
        array.Append(Name("DeviceCMYK"));
        // Drops the second tint and rolls the first to the top as black: 0.3 and 0.9 become 0 0 0
        // 0.3.
        array.Append(Tint(2, "{ pop 0 0 0 4 -1 roll }")->GetPDFObject());
        if (colorants) {
            const GADict attributes(mPdf, GAObjectImp::kCreateDirect);
            const GADict entries(mPdf, GAObjectImp::kCreateDirect);
            // None and Cyan get no Colorants entry, so {None, Orange} describes Orange alone and a
            // reader of the dictionary meets names without an entry.
            for (const char* n : names)
                if (std::string(n) != "None" && std::string(n) != "Cyan")
                    entries.Put(n, Separation(n)->GetPDFObject());
            attributes.Put("Colorants", entries);
            array.Append(attributes);
        }
        return Space(array);
    }
    GOColorSpaceResource* ImageSpace() const {
        switch (mIn.At(3) % 10) {
        case 0:
            return Space(Name("DeviceGray"));
        case 1:
            return Space(Name("DeviceRGB"));
        case 2:
            return Space(Name("DeviceCMYK"));
        case 3: {
            const GADict params(mPdf, GAObjectImp::kCreateDirect);
            const GAArray white(mPdf, GAObjectImp::kCreateDirect);
            // WhitePoint is the one entry a Lab space must have; Range is left out, so its default
            // applies.
            for (double v : {0.9642, 1.0, 0.82491})
                white.Append(GANumber(mPdf, v, GAObjectImp::kCreateDirect));
            params.Put("WhitePoint", white);
            const GAArray array(mPdf, GAObjectImp::kCreateDirect);
            array.Append(Name("Lab"));
            array.Append(params);
            return Space(array);
        }
        case 4: {
            const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
            array.Append(Name("Indexed"));
            array.Append(Name("DeviceRGB"));
            const int32_t hival = mIn.At(6);
            array.Append(GANumber(mPdf, hival, GAObjectImp::kCreateDirect));
            // A palette from the header, often shorter than hival asks for.
            array.Append(GAString(
                mPdf, GBuffer(mIn.data, int32_t(std::min<size_t>(mIn.size, 3 * (hival % 8 + 1)))),
                GAObjectImp::kCreateDirect));
            return Space(array);
        }
        case 5:
            return Separation("Orange");
        case 6:
            return DeviceN({"Cyan", "Black"}, false);
        case 7:
            return DeviceN({"None", "Orange"}, true);
        case 8:
            return DeviceN({"Orange", "Green"}, true);
        default:
            // Bit 0 of the flags byte is used only here; Build reads bits 1 to 4 of the same byte.
            return DeviceN({"Cyan", "Orange"}, mIn.At(4) & 1);
        }
    }

    // Each call makes a new image from the same bytes, so a conversion done on one result does not
    // carry over to the next. Exceptions outside the Matte step leave this method and are left to
    // the caller's Guard.
    std::unique_ptr<GOImage> Build() const {
        // The last three depths, 32, 3 and 0, are not allowed for PDF images and test how the
        // model answers them.
        static const int32_t kDepths[8] = {1, 2, 4, 8, 16, 32, 3, 0};
        const int32_t width = 1 + mIn.At(0) % kMaxSide;
        const int32_t height = 1 + mIn.At(1) % kMaxSide;
        const int32_t bits = kDepths[mIn.At(2) % 8];
        GOColorSpaceResource* space = ImageSpace();
        const uint8_t flags = mIn.At(4);
        // Input shorter than the header gives an empty sample buffer, and the subtraction below
        // cannot wrap. The sample length is not matched to width, height and depth, so data may be
        // too short or too long.
        const size_t offset = std::min(mIn.size, kHeaderBytes);
        const GBuffer samples(mIn.data + offset, int32_t(mIn.size - offset));
        GMemoryInStream data(samples);
        GTable<GAFilter> filters;
        auto image = std::make_unique<GOImage>(mDocument, std::make_pair(width, height), bits, data,
                                               space, filters, true);
        // From 0 to 5 pairs, shared by Decode and the colour key and independent of the space's
        // component count, so the arrays often do not fit the image.
        const int32_t pairs = mIn.At(5) % 6;
        if (flags & 2) {
            GTable<double> decode;
            // Maps a byte to about -2 to 6: 0 gives -2, 64 gives 0, 96 gives 1. Ranges may thus be
            // inverted or lie outside 0 to 1.
            for (int32_t i = 0; i < 2 * pairs; ++i)
                decode.Append((int(mIn.At(8 + size_t(i))) - 64) / 32.0);
            image->SetDecode(decode);
        }
        if (flags & 4) {
            GTable<int32_t> key;
            // Above 8 bits the factor 257 spreads a byte over the 16-bit range, 255 becoming
            // 65535. At low depths the key can exceed the largest sample, such as 200 at 4 bits.
            for (int32_t i = 0; i < 2 * pairs; ++i)
                key.Append(int32_t(mIn.At(12 + size_t(i))) * (bits > 8 ? 257 : 1));
            image->SetColorKeyMask(key);
        }
        // The mask flag is set whatever depth and space were chosen, so contradictory images arise
        // too.
        if (flags & 8) {
            image->SetImageMask(true);
            GTable<double> red = {1, 0, 0};
            image->SetStencilColor(
                GOColorSpec(Space(Name("DeviceRGB")), std::make_unique<GOColorNValue>(red)));
        }
        // The soft mask reuses the same samples as 8-bit grey at the image's own size.
        if (flags & 16) {
            GMemoryInStream alphaData(samples);
            GTable<GAFilter> none;
            GOImage alpha(mDocument, std::make_pair(width, height), 8, alphaData,
                          Space(Name("DeviceGray")), none, true);
            image->SetSoftMask(alpha.GetImageResource());
            GTable<double> matte;
            // Matte gets 0 to 5 components from 0 to 1, regardless of the space. Its own Guard
            // lets the image survive when a wrong count is refused.
            for (int32_t i = 0; i < mIn.At(7) % 6; ++i)
                matte.Append(mIn.At(16 + size_t(i)) / 255.0);
            Guard([&] {
                image->SetMatteColor(
                    GOColorSpec(image->GetColorSpace(), std::make_unique<GOColorNValue>(matte)));
            });
        }
        return image;
    }

private:
    GODocument& mDocument;
    const Input& mIn;
    GADoc mPdf;
};

// Takes over the filter, which callers build without an upstream, and connects it to a new source
// over the image, so each filter starts reading from the first pixel. A refusal ends this filter
// only.
void RunFilter(GOImage& image, std::unique_ptr<GOImageChainingFilter> filter) {
    Guard([&] {
        filter->SetUpstream(std::make_unique<GOImageFilterSource>(image, true));
        Drain(*filter);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = StartColourServices(false);
    if (!started || size > 65536)
        return 0;
    const Input input{data, size};
    GODocument document(true);
    document.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
    GSharedObject<GOPage> page = document.GetPage(0);
    // The document is made current before its page is pushed; the tokens are popped in reverse
    // order at the end.
    const GOContextStack::Token documentToken = GOContextStack::SetCurrentDocument(&document);
    const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
    ImageBuilder builder(document, input);
    // The null entry stands for the Separation target.
    const char* const kTargets[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", nullptr};
    for (const char* target : kTargets) {
        Guard([&] {
            std::unique_ptr<GOImage> image = builder.Build();
            GOColorSpaceResource* space =
                target ? builder.Space(builder.Name(target)) : builder.Separation("Spot");
            // Samples are read back only when the conversion reports success and the result is not
            // a stencil mask.
            if (ConvertColorSpaceResource(*image, *space) && !image->IsImageMask()) {
                GOImageFilterSource check(*image, true);
                Drain(check);
            }
        });
    }
    Guard([&] {
        std::unique_ptr<GOImage> image = builder.Build();
        // Values run from -3 to 66 while sides are 1 to 64, so the rectangle can begin before the
        // image, pass its far edge or be inverted.
        const GOImageCropFilter::Rect rect = {input.At(8) % 70 - 3, input.At(9) % 70 - 3,
                                              input.At(10) % 70 - 3, input.At(11) % 70 - 3};
        RunFilter(*image, std::make_unique<GOImageCropFilter>(nullptr, rect));
        RunFilter(*image, std::make_unique<GOColorInvertingFilter>(nullptr));
        RunFilter(*image,
                  std::make_unique<GOVImageBrightnessContrastFilter>(
                      (int(input.At(12)) - 128) / 128.0, (int(input.At(13)) - 128) / 128.0));
        GOFunction* curve = GOObjectFactory::CreateCalculatorFunction(document.GetPDFDoc(), 1, 1,
                                                                      GBuffer("{ dup mul }"));
        // The curve squares its input, 0.5 becoming 0.25. The null entry leaves one component
        // without a curve, and the table holds three entries whatever the image's component count.
        const GTable<GFunction*> curves = {curve, nullptr, curve};
        RunFilter(*image, std::make_unique<GOColorCurveFilter>(curves));
        RunFilter(*image, std::make_unique<GOSpecialCSToProcessCSFilter>(nullptr));
        RunFilter(*image, std::make_unique<GOSpecialCSToAltCSFilter>(nullptr));
        RunFilter(*image, std::make_unique<GOSquareChromaConversionFilter>(nullptr));
        // Here the image itself is handed the filter instead of being drained through it. It comes
        // last, so whatever it changes in the image cannot affect the runs above.
        Guard([&] { image->ApplyFilter(std::make_unique<GOColorInvertingFilter>(nullptr)); });
    });
    // The page goes before the document, while both objects are still alive.
    GOContextStack::Pop(pageToken);
    GOContextStack::Pop(documentToken);
    return 0;
}
