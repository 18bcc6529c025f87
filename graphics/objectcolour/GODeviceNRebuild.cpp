/*
 * Builds a colour space for a chosen list of colorants over the alternate space of a source space,
 * then carries over the source's attributes entry, cut down to those colorants. The attributes are
 * cloned into the target document first, so the trimming edits the clone. Colorants is rebuilt
 * first because it yields the list of kept names that the Process and MixingHints steps test
 * against, and the Process result in turn decides how the printing order is treated.
 */
#include "graphics/objectcolour/GODeviceNRebuild.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/objectcolour/GOColorantSpaces.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

namespace devicenrebuild {

constexpr int32_t kWrongColorSpaceArgument = 1112023;
// Compared with the id of a caught exception, not thrown here: it turns a failed alternate lookup
// into a null result.
constexpr int32_t kNoAlternateSpace = 1112024;

bool IsKept(const GTable<GBuffer>& kept, const GBuffer& name) {
    for (int32_t i = 0; i < kept.GetCount(); ++i) {
        if (kept[i] == name)
            return true;
    }
    return false;
}

// Removes every key of the dictionary but "Default" and the kept names.
void KeepOnlyKeptKeys(const GADict& dict, const GTable<GBuffer>& kept) {
    GTable<GBuffer> drop;
    {
        GADictIterator entries(dict);
        GName key;
        while (entries.NextKey(key)) {
            if (!(key.Text() == GBuffer("Default")) && !IsKept(kept, key.Text()))
                drop.Append(key.Text());
        }
    }
    for (int32_t i = 0; i < drop.GetCount(); ++i) {
        GName key;
        key.Assign(drop[i]);
        dict.Remove(key);
    }
}

// Fills "Colorants" with the colorant spaces of the kept colorants; answers their names.
void RebuildColorants(const GADict& attributes, const GADoc& doc, const GOColorantList& colorants,
                      GTable<GBuffer>& kept) {
    GADict colorantDict;
    if (attributes.HasKey("Colorants")) {
        colorantDict = attributes.GetDict("Colorants");
        colorantDict.RemoveAll();
    } else {
        colorantDict = GADict(doc, GAObjectImp::kCreateIndirect);
        attributes.Put("Colorants", colorantDict);
    }
    for (int32_t i = 0; i < colorants.GetCount(); ++i) {
        const GOColorantRef& ref = colorants[i];
        const GBuffer name = GetColorantNameOf(ref);
        // The cast is unchecked: every colorant reference must hold a GOSpecialColorSpace. A
        // Separation space describes its colorant itself; another space is asked for the one it
        // has under that name, and null skips the colorant.
        auto* special = static_cast<GOSpecialColorSpace*>(ref.mSpace.Get());
        GOColorSpaceResource* colorantSpace =
            special->GetKindSet().Intersects(GOObjectKindSet(GOSeparationSpace::kKind))
                ? special
                : special->GetColorantSpace(name);
        if (colorantSpace == nullptr)
            continue;
        GAObject copy = colorantSpace->GetPDFObject();
        GAShallowCloneStrategy shallow;
        copy.Clone(shallow, doc);
        GName key;
        key.Assign(name);
        colorantDict.Put(key, copy);
        kept.Append(name);
    }
    if (kept.GetCount() == 0)
        attributes.Remove("Colorants");
}

// Drops "Process" when one of its components is kept; answers whether one was.
bool DropProcessOfKeptColorants(const GADict& attributes, const GTable<GBuffer>& kept) {
    if (!attributes.HasKey("Process"))
        return false;
    const GADict process = attributes.GetDict("Process");
    if (!process.HasKey("Components"))
        return false;
    const GAArray components = process.GetArray("Components");
    bool found = false;
    for (int32_t i = 0; i < components.GetCount() && !found; ++i)
        found = IsKept(kept, components.GetName(i).GetValue());
    if (found)
        attributes.Remove("Process");
    return found;
}

void TrimMixingHints(const GADict& attributes, const GTable<GBuffer>& kept,
                     bool processColorantKept) {
    if (!attributes.HasKey("MixingHints"))
        return;
    const GADict hints = attributes.GetDict("MixingHints");
    if (hints.HasKey("PrintingOrder")) {
        const GAArray order = hints.GetArray("PrintingOrder");
        bool allListed = true;
        for (int32_t k = 0; k < kept.GetCount() && allListed; ++k) {
            bool listed = false;
            for (int32_t i = 0; i < order.GetCount() && !listed; ++i)
                listed = order.GetName(i).GetValue() == kept[k];
            allListed = listed;
        }
        if (processColorantKept || !allListed) {
            hints.Remove("PrintingOrder");
            hints.Remove("Solidities");
        } else {
            // Runs from the end because RemoveAt shifts the later entries down; going forward
            // would skip the name after each removed one.
            for (int32_t i = order.GetCount() - 1; i >= 0; --i) {
                if (!IsKept(kept, order.GetName(i).GetValue()))
                    order.RemoveAt(i);
            }
            if (hints.HasKey("Solidities"))
                KeepOnlyKeptKeys(hints.GetDict("Solidities"), kept);
        }
    }
    if (hints.HasKey("DotGain"))
        KeepOnlyKeptKeys(hints.GetDict("DotGain"), kept);
}

} // namespace devicenrebuild

// Leaves out null when the source has no usable alternate or no space could be made; a source that
// is not a special space, or any other lookup error, throws.
void MakeDeviceNSpaceWithAttributes(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                                    GOColorSpaceResource& source, const GOColorantList& colorants) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&source);
    if (special == nullptr)
        throw GOSimpleException(devicenrebuild::kWrongColorSpaceArgument);
    GSharedObject<GOColorSpaceResource> alternate;
    try {
        alternate = special->GetAlternateSpace();
    } catch (const GOSimpleException& e) {
        // No alternate to build over (missing, or leading back to the space itself).
        if (e.GetErrorId() == devicenrebuild::kNoAlternateSpace) {
            out = nullptr;
            return;
        }
        throw;
    }
    MakeColorantSpace(out, doc, colorants, alternate, true);
    if (out.IsNull())
        return;
    GAArray sourceArray;
    source.GetPDFArray(sourceArray);
    // The attributes are the optional fifth element, index 4; without them the new space is
    // already complete.
    if (sourceArray.GetCount() != 5)
        return;
    GAObject attributes = sourceArray.Get(4);
    GADeepCloneStrategy deep;
    attributes.Clone(deep, doc);
    GAArray newArray;
    out->GetPDFArray(newArray);
    // Appended before trimming, so an attributes object that is not a dictionary, or one that
    // needs no trimming, is still carried over whole by the returns below.
    newArray.Append(attributes);
    if (attributes.GetType() != GAObjectImp::kDict)
        return;
    const GADict copy(attributes);
    if (!copy.HasKey("Colorants") && !IsNChannelColorSpace(source))
        return;
    GTable<GBuffer> kept;
    devicenrebuild::RebuildColorants(copy, doc, colorants, kept);
    const bool processColorantKept = devicenrebuild::DropProcessOfKeptColorants(copy, kept);
    devicenrebuild::TrimMixingHints(copy, kept, processColorantKept);
}
