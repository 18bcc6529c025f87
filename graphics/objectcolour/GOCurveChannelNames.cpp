/*
 * Translates colour spaces into the channel names used for curves, and such names back into a
 * colour family. A space is first followed down to its base; colorant spaces then get prefixed
 * colorant names, while the other families get fixed lists. The literals in the lists and in the
 * reverse lookup have to agree, or a name given out here is no longer recognised.
 */
#include "graphics/objectcolour/GOCurveChannelNames.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOTilingBaseSpace.h"

namespace {

using GOCurveChannelNamesSpace = GOColorSpaceResource;

GBuffer PrefixedChannelName(const char* prefix, const GBuffer& name) {
    GBuffer out(prefix);
    out += name;
    return out;
}

GBuffer ColorantChannelName(const GBuffer& colorant) {
    // Class 4 is a process colorant, so a DeviceN "Cyan" becomes "BuiltIn-Cyan", the same name the
    // CMYK list uses, while a spot "Gold" becomes "Spot-Gold".
    return PrefixedChannelName(ClassifyColorantName(colorant) == 4 ? "BuiltIn-" : "Spot-",
                               colorant);
}

void AppendNames(GTable<GBuffer>& names, std::initializer_list<const char*> list) {
    for (const char* name : list)
        names.Append(GBuffer(name));
}

} // namespace

// Adds to what the table holds without clearing it; a family not listed, ICCBased included, adds
// nothing.
void AppendCurveChannelNames(int32_t family, GTable<GBuffer>& names) {
    switch (family) {
    case GOCurveChannelNamesSpace::kDeviceRGB:
    case GOCurveChannelNamesSpace::kCalRGB:
        AppendNames(names, {"BuiltIn-Red", "BuiltIn-Green", "BuiltIn-Blue"});
        break;
    case GOCurveChannelNamesSpace::kDeviceCMYK:
        AppendNames(names, {"BuiltIn-Cyan", "BuiltIn-Magenta", "BuiltIn-Yellow", "BuiltIn-Black"});
        break;
    case GOCurveChannelNamesSpace::kDeviceGray:
    case GOCurveChannelNamesSpace::kCalGray:
        AppendNames(names, {"BuiltIn-Gray"});
        break;
    case GOCurveChannelNamesSpace::kLab:
        AppendNames(names, {"BuiltIn-L", "BuiltIn-a", "BuiltIn-b"});
        break;
    default:
        break;
    }
}

void GetCurveChannelNames(GOColorSpaceResource* space, GTable<GBuffer>& names, bool withNone) {
    // Cleared before the walk, so a null space, an unknown type or a chain that is too long gives
    // an empty table.
    names.RemoveAll();
    // Pattern and Indexed spaces lead to their base; a damaged file may lead in a circle.
    for (int32_t step = 0; space && step <= GOTilingBaseSpace::kMaxBaseDepth; ++step) {
        // The bound admits the space itself and kMaxBaseDepth bases after it.
        const int32_t type = space->GetType();
        if (type == GOCurveChannelNamesSpace::kIndexed || type == GOCurveChannelNamesSpace::kShadingPattern ||
            type == GOCurveChannelNamesSpace::kUncoloredTilingPattern) {
            // A null base ends the loop with no names. Once a base is taken, withNone stays off
            // for the rest of the walk.
            space = space->GetBaseSpace();
            withNone = false;
            continue;
        }
        GTable<GBuffer> colorants;
        switch (type) {
        case GOCurveChannelNamesSpace::kSeparation:
        case GOCurveChannelNamesSpace::kDeviceN:
            ReadColorantNames(space, colorants);
            for (int32_t i = 0; i < colorants.GetCount(); ++i) {
                // Leaving out "None" shifts the names after it: Cyan, None, Gold gives two names,
                // with Gold second although it is the third component. A Separation keeps its
                // single name whatever withNone says.
                if (type == GOCurveChannelNamesSpace::kDeviceN && !withNone && colorants[i] == GBuffer("None"))
                    continue;
                names.Append(ColorantChannelName(colorants[i]));
            }
            return;
        case GOCurveChannelNamesSpace::kDeviceRGB:
        case GOCurveChannelNamesSpace::kDeviceCMYK:
        case GOCurveChannelNamesSpace::kDeviceGray:
        case GOCurveChannelNamesSpace::kCalRGB:
        case GOCurveChannelNamesSpace::kLab:
        case GOCurveChannelNamesSpace::kCalGray:
            AppendCurveChannelNames(type, names);
            return;
        case GOCurveChannelNamesSpace::kICCBased:
            // An ICC space borrows the names of the family with the same kind of colour; for a
            // kind not handled here the table stays empty.
            switch (GetICCSpaceColorKind(*space)) {
            case 2:
                AppendCurveChannelNames(GOCurveChannelNamesSpace::kDeviceGray, names);
                break;
            case 3:
                AppendCurveChannelNames(GOCurveChannelNamesSpace::kDeviceRGB, names);
                break;
            case 4:
                AppendCurveChannelNames(GOCurveChannelNamesSpace::kDeviceCMYK, names);
                break;
            case 8:
                AppendCurveChannelNames(GOCurveChannelNamesSpace::kLab, names);
                break;
            default:
                break;
            }
            return;
        default:
            return;
        }
    }
}

int32_t GetCurveChannelFamily(const GBuffer& name) {
    if (name == GBuffer("BuiltIn-Gray"))
        return GOCurveChannelNamesSpace::kDeviceGray;
    if (name == GBuffer("BuiltIn-Red") || name == GBuffer("BuiltIn-Green") ||
        name == GBuffer("BuiltIn-Blue"))
        return GOCurveChannelNamesSpace::kDeviceRGB;
    if (name == GBuffer("BuiltIn-L") || name == GBuffer("BuiltIn-a") ||
        name == GBuffer("BuiltIn-b"))
        return GOCurveChannelNamesSpace::kLab;
    static const GBuffer kSpotPrefix("Spot-");
    // The length is tested first because the prefix is built from the name's raw data and a
    // shorter name would be read past its end: "Spot" has 4 characters against the prefix's 5.
    if (name.Length() >= kSpotPrefix.Length() &&
        GBuffer(name.Data(), kSpotPrefix.Length()) == kSpotPrefix)
        return GOCurveChannelNamesSpace::kDeviceN;
    // This takes process colorant names without a prefix, such as plain "Cyan".
    if (ClassifyColorantName(name) == 4)
        return GOCurveChannelNamesSpace::kDeviceN;
    return 0;
}
