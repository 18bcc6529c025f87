/*
 * Computes a DeviceN colour as a product of ink colours in relative XYZ. The constructor turns the
 * colorant names into entries, and Evaluate pairs those with its inputs by position, multiplying
 * in each spot at once and gathering the process tints for one CMYK colour at the end. The order
 * of the entries is thus the order of the inputs.
 */
#include "graphics/objectcolour/GODeviceNFlatXYZBlender.h"

#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GORelativeXYZ.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

namespace GOColorSupport {
namespace Private {

namespace {

void MultiplyFlat(double product[3], const GOColorNValue& xyz) {
    const GTable<double>& c = xyz.GetComponentTable();
    for (int32_t i = 0; i < 3 && i < c.GetCount(); ++i)
        product[i] *= c[i];
}

// The relative XYZ of the colour into the product; false, the product as it was, when the
// colour cannot be converted.
bool MultiplyByColour(double product[3], const GOColorSpec& colour) {
    const std::unique_ptr<GOColorSpec> resolved = colour.ResolveThroughAlternates();
    if (!resolved)
        return false;
    GOColorNValue xyz(3);
    if (!ConvertTintToXYZ(*resolved, xyz))
        return false;
    // Reached only after both conversions succeeded, so a failure never leaves a half-multiplied
    // product.
    MultiplyFlat(product, xyz);
    return true;
}

} // namespace

GODeviceNFlatXYZBlender::GODeviceNFlatXYZBlender(GOColorSpaceResource& deviceN,
                                                 GOColorSpaceResource& target)
    : mTarget(&target) {
    GTable<GBuffer> names;
    ReadColorantNames(&deviceN, names);
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&deviceN);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const int32_t sort = ClassifyColorantName(names[i]);
        Entry entry;
        if (sort == 4) {
            // The position is used later as an index into the four CMYK tints.
            entry.mKind = ProcessColorantPosition(names[i]);
        } else if (sort == 8) {
            entry.mKind = 4;
            // A spot without a colorant space still gets an entry with a null space, which keeps
            // the later inputs in their places.
            if (special)
                entry.mSpace = special->GetColorantSpace(names[i]);
        } else {
            // Names of any other class get no entry, so the caller must not supply an input for
            // them.
            continue;
        }
        mEntries.push_back(entry);
    }
    ReadSpaceComponentRanges(&target, mRange);
}

GODeviceNFlatXYZBlender::~GODeviceNFlatXYZBlender() = default;

const GTable<double>& GODeviceNFlatXYZBlender::GetDomain() const {
    // Allocated once and never freed, so the returned reference stays valid until the program
    // ends.
    static const GTable<double>* const kEmptyBlendDomain = new GTable<double>();
    return *kEmptyBlendDomain;
}

void GODeviceNFlatXYZBlender::Evaluate(const GTable<double>& input, GTable<double>& output) {
    // Emptied before the inputs are read, so input and output must be different tables.
    output.RemoveAll();
    // Ones are the neutral start: spots of (0.5, 0.4, 0.2) and (0.8, 0.5, 0.5) give (0.4, 0.2,
    // 0.1).
    double product[3] = {1, 1, 1};
    GTable<double> cmyk = {0, 0, 0, 0};
    // Surplus inputs are ignored, and colorants without an input add no ink.
    const int32_t n = std::min<int32_t>(input.GetCount(), int32_t(mEntries.size()));
    for (int32_t i = 0; i < n; ++i) {
        const Entry& entry = mEntries[i];
        if (entry.mKind < 4) {
            cmyk[entry.mKind] = input[i];
            continue;
        }
        if (entry.mSpace.IsNull())
            continue;
        const GTable<double> tint = {input[i]};
        MultiplyByColour(product,
                         GOColorSpec(entry.mSpace.Get(), std::make_unique<GOColorNValue>(tint)));
    }
    // Without process ink the factor is skipped, leaving the product exactly as the spots made it.
    if (cmyk[0] != 0 || cmyk[1] != 0 || cmyk[2] != 0 || cmyk[3] != 0)
        MultiplyByColour(product, GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                              std::make_unique<GOColorNValue>(cmyk)));
    const GTable<double> mix = {product[0], product[1], product[2]};
    GAutoPtr<GOColorNValue> converted;
    ConvertXYZToSpace(converted, GOColorNValue(mix), *mTarget);
    if (converted.Get())
        output = converted->GetComponentTable();
}

} // namespace Private
} // namespace GOColorSupport
