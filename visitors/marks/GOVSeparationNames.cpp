/*
 * Turns the colorant names found on a page into a clean, ordered ink list and finds a
 * full-strength colour for each ink. The name functions rewrite their list in place.
 * GatherSeparationSpaces walks the page once and files the matching spaces in two dictionaries,
 * which GetSeparationColor then searches by name, so it has to run first for spot inks. Process
 * inks skip the dictionaries and are built directly in DeviceCMYK. MakeTintVariants takes a
 * finished colour and relies on full ink being written as exactly 1.0.
 */
#include "visitors/marks/GOVSeparationNames.h"

#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOVGatherColorInfo.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The order carries meaning twice: CompareSeparationNames uses it as press order, and
// MakeProcessColorantColor uses it as the component order of DeviceCMYK.
const char* const kSeparationProcessNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const GTable<GBuffer>& SeparationProcessNames() {
    static const GTable<GBuffer> names = [] {
        GTable<GBuffer> made;
        for (const char* name : kSeparationProcessNames)
            made.Append(GBuffer(name));
        return made;
    }();
    return names;
}

int32_t SeparationIndexIn(const std::vector<GBuffer>& list, const GBuffer& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name)
            return int32_t(i);
    return -1;
}

// Byte order over the shorter length, the shorter name first on an equal prefix.
bool SeparationBytesBefore(const GBuffer& a, const GBuffer& b) {
    const int32_t n = std::min(a.Length(), b.Length());
    // An empty name skips memcmp, whose pointers must be valid even for a length of 0. Bytes
    // compare as unsigned, so those above 0x7F sort after ASCII. "Spot 1" and "Spot 10" agree over
    // 6 bytes, and the length test then puts "Spot 1" first.
    const int c = n > 0 ? std::memcmp(a.Data(), b.Data(), size_t(n)) : 0;
    if (c != 0)
        return c < 0;
    return a.Length() < b.Length();
}

} // namespace

bool ColorantNameMatches(const GBuffer& a, const GBuffer& b, bool asPattern, bool ignoreCase) {
    // Also matters in pattern mode: "Spot (1)" read as a regular expression matches "Spot 1" but
    // not itself, so equal names have to be accepted before the pattern is tried.
    if (a == b)
        return true;
    if (!asPattern)
        return GBuffer::EqualInAnyEncoding(a, b, ignoreCase);
    return GBuffer::MatchInAnyEncoding(a, b, true, ignoreCase);
}

void FilterSeparationNames(GOVSeparationNameList& names, bool excludeProcess) {
    // In PDF "None" leaves no marks and "All" addresses every plate, so neither is an ink of its
    // own.
    std::vector<GBuffer> excluded = {GBuffer("None"), GBuffer("All")};
    if (excludeProcess)
        for (const char* name : kSeparationProcessNames)
            excluded.emplace_back(name);
    GOVSeparationNameList kept;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GBuffer& name = names[i];
        bool drop = false;
        for (const GBuffer& exclusion : excluded)
            if (ColorantNameMatches(name, exclusion, false, false)) {
                drop = true;
                break;
            }
        // Repeats are judged by plain equality, unlike the exclusions above, so two spellings of a
        // spot name in different encodings both stay.
        for (int32_t k = 0; !drop && k < kept.GetCount(); ++k)
            drop = kept[k] == name;
        if (!drop)
            kept.Append(name);
    }
    // Assigned only after the loop, because the loop reads its names by reference from this same
    // list.
    names = kept;
}

bool CompareSeparationNames(const GBuffer& a, const GBuffer& b) {
    // Ranks both names in a small list: process inks hold 0 to 3, and other names are added behind
    // them. For "Orange" against "Black", Black keeps 3 and Orange gets 4, so Black comes first.
    std::vector<GBuffer> order;
    for (const char* name : kSeparationProcessNames)
        order.emplace_back(name);
    // Adding the unknown names in byte order gives the same ranking whichever way round the
    // arguments come: "Orange" and "Green" get 5 and 4 in both cases. Equal names share one rank
    // and yield false, as std::stable_sort requires of its comparison.
    const bool aFirst = SeparationBytesBefore(a, b);
    const GBuffer& first = aFirst ? a : b;
    const GBuffer& second = aFirst ? b : a;
    if (SeparationIndexIn(order, first) < 0)
        order.push_back(first);
    if (SeparationIndexIn(order, second) < 0)
        order.push_back(second);
    return SeparationIndexIn(order, a) < SeparationIndexIn(order, b);
}

void SortSeparationNames(GOVSeparationNameList& names) {
    std::vector<GBuffer> sorted;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        sorted.push_back(names[i]);
    std::stable_sort(sorted.begin(), sorted.end(), CompareSeparationNames);
    names.RemoveAll();
    for (const GBuffer& name : sorted)
        names.Append(name);
}

// Exact comparison, without the decoding that ColorantNameMatches does: "cyan" is not a process
// name here.
bool IsProcessColorantName(const GBuffer& name) {
    const GTable<GBuffer>& process = SeparationProcessNames();
    for (int32_t i = 0; i < process.GetCount(); ++i)
        if (process[i] == name)
            return true;
    return false;
}

void GatherSeparationSpaces(GOPage& page, const GOVSeparationNameList& names,
                            GOVSeparationSpaces& separations, GOVSeparationSpaces& deviceN) {
    GOColorInfoReport report(0);
    {
        // The inner block ends the gatherer's life before the report it was given is iterated.
        GOVGatherColorInfo gatherer(&report, true, false, false, true);
        page.Process(gatherer);
    }
    GOColorInfoReportIterator spaces = report.BeginColorSpaces();
    GSharedObject<GOColorSpaceResource> space;
    while (spaces.Next(space)) {
        if (space.IsNull())
            continue;
        // Damaged spaces tell nothing; the other spaces of the page still count.
        try {
            // The cast yields null for a missing base as well as for a space of another class, so
            // one test passes over both.
            auto* base = dynamic_cast<GOSpecialColorSpace*>(
                GOColorSpaceResource::ResolveBaseSpace(space.Get()));
            if (base == nullptr)
                continue;
            const int32_t type = base->GetType();
            if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
                continue;
            GTable<GBuffer> colorants;
            base->GetColorantNames(colorants);
            for (int32_t i = 0; i < colorants.GetCount(); ++i) {
                bool wanted = false;
                for (int32_t k = 0; !wanted && k < names.GetCount(); ++k)
                    wanted = names[k] == colorants[i];
                if (!wanted)
                    continue;
                // Decided per colorant, not per space. If a DeviceN space lists Orange and Green
                // but has a colorant space for Orange only, Orange is filed under separations and
                // Green under deviceN with the whole DeviceN space.
                GOColorSpaceResource* separation = base->GetColorantSpace(colorants[i]);
                if (separation != nullptr)
                    separations.Set(colorants[i], GSharedObject<GOColorSpaceResource>(separation));
                else
                    deviceN.Set(colorants[i], GSharedObject<GOColorSpaceResource>(base));
            }
        } catch (const GException&) {
        }
    }
    // Reached even after a damaged space, since its GException is caught inside the loop.
    report.EndIteration();
}

GOColorSpec GetSeparationColor(const GBuffer& name, const GOVSeparationSpaces& separations,
                               const GOVSeparationSpaces& deviceN) {
    // Process names are settled first, so a page's own Separation space called "Cyan" does not
    // change the colour returned for Cyan.
    if (IsProcessColorantName(name))
        return MakeProcessColorantColor(name);
    // A name may be in both dictionaries through different spaces; looking here first is what lets
    // the Separation space win. Tint 1.0 is full ink.
    if (const GSharedObject<GOColorSpaceResource>* space = separations.Find(name))
        return GOColorSpec(space->Get(), std::make_unique<GOTintValue>(1.0));
    if (const GSharedObject<GOColorSpaceResource>* space = deviceN.Find(name))
        return MakeDeviceNColorantColor(name, *space->Get());
    return GOColorSpec();
}

GOColorSpec MakeProcessColorantColor(const GBuffer& name) {
    GTable<double> components;
    // "Magenta" gives 0, 1, 0, 0. A name that is no process ink would give four zeros, which is no
    // ink at all, so callers check the name beforehand.
    for (const char* process : kSeparationProcessNames)
        components.Append(name == GBuffer(process) ? 1.0 : 0.0);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        return GOColorSpec();
    return GOColorSpec(factory->GetDeviceCMYKSpace(), std::make_unique<GOColorNValue>(components));
}

GOColorSpec MakeDeviceNColorantColor(const GBuffer& name, GOColorSpaceResource& space) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (special == nullptr)
        return GOColorSpec();
    GTable<GBuffer> colorants;
    special->GetColorantNames(colorants);
    GTable<double> components;
    // The values follow the space's own colorant order: with Orange, Green listed and Green asked
    // for, the result is 0, 1.
    for (int32_t i = 0; i < colorants.GetCount(); ++i)
        components.Append(colorants[i] == name ? 1.0 : 0.0);
    return GOColorSpec(&space, std::make_unique<GOColorNValue>(components));
}

void MakeTintVariants(const GOColorSpec& color, const GTable<double>& tints,
                      GTable<GOColorSpec>& out) {
    GTable<double> components;
    if (color.GetValue() != nullptr)
        color.GetValue()->GetComponents(components);
    for (int32_t t = 0; t < tints.GetCount(); ++t) {
        // Each tint starts from a fresh copy, because after one replacement the 1.0 that marks the
        // ink is gone. Components 0, 1, 0, 0 with tints 0.5 and 0.25 give 0, 0.5, 0, 0 and 0,
        // 0.25, 0, 0. Results are added to whatever out already holds.
        GTable<double> tinted = components;
        for (int32_t i = 0; i < tinted.GetCount(); ++i)
            if (tinted[i] == 1.0)
                tinted[i] = tints[t];
        out.Append(GOColorSpec(color.GetColorSpace(), std::make_unique<GOColorNValue>(tinted)));
    }
}
