/*
 * Works out plate names in two stages: a helper first lists the names of a colour space in
 * component order, then each collector drops those whose components lay down no ink. Colours are
 * judged by their components after conversion to process space, images by reading pixels block by
 * block, shadings by asking their implementation which components it uses. The position of a name
 * must match the index of its component, so names are gathered in a local list with repeats kept
 * and merged into the caller's list afterwards. The unused-colorant functions run the space and
 * the paint through the same collectors and append the difference.
 */
#include "model/elements/GOColorantCollection.h"

#include "core/containers/GSet.h"
#include "core/geometry/GComparisonTolerance.h"
#include "model/content/GOImageFilterSource.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorPlatesCollector.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOShadingImp.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <memory>
#include <vector>

namespace colorantcollection {

// In the component order of DeviceCMYK, since the colour collector indexes this table by component
// number.
const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
// Pixels read from an image at a time.
const int32_t kPixelsPerBlock = 1000;

bool IsZero(double value) {
    return GComparisonTolerance::IsNearlyEqual(value, 0);
}

bool IsWhite(double value) {
    return GComparisonTolerance::IsNearlyEqual(value, 1);
}

void Append(GOColorantNameList& list, const GBuffer& name, bool keepDuplicates) {
    if (keepDuplicates)
        list.Append(name);
    else
        AppendColorantUniquely(list, name);
}

// The space's own names, in component order, repeats included.
void SpaceNames(GOColorSpaceResource& space, GOColorantNameList& names) {
    // Shading patterns are dealt with before the base space is resolved. The call comes back to
    // this function with the shading's own space; all is true so that no component is filtered
    // out, and duplicates are kept so that positions still match components.
    if (space.GetType() == GOColorSpaceResource::kShadingPattern) {
        if (auto* pattern = dynamic_cast<GOShadingColorSpace*>(&space))
            if (GOShadingResource* shading = pattern->GetShading())
                CollectColorantNames(*shading, names, true, true, true);
        return;
    }
    // From here on an Indexed space is judged by its base. When no base can be resolved, the four
    // process names stand in, so the caller still gets an answer.
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(&space);
    if (!base) {
        for (const char* name : kProcess)
            names.Append(GBuffer(name));
        return;
    }
    switch (base->GetType()) {
    case GOColorSpaceResource::kTilingPattern:
        // What the cell paints.
        if (auto* pattern = dynamic_cast<GOTilingColorSpace*>(base)) {
            // The collector is built on names itself, so visiting the pattern's cell fills the
            // result directly.
            GOColorPlatesCollector collector(names);
            pattern->Process(collector);
        }
        break;
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
        if (auto* special = dynamic_cast<GOSpecialColorSpace*>(base))
            special->GetColorantNames(names);
        break;
    case GOColorSpaceResource::kDeviceGray:
        names.Append(GBuffer("Black"));
        break;
    // Spaces whose components are not plates, RGB for instance, are taken to touch all four
    // process plates.
    default:
        for (const char* name : kProcess)
            names.Append(GBuffer(name));
        break;
    }
}

bool Holds(const GOColorantNameList& list, const GBuffer& name) {
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list[i] == name)
            return true;
    return false;
}

// The families in which component i stands for name i, so that a component's value tells whether
// that plate gets ink. For other spaces the names do not line up with the components, and callers
// take all names instead.
bool IsScannedFamily(int32_t type) {
    return type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN ||
           type == GOColorSpaceResource::kDeviceCMYK || type == GOColorSpaceResource::kDeviceGray;
}

// A palette colour as a key of the set of colours met.
struct PixelKey {
    std::vector<double> components;
    // Each component is scaled and cut to an integer before it is mixed in, for example 0.5
    // becomes 32767. Equal keys therefore hash alike, while colours that differ by less than a
    // step may share a hash and are told apart by the exact comparison below.
    uint32_t Hash() const {
        uint32_t hash = 2166136261u;
        for (double c : components) {
            const auto bits = static_cast<uint32_t>(int64_t(c * 65535.0));
            hash = (hash ^ bits) * 16777619u;
        }
        return hash;
    }
    bool operator==(const PixelKey& other) const { return components == other.components; }
};

// The unused colorants: the space's names the paint's names lack, in the space's order.
void Unused(const GOColorantNameList& space, const GOColorantNameList& inked,
            GOColorantNameList& list) {
    // Equal counts are taken to mean that every name is inked, and nothing is appended. This
    // relies on both lists being free of repeats, which the callers ensure by collecting uniquely.
    // With four process names in the space and Cyan and Black inked, the loop appends Magenta and
    // Yellow.
    if (space.GetCount() == inked.GetCount())
        return;
    for (int32_t i = 0; i < space.GetCount(); ++i)
        if (!Holds(inked, space[i]))
            list.Append(space[i]);
}

} // namespace colorantcollection

void AppendColorantUniquely(GOColorantNameList& list, const GBuffer& name) {
    if (!colorantcollection::Holds(list, name))
        list.Append(name);
}

// Names pass through a local list first, so that the list's earlier contents do not disturb what
// the space reports. With keepDuplicates false, a name is dropped both when the list already had
// it and when the space repeats it.
void CollectColorantNames(GOColorSpaceResource& space, GOColorantNameList& list,
                          bool keepDuplicates, bool) {
    GOColorantNameList names;
    colorantcollection::SpaceNames(space, names);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        colorantcollection::Append(list, names[i], keepDuplicates);
}

void CollectColorantNames(const GOColorSpec& color, GOColorantNameList& list, bool all) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (!space)
        return;
    // Without a value there is nothing to test for ink, so every name of the space counts, even
    // when all is false.
    if (!color.GetValue()) {
        CollectColorantNames(*space, list, false, all);
        return;
    }
    const std::unique_ptr<GOColorSpec> resolved = color.ToProcessSpace();
    // If the conversion gives no usable value, the names come from the converted space when there
    // is one and from the original space otherwise.
    if (!resolved || !resolved->GetColorSpace() || !resolved->GetValue()) {
        CollectColorantNames(resolved && resolved->GetColorSpace() ? *resolved->GetColorSpace()
                                                                   : *space,
                             list, false, all);
        return;
    }
    GTable<double> components;
    resolved->GetValue()->GetComponents(components);
    GOColorSpaceResource* resolvedSpace = resolved->GetColorSpace();
    switch (resolvedSpace->GetType()) {
    case GOColorSpaceResource::kDeviceCMYK:
        // Also stops at the number of components delivered, so a short value is not read past its
        // end. Without all, the components 0, 0.5, 0, 0.2 give Magenta and Black.
        for (int32_t i = 0; i < 4 && i < components.GetCount(); ++i)
            if (all || !colorantcollection::IsZero(components[i]))
                AppendColorantUniquely(list, GBuffer(colorantcollection::kProcess[i]));
        break;
    case GOColorSpaceResource::kDeviceGray:
        // Gray runs the other way from ink: 1 is white and leaves Black out, 0 is full ink. An
        // empty component table adds nothing unless all is set.
        if (all || (components.GetCount() > 0 && !colorantcollection::IsWhite(components[0])))
            AppendColorantUniquely(list, GBuffer("Black"));
        break;
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN: {
        GOColorantNameList names;
        if (auto* special = dynamic_cast<GOSpecialColorSpace*>(resolvedSpace))
            special->GetColorantNames(names);
        // Names and components are paired by index, so the loop ends with the shorter of the two.
        for (int32_t i = 0; i < names.GetCount() && i < components.GetCount(); ++i)
            if (all || !colorantcollection::IsZero(components[i]))
                AppendColorantUniquely(list, names[i]);
        break;
    }
    // Components of the remaining spaces say nothing about single plates, so all four names go in
    // whatever the value and whatever all says.
    default:
        for (const char* name : colorantcollection::kProcess)
            AppendColorantUniquely(list, GBuffer(name));
        break;
    }
}

void CollectColorantNames(GOImageInterface& image, GOColorantNameList& list, bool all) {
    // A stencil mask has no colours of its own; its samples only decide where the fill colour
    // goes, so that colour decides the plates.
    if (image.IsImageMask()) {
        CollectColorantNames(image.GetStencilColor(), list, all);
        return;
    }
    GOColorSpaceResource* space = image.GetColorSpace();
    if (!space)
        return;
    // The base decides whether pixels can be scanned, while the image's own space is kept for the
    // palette lookup further down.
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    GOColorantNameList names;
    colorantcollection::SpaceNames(*space, names);
    if (all || !base || !colorantcollection::IsScannedFamily(base->GetType())) {
        for (int32_t i = 0; i < names.GetCount(); ++i)
            AppendColorantUniquely(list, names[i]);
        return;
    }
    // Components whose name the list holds need no scan.
    const int32_t count = names.GetCount();
    // pending marks the components still to be looked for, and pendingCount is the number of
    // marks. The two must change together, because the scan ends when the count reaches 0. If the
    // list already holds every name, the image is never opened.
    std::vector<bool> pending(size_t(count), false);
    int32_t pendingCount = 0;
    for (int32_t i = 0; i < count; ++i)
        if (!colorantcollection::Holds(list, names[i])) {
            pending[size_t(i)] = true;
            ++pendingCount;
        }
    GOColorantNameList found;
    if (pendingCount > 0) {
        // The component value that means no ink: white for gray, zero tint for the other scanned
        // families.
        const double none = base->GetType() == GOColorSpaceResource::kDeviceGray ? 1.0 : 0.0;
        GOImageFilterSource source(image, false);
        const int32_t components = source.GetComponentCount();
        // Looked up on the unresolved space, since the base has already lost the palette. A
        // highest index of 255 gives a palette of 256 colours; 0 marks an image without a palette.
        auto* indexed = dynamic_cast<GOIndexedSpace*>(space);
        const int32_t paletteSize = indexed ? indexed->GetHival() + 1 : 0;
        GSet<colorantcollection::PixelKey> seen;
        GTable<double> values;
        bool done = false;
        // Reading ends at whichever comes first: no component pending, all palette colours met, or
        // no more pixels.
        while (!done && source.ReadPixels(values, colorantcollection::kPixelsPerBlock)) {
            // Derived from what was delivered, as the last block may be short: 4000 values of 4
            // components are 1000 pixels. The test for 0 components guards the division.
            const int32_t pixels = components > 0 ? values.GetCount() / components : 0;
            for (int32_t p = 0; p < pixels && !done; ++p) {
                const double* pixel = &values[p * components];
                for (int32_t c = 0; c < count && c < components; ++c) {
                    if (!pending[size_t(c)] || pixel[c] == none)
                        continue;
                    found.Append(names[c]);
                    // A DeviceN space may repeat a name. Ink in one component settles all that
                    // carry the name; otherwise the repeats would stay pending and force a read to
                    // the end. The loop clears component c as well, since its name equals itself.
                    for (int32_t other = 0; other < count; ++other)
                        if (pending[size_t(other)] && names[other] == names[c]) {
                            pending[size_t(other)] = false;
                            --pendingCount;
                        }
                }
                if (pendingCount == 0)
                    done = true;
                // An Indexed image cannot show more distinct colours than its palette has entries,
                // so once that many were met further pixels bring nothing new. Identical palette
                // entries share one key; the count then stays below the palette size and the image
                // is read to its end.
                if (indexed && !done) {
                    colorantcollection::PixelKey key{
                        std::vector<double>(pixel, pixel + components)};
                    seen.Add(key);
                    if (seen.Count() >= paletteSize)
                        done = true;
                }
            }
        }
    }
    // found is in the order in which ink turned up in the pixels, not in component order.
    for (int32_t i = 0; i < found.GetCount(); ++i)
        AppendColorantUniquely(list, found[i]);
}

void CollectColorantNames(GOShadingResource& shading, GOColorantNameList& list, bool keepDuplicates,
                          bool all, bool domain) {
    GOColorSpaceResource* space = shading.GetColorSpace();
    if (!space)
        return;
    GOColorantNameList names;
    colorantcollection::SpaceNames(*space, names);
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    GOShadingImp* implementation = shading.GetImplementation();
    // Only a scanned family lets used components be matched to names. With all set, or without a
    // base or implementation, the shading counts as using every name of its space.
    if (!all && base && implementation && colorantcollection::IsScannedFamily(base->GetType())) {
        GTable<bool> used;
        implementation->GetUsedComponents(used, domain);
        // Runs from the last component to the first, so names arrive in reverse: a CMYK shading
        // using Cyan and Black appends Black, then Cyan. A component beyond the end of the used
        // table counts as used, which errs towards reporting a plate.
        for (int32_t i = names.GetCount() - 1; i >= 0; --i)
            if (i >= used.GetCount() || used[i])
                colorantcollection::Append(list, names[i], keepDuplicates);
        return;
    }
    for (int32_t i = 0; i < names.GetCount(); ++i)
        colorantcollection::Append(list, names[i], keepDuplicates);
}

// Both lists are local and collected without repeats, and the caller's list receives only the
// difference. That difference is not checked against names the caller's list already holds.
void CollectUnusedColorantNames(const GOColorSpec& color, GOColorantNameList& list) {
    if (!color.GetColorSpace())
        return;
    GOColorantNameList space;
    CollectColorantNames(*color.GetColorSpace(), space, false, false);
    GOColorantNameList inked;
    CollectColorantNames(color, inked, false);
    colorantcollection::Unused(space, inked, list);
}

void CollectUnusedColorantNames(GOImageInterface& image, GOColorantNameList& list) {
    // Must pick the space the same way as the image collector does: for a mask that of the fill
    // colour, else the two lists would describe different spaces.
    GOColorSpaceResource* space = image.IsImageMask() ? image.GetStencilColor().GetColorSpace()
                                                      : image.GetColorSpace();
    if (!space)
        return;
    GOColorantNameList spaceNames;
    CollectColorantNames(*space, spaceNames, false, false);
    GOColorantNameList inked;
    CollectColorantNames(image, inked, false);
    colorantcollection::Unused(spaceNames, inked, list);
}

void CollectUnusedColorantNames(GOShadingResource& shading, GOColorantNameList& list) {
    GOColorSpaceResource* space = shading.GetColorSpace();
    if (!space)
        return;
    GOColorantNameList spaceNames;
    CollectColorantNames(*space, spaceNames, false, false);
    GOColorantNameList inked;
    // Collected with all false, so that only used components count as inked; with true the
    // difference would be empty.
    CollectColorantNames(shading, inked, false, false, false);
    colorantcollection::Unused(spaceNames, inked, list);
}

bool HasEqualComponents(const GOColorSpec& color) {
    std::unique_ptr<GOColorSpec> alternate = color.ToAlternateSpace();
    // A Separation or DeviceN colour stays in its own space there; its alternate colour is what
    // its tint transform gives.
    if (alternate && alternate->GetValue() && alternate->HasColorSpace()) {
        const int32_t type = alternate->GetColorSpace()->GetType();
        if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
            auto* special = dynamic_cast<GOUniformColorSpace*>(alternate->GetColorSpace());
            // The right side is finished before the assignment frees the old colour, whose space
            // and value it reads. A space that cannot be cast leaves null, which the next test
            // turns into false.
            alternate = special ? special->CreateTintValueChecked(*alternate->GetValue()) : nullptr;
        }
    }
    if (!alternate || !alternate->GetValue())
        return false;
    GTable<double> components;
    alternate->GetValue()->GetComponents(components);
    // Compares exactly, without the tolerance used for ink. Components 0.3, 0.3, 0.3 give true,
    // and so does a value with a single component or none, since the loop then has nothing to
    // compare.
    for (int32_t i = 1; i < components.GetCount(); ++i)
        if (components[i] != components[0])
            return false;
    return true;
}
