/*
 * Turns tints of Separation and DeviceN spaces into one value per process component and one per
 * spot ink. The spot inks lie sorted by name text, and a spot's code is kCodeFirstSpot plus its
 * position there. Where every colorant is known the tints go straight to their channels; one
 * unknown spot sends the whole colour through the tint transform into the alternate space, with
 * the spots at 0. Single colours and sample arrays take separate paths with the same rules, so a
 * change to one belongs in the other. Codes are cached per space, so the inks have to be added
 * before any code is asked for.
 */
#include "graphics/render/GprInkChannelMap.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprDoubleArray.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using GprInkChannelMapSpace = GOColorSpaceResource;

// Codes from 0 up to kCodeFirstSpot double as component indexes in cyan, magenta, yellow, black
// order, which is why callers may index process values with them directly.
bool IsProcessCode(int32_t code) {
    return code >= 0 && code < GprInkChannelMap::kCodeFirstSpot;
}

// Throws for a space of another kind, so callers get a reference they need not test.
GOSpecialColorSpace& InkMapSpecialSpace(GprInkChannelMapSpace& space) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (!special)
        throw GOSimpleException(1112023);
    return *special;
}

// A count of values made from two counts of outside data, checked before any storage is sized.
int32_t InkMapValueCount(int64_t a, int64_t b) {
    // The product is taken in 64 bits, where two 32-bit counts cannot overflow. The signs are
    // tested one by one because two negative counts would give a positive product. For example,
    // 70000 samples of 40000 values make 2800000000, above INT32_MAX, and throw.
    const int64_t n = a * b;
    if (a < 0 || b < 0 || n > INT32_MAX)
        throw GMemoryException();
    return int32_t(n);
}

// The value of a component nobody paints: 0 in CMYK, where values are amounts of ink, and 1 in the
// other spaces, which are treated as additive.
double NoInkValue(const GprProcessSpace& space) {
    return space.IsCMYK() ? 0.0 : 1.0;
}

// The lowest and the highest value of each of the m components of the space: values beyond every
// range, clamped by the space. False where it takes no colour of m components.
bool ComponentRanges(const GprProcessSpace& space, int32_t m, GTable<double>& lows,
                     GTable<double>& highs) {
    GOColorSpaceResource* resource = space.GetSpace();
    if (!resource || m <= 0)
        return false;
    // The first pass fills lows and the second highs. A component whose range is 0 to 1 comes back
    // from the clamp as 0 in the first and 1 in the second.
    for (const bool low : {true, false}) {
        GTable<double>& into = low ? lows : highs;
        into.RemoveAll();
        for (int32_t j = 0; j < m; ++j)
            into.Append(low ? -std::numeric_limits<double>::max()
                            : std::numeric_limits<double>::max());
        if (!GprInkChannelMap::ClampAsSpaceClamps(*resource, into))
            return false;
    }
    return true;
}

// A tint transform's values clamped to the ranges of its alternate space, as a colour of that
// space is clamped before its conversion: samples of m values each.
void ClampToAlternateRanges(const GprProcessSpace& alternate, double* values, int64_t samples,
                            int32_t m) {
    GTable<double> lows;
    GTable<double> highs;
    // Without known ranges the values stay as the tint transform gave them.
    if (samples <= 0 || !ComponentRanges(alternate, m, lows, highs))
        return;
    // The ranges are worked out once above and reused here, so a long array costs one pair of
    // space clamps and not one per sample.
    for (int64_t s = 0; s < samples; ++s) {
        double* v = values + s * m;
        for (int32_t j = 0; j < m; ++j)
            v[j] = std::min(std::max(v[j], lows[j]), highs[j]);
    }
}

} // namespace

// Works on a colour value made from the components and copies the result back only on success:
// when it returns false, components still holds what the caller passed.
bool GprInkChannelMap::ClampAsSpaceClamps(const GOColorSpaceResource& space,
                                          GTable<double>& components) {
    std::unique_ptr<GOColorValue> value =
        space.AdoptValue(std::make_unique<GOColorNValue>(components));
    // The space may adopt the value into a form with another number of components; the result
    // could then not be matched to the input one by one.
    if (!value || value->GetComponentCount() != components.GetCount())
        return false;
    space.ClampValue(*value);
    GTable<double> clamped;
    value->GetComponents(clamped);
    if (clamped.GetCount() != components.GetCount())
        return false;
    components = clamped;
    return true;
}

GprInkChannelMap::GprInkChannelMap() {
    // Without the document model (kernels and compositing alone) there is no process colorant
    // to express, and no shared DeviceCMYK space.
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        mDefaultCMYK = factory->GetDeviceCMYKSpace();
}

// Null entries and spaces that are neither Separation nor DeviceN add nothing. A DeviceN space
// offers one ink per colorant, a Separation space its single one as index 0.
GprInkChannelMap::GprInkChannelMap(const GTable<GOColorSpaceResource*>& gatheredSpaces)
    : GprInkChannelMap() {
    for (int32_t s = 0; s < gatheredSpaces.GetCount(); ++s) {
        GprInkChannelMapSpace* space = gatheredSpaces[s];
        if (!space)
            continue;
        if (space->GetType() == GprInkChannelMapSpace::kSeparation) {
            AddInk(GprPreviewInk(*space, 0));
        } else if (space->GetType() == GprInkChannelMapSpace::kDeviceN) {
            GTable<GBuffer> names;
            InkMapSpecialSpace(*space).GetColorantNames(names);
            for (int32_t i = 0; i < names.GetCount(); ++i)
                AddInk(GprPreviewInk(*space, i));
        }
    }
}

GprInkChannelMap::~GprInkChannelMap() = default;

// None, All and the four process names are not spot inks and never get a channel. An ink whose
// name text is already present does not add a second one.
void GprInkChannelMap::AddInk(const GprPreviewInk& ink) {
    const GBuffer& name = ink.GetName();
    if (name == GBuffer("None") || name == GBuffer("All") || name == GBuffer("Cyan") ||
        name == GBuffer("Magenta") || name == GBuffer("Yellow") || name == GBuffer("Black"))
        return;
    const GString text = ink.GetNameText();
    // The first ink whose name is not less than the new one, by halving: a file may name many
    // colorants.
    int32_t at = 0;
    // With B, D, F kept and D new: middle 1 is not less, so end becomes 1; middle 0 is less, so at
    // becomes 1 and the search ends on the equal name. For E it would end at 2, where E is
    // inserted.
    int32_t end = mSpotNames.GetCount();
    while (at < end) {
        const int32_t middle = at + (end - at) / 2;
        if (mSpotNames[middle] < text)
            at = middle + 1;
        else
            end = middle;
    }
    // mSpotInks and mSpotNames are parallel tables, so both take the insertion at the same
    // position. The equality test is reached only when at is inside the table.
    if (at == mSpotInks.GetCount() || !(mSpotNames[at] == text)) {
        mSpotInks.InsertAt(at, ink);
        mSpotNames.InsertAt(at, text);
        // One 0.0 per ink, so that no-ink values always have a value per spot channel.
        mZeroSpotValues.Append(0.0);
        // An insertion moves every later ink up by one, so the positions in the name index no
        // longer hold.
        mSpotIndexStale = true;
    } else if (ink.IsPreferredTo(mSpotInks[at])) {
        // The replacement keeps its position and name text, but the index is keyed by GetName,
        // which may differ between the two inks, so it is rebuilt as well.
        mSpotInks[at] = ink;
        mSpotIndexStale = true;
    }
}

// Fixed names are tested before the index is consulted. A spot at position 2 gives kCodeFirstSpot
// + 2; a name that is in neither gives kCodeUnknownSpot.
int32_t GprInkChannelMap::GetColorantCode(const GBuffer& name) const {
    if (name == GBuffer("None"))
        return kCodeNone;
    if (name == GBuffer("All"))
        return kCodeAll;
    if (name == GBuffer("Cyan"))
        return 0;
    if (name == GBuffer("Magenta"))
        return 1;
    if (name == GBuffer("Yellow"))
        return 2;
    if (name == GBuffer("Black"))
        return 3;
    // The index is rebuilt on the first lookup after a change, so adding many inks costs one
    // rebuild and not one each.
    if (mSpotIndexStale) {
        mSpotIndex.RemoveAll();
        // Goes from last to first so that, should two inks have the same name bytes, the lowest
        // position is set last and is the one found.
        for (int32_t i = mSpotInks.GetCount() - 1; i >= 0; --i)
            mSpotIndex.Set(mSpotInks[i].GetName(), i);
        mSpotIndexStale = false;
    }
    const int32_t* index = mSpotIndex.Find(name);
    return index ? kCodeFirstSpot + *index : kCodeUnknownSpot;
}

int32_t GprInkChannelMap::GetSeparationCode(GOColorSpaceResource& space) {
    if (const SeparationEntry* entry = mSeparationCodes.Find(&space))
        return entry->mCode;
    GBuffer name;
    space.GetSeparationName(name);
    // The entry holds a shared reference to the space besides its code: the cache is keyed by
    // address, and a space that went away could leave its address to another one.
    SeparationEntry entry{GSharedObject<GprInkChannelMapSpace>(&space), GetColorantCode(name)};
    mSeparationCodes.Set(&space, entry);
    return entry.mCode;
}

// Gives the codes in the order of the space's colorants, so code i belongs to tint i. The result
// refers to the cached entry and is not a copy.
const GprInkChannelMap::CodeList& GprInkChannelMap::GetCodeList(GOColorSpaceResource& space) {
    if (const CodeListEntry* entry = mCodeLists.Find(&space))
        return entry->mList;
    CodeListEntry entry;
    entry.mSpace = &space;
    // A space that is not a special one gets an empty list with both flags off, and that is cached
    // too.
    if (auto* special = dynamic_cast<GOSpecialColorSpace*>(&space)) {
        GTable<GBuffer> names;
        special->GetColorantNames(names);
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            const int32_t code = GetColorantCode(names[i]);
            entry.mList.mCodes.Append(code);
            entry.mList.mHasProcess = entry.mList.mHasProcess || IsProcessCode(code);
            entry.mList.mHasUnknownSpot = entry.mList.mHasUnknownSpot || code == kCodeUnknownSpot;
        }
    }
    mCodeLists.Set(&space, entry);
    return mCodeLists.Find(&space)->mList;
}

// Process colorants need cyan, magenta, yellow and black components. A raster that lacks them is
// replaced by the shared DeviceCMYK space, which is null when there was no object factory at
// construction.
GprProcessSpace GprInkChannelMap::GetCMYKCapableSpace(const GprProcessSpace& raster) const {
    if (raster.IsCMYK())
        return raster;
    return GprProcessSpace(mDefaultCMYK.Get());
}

GprProcessSpace GprInkChannelMap::GetAlternateProcessSpace(GOColorSpaceResource& space) {
    GSharedObject<GprInkChannelMapSpace> alternate = InkMapSpecialSpace(space).GetAlternateSpace();
    return GprProcessSpace(alternate.Get());
}

// For DeviceN a single unknown colorant is enough, since the tint transform takes all tints
// together and cannot be applied to one of them.
bool GprInkChannelMap::IsUnknownSpotSpace(GOColorSpaceResource& space) {
    if (space.GetType() == GprInkChannelMapSpace::kSeparation)
        return GetSeparationCode(space) == kCodeUnknownSpot;
    return GetCodeList(space).mHasUnknownSpot;
}

GprProcessSpace GprInkChannelMap::GetValueSpace(GOColorSpaceResource& space,
                                                const GprProcessSpace& raster) {
    // Tested before the process colorants: a DeviceN space of Cyan and an unknown spot has its
    // values in the alternate space, not in CMYK.
    if (IsUnknownSpotSpace(space))
        return GetAlternateProcessSpace(space);
    const bool process = space.GetType() == GprInkChannelMapSpace::kSeparation
                             ? IsProcessCode(GetSeparationCode(space))
                             : GetCodeList(space).mHasProcess;
    return process ? GetCMYKCapableSpace(raster) : raster;
}

void GprInkChannelMap::GetPaintedChannels(GOColorSpaceResource& space,
                                          const GprProcessSpace& raster,
                                          GTable<uint8_t>& processMask, GTable<uint8_t>& spotMask,
                                          GprProcessSpace& valueSpace) {
    // The value space comes first because the length of processMask is its component count;
    // spotMask has one entry per spot ink.
    valueSpace = GetValueSpace(space, raster);
    const int32_t processCount = valueSpace.GetComponentCount();
    const int32_t spotCount = GetSpotCount();
    processMask.RemoveAll();
    spotMask.RemoveAll();
    for (int32_t i = 0; i < processCount; ++i)
        processMask.Append(0);
    for (int32_t i = 0; i < spotCount; ++i)
        spotMask.Append(0);
    GTable<int32_t> separationCode;
    const GTable<int32_t>* codes = nullptr;
    if (space.GetType() == GprInkChannelMapSpace::kSeparation) {
        separationCode.Append(GetSeparationCode(space));
        codes = &separationCode;
    } else {
        codes = &GetCodeList(space).mCodes;
    }
    for (int32_t c = 0; c < codes->GetCount(); ++c) {
        const int32_t code = (*codes)[c];
        // An unknown spot is painted through the alternate space, whose every component the tint
        // transform sets, so all process channels count as painted.
        if (code == kCodeAll || code == kCodeUnknownSpot)
            for (int32_t i = 0; i < processCount; ++i)
                processMask[i] = 1;
        if (code == kCodeAll)
            for (int32_t i = 0; i < spotCount; ++i)
                spotMask[i] = 1;
        // With four process components and two spots, the codes 1 and kCodeFirstSpot + 1 give the
        // masks 0 1 0 0 and 0 1.
        if (IsProcessCode(code) && code < processCount)
            processMask[code] = 1;
        if (code >= kCodeFirstSpot && code - kCodeFirstSpot < spotCount)
            spotMask[code - kCodeFirstSpot] = 1;
    }
}

// Sizes both value tables as well as filling them. WriteCode writes only into existing entries, so
// this has to run before it.
void GprInkChannelMap::SetNoInk(GprChannelValues& out, const GprProcessSpace& valueSpace) const {
    const int32_t processCount = valueSpace.GetComponentCount();
    const double none = NoInkValue(valueSpace);
    out.mProcessValues.RemoveAll();
    for (int32_t i = 0; i < processCount; ++i)
        out.mProcessValues.Append(none);
    out.mSpotValues = mZeroSpotValues;
}

void GprInkChannelMap::WriteCode(GprChannelValues& out, int32_t code, double tint,
                                 const GprProcessSpace& valueSpace) const {
    if (code < 0)
        return;
    const int32_t processCount = valueSpace.GetComponentCount();
    // Process and spot channels are numbered here as one run, process first. With four components,
    // kCodeFirstSpot + 2 becomes index 6, and taking off the four again gives spot 2.
    const int64_t index =
        IsProcessCode(code) ? code : int64_t(code) - kCodeFirstSpot + processCount;
    if (index < processCount) {
        out.mProcessValues[int32_t(index)] = tint;
    } else if (index - processCount < out.mSpotValues.GetCount()) {
        out.mSpotValues[int32_t(index - processCount)] = tint;
    }
}

void GprInkChannelMap::TintTransformToChannels(const GTable<double>& tints,
                                               GOColorSpaceResource& space, GprChannelValues& out,
                                               GprProcessSpace& valueSpace) {
    valueSpace = GetAlternateProcessSpace(space);
    GSharedObject<GOFunction> tint = InkMapSpecialSpace(space).GetTintTransform();
    GTable<double> outputs;
    tint->Evaluate(tints, outputs);
    const int32_t m = valueSpace.GetComponentCount();
    out.mProcessValues.RemoveAll();
    // The channel count follows the alternate space, not the function: missing outputs count as 0
    // and surplus ones are dropped.
    for (int32_t i = 0; i < m; ++i)
        out.mProcessValues.Append(i < outputs.GetCount() ? outputs[i] : 0.0);
    ClampToAlternateRanges(valueSpace, out.mProcessValues.GetElements(), 1, m);
    out.mSpotValues = mZeroSpotValues;
}

void GprInkChannelMap::SeparationToChannels(const GOColorValue& value, GOColorSpaceResource& space,
                                            const GprProcessSpace& raster, GprChannelValues& out,
                                            GprProcessSpace& valueSpace) {
    GTable<double> tints;
    value.GetComponents(tints);
    // A value without components counts as tint 0.
    const double t = tints.GetCount() > 0 ? tints[0] : 0.0;
    const int32_t code = GetSeparationCode(space);
    if (code == kCodeUnknownSpot) {
        TintTransformToChannels(tints, space, out, valueSpace);
        return;
    }
    // All puts the tint on every channel, spots included. A tint of 0.25 gives 0.25 in each CMYK
    // component and each spot, but 0.75 in each component of an additive raster, where less light
    // means more ink.
    if (code == kCodeAll) {
        valueSpace = raster;
        const int32_t processCount = raster.GetComponentCount();
        out.mProcessValues.RemoveAll();
        for (int32_t i = 0; i < processCount; ++i)
            out.mProcessValues.Append(raster.IsCMYK() ? t : 1 - t);
        out.mSpotValues.RemoveAll();
        for (int32_t i = 0; i < GetSpotCount(); ++i)
            out.mSpotValues.Append(t);
        return;
    }
    valueSpace = IsProcessCode(code) ? GetCMYKCapableSpace(raster) : raster;
    // Every channel starts without ink, so the one colorant written next is the only one that can
    // differ.
    SetNoInk(out, valueSpace);
    WriteCode(out, code, t, valueSpace);
}

void GprInkChannelMap::DeviceNToChannels(const GOColorValue& value, GOColorSpaceResource& space,
                                         const GprProcessSpace& raster, GprChannelValues& out,
                                         GprProcessSpace& valueSpace) {
    GTable<double> tints;
    value.GetComponents(tints);
    const CodeList& list = GetCodeList(space);
    if (list.mHasUnknownSpot) {
        TintTransformToChannels(tints, space, out, valueSpace);
        return;
    }
    valueSpace = list.mHasProcess ? GetCMYKCapableSpace(raster) : raster;
    SetNoInk(out, valueSpace);
    // Stops at the shorter of the two lists, so tints without a colorant are ignored and colorants
    // without a tint keep no ink. If two colorants share a channel, the later tint stays.
    for (int32_t i = 0; i < list.mCodes.GetCount() && i < tints.GetCount(); ++i)
        WriteCode(out, list.mCodes[i], tints[i], valueSpace);
}

void GprInkChannelMap::SamplesToChannels(const GprDoubleArray& samples, GOColorSpaceResource& space,
                                         const GprProcessSpace& raster,
                                         GprDoubleArray& processSamples,
                                         GprDoubleArray& spotSamples, GprProcessSpace& valueSpace) {
    const bool separation = space.GetType() == GprInkChannelMapSpace::kSeparation;
    const int32_t n = separation ? 1 : GetCodeList(space).mCodes.GetCount();
    // An incomplete sample at the end is dropped: 10 values at 3 per sample make 3 samples. A
    // space without colorants makes none.
    const int32_t sampleCount = n > 0 ? samples.GetCount() / n : 0;
    const int32_t spotCount = GetSpotCount();
    // The input is read through this pointer while the output arrays are resized and written, so
    // neither of them may be the samples array itself.
    const double* in = samples.GetElements();

    if (IsUnknownSpotSpace(space)) {
        valueSpace = GetAlternateProcessSpace(space);
        const int32_t m = valueSpace.GetComponentCount();
        processSamples.Resize(InkMapValueCount(sampleCount, m));
        spotSamples.Resize(InkMapValueCount(sampleCount, spotCount));
        GSharedObject<GOFunction> tint = InkMapSpecialSpace(space).GetTintTransform();
        GTable<double> tints;
        GTable<double> outputs;
        // The table gets its n entries once and is overwritten for each sample.
        for (int32_t i = 0; i < n; ++i)
            tints.Append(0.0);
        double* process = processSamples.GetElements();
        for (int32_t s = 0; s < sampleCount; ++s) {
            // The offset is computed in 64 bits because the sample index times n is formed before
            // it is used as an index.
            for (int32_t i = 0; i < n; ++i)
                tints[i] = in[int64_t(s) * n + i];
            tint->Evaluate(tints, outputs);
            for (int32_t j = 0; j < m; ++j)
                process[int64_t(s) * m + j] = j < outputs.GetCount() ? outputs[j] : 0.0;
        }
        // One call for the whole array, after the loop, so that the component ranges are looked up
        // once.
        ClampToAlternateRanges(valueSpace, process, sampleCount, m);
        double* spots = spotSamples.GetElements();
        for (int64_t i = 0; i < int64_t(sampleCount) * spotCount; ++i)
            spots[i] = 0.0;
        return;
    }

    bool all = false;
    GTable<int32_t> separationCode;
    const GTable<int32_t>* codes = nullptr;
    if (separation) {
        const int32_t code = GetSeparationCode(space);
        all = code == kCodeAll;
        valueSpace = IsProcessCode(code) ? GetCMYKCapableSpace(raster) : raster;
        separationCode.Append(code);
        codes = &separationCode;
    } else {
        const CodeList& list = GetCodeList(space);
        valueSpace = list.mHasProcess ? GetCMYKCapableSpace(raster) : raster;
        codes = &list.mCodes;
    }
    const int32_t m = valueSpace.GetComponentCount();
    const bool cmyk = valueSpace.IsCMYK();
    // For each output channel, the index of the input tint it takes, or -1 for no ink. Resolving
    // the codes here leaves the sample loop without any lookup by name or code.
    GTable<int32_t> processSource;
    GTable<int32_t> spotSource;
    // With All, every channel reads the single tint at index 0.
    for (int32_t j = 0; j < m; ++j)
        processSource.Append(all ? 0 : -1);
    for (int32_t j = 0; j < spotCount; ++j)
        spotSource.Append(all ? 0 : -1);
    if (!all) {
        // For Black and the second of two spots in CMYK, processSource is -1 -1 -1 0 and
        // spotSource -1 1. The sample 0.3 0.8 then gives process values 0 0 0 0.3 and spot values
        // 0 0.8. A channel named twice keeps the later index, as in DeviceNToChannels.
        for (int32_t i = 0; i < codes->GetCount(); ++i) {
            const int32_t code = (*codes)[i];
            if (IsProcessCode(code) && code < m)
                processSource[code] = i;
            else if (code >= kCodeFirstSpot && code - kCodeFirstSpot < spotCount)
                spotSource[code - kCodeFirstSpot] = i;
        }
    }
    // Only All on an additive space turns the tint round; named process colorants are written as
    // they are. Spots always hold the tint itself.
    const bool invert = all && !cmyk;
    const double none = cmyk ? 0.0 : 1.0;
    processSamples.Resize(InkMapValueCount(sampleCount, m));
    spotSamples.Resize(InkMapValueCount(sampleCount, spotCount));
    double* process = processSamples.GetElements();
    double* spots = spotSamples.GetElements();
    for (int32_t s = 0; s < sampleCount; ++s) {
        const double* tints = in + int64_t(s) * n;
        double* p = process + int64_t(s) * m;
        for (int32_t j = 0; j < m; ++j) {
            const int32_t source = processSource[j];
            p[j] = source < 0 ? none : invert ? 1 - tints[source] : tints[source];
        }
        double* q = spots + int64_t(s) * spotCount;
        for (int32_t j = 0; j < spotCount; ++j) {
            const int32_t source = spotSource[j];
            q[j] = source < 0 ? 0.0 : tints[source];
        }
    }
}
