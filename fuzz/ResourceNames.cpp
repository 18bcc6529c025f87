// Reads the input as a resources dictionary and resolves names through a page's manager and a
// child manager under it: every name the dictionary's kinds hold, and some that it does not.
// Then runs a content generation over both (adding what the lookups found, pruning, the ProcSet
// by the mode and version the first two bytes choose). Hostile dictionaries may only end in
// exceptions of the layers: never a crash, a hang or unbounded memory. A name handed out for a
// resource must stand for that resource's object in the dictionary, also after pruning.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocParams.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)started;
}

constexpr int32_t kNamesPerKind = 32;

struct Handed {
    GBuffer mName;
    GOResource* mResource;
};

// The names under one kind of the dictionary, and two it lacks.
std::vector<GBuffer> NamesOf(const GADict& resources, GOResourceManager::Kind kind) {
    std::vector<GBuffer> names = {GBuffer("Missing"), GBuffer("DefaultRGB")};
    const GAObject entry = resources.Get(GOResourceManager::GetKindKey(kind));
    if (entry.GetType() != GAObjectImp::kDict)
        return names;
    GADictIterator it((GADict(entry)));
    GName key;
    while (static_cast<int32_t>(names.size()) < kNamesPerKind && it.NextKey(key))
        names.push_back(key.Text());
    return names;
}

GOResource* Look(GOResourceManager& manager, GOResourceManager::Kind kind, const GBuffer& name) {
    switch (kind) {
    case GOResourceManager::kExtGState:
        return manager.GetExtGState(name);
    case GOResourceManager::kColorSpace:
        return manager.ResolveColorSpace(name);
    case GOResourceManager::kXObject:
        return manager.GetXObject(name);
    case GOResourceManager::kFont:
        return manager.GetFont(name);
    case GOResourceManager::kProperties:
        return manager.GetProperties(name);
    case GOResourceManager::kShading:
        return manager.GetShading(name);
    default:
        return manager.GetPattern(name);
    }
}

void Run(const GADict& resources, const GADoc& doc) {
    GOResourceManager page(resources);
    GOResourceManager child(doc);
    child.SetParent(&page, false);

    std::vector<GOResource*> found;
    for (int32_t k = 0; k < GOResourceManager::kKindCount; ++k) {
        const auto kind = static_cast<GOResourceManager::Kind>(k);
        for (const GBuffer& name : NamesOf(resources, kind)) {
            (void)page.LookupEntry(GOResourceManager::GetKindKey(kind), name);
            try {
                if (GOResource* resource = Look(child, kind, name))
                    found.push_back(resource);
            } catch (const GException&) {
            }
        }
    }
    try {
        page.GetDefaultCMYK();
        page.GetDefaultGray();
        page.GetDefaultRGB();
    } catch (const GException&) {
    }

    std::vector<Handed> handed;
    page.BeginContentGeneration();
    for (GOResource* resource : found) {
        const GBuffer name = page.AddResource(resource);
        if (!name.IsEmpty())
            handed.push_back({name, resource});
    }
    page.EndContentGeneration();
    child.BeginContentGeneration();
    child.SetDefaultRGB(nullptr);
    child.EndContentGeneration();

    // What was handed out is in the dictionary under its name, in one of the kinds.
    const GAObject written = page.GetResourcesDict();
    for (const Handed& h : handed) {
        bool present = false;
        for (int32_t k = 0; k < GOResourceManager::kKindCount && !present; ++k) {
            const auto kind = static_cast<GOResourceManager::Kind>(k);
            const GAObject entry = page.LookupEntry(GOResourceManager::GetKindKey(kind), h.mName);
            // The shared device spaces stand under a copy of their name.
            present = entry == h.mResource->GetPDFObject() ||
                      (!entry.IsNull() && entry.IsEquivalent(h.mResource->GetPDFObject()));
        }
        Check(present || written.GetType() != GAObjectImp::kDict);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    if (size < 2 || size > (1u << 16))
        return 0;
    const GBuffer text(data + 2, static_cast<int32_t>(size - 2));
    GAObject object;
    try {
        GMemoryInStream input(text);
        bool damaged = false;
        object = ParsePDFObject(input, damaged);
    } catch (const GException&) {
        return 0;
    }
    if (object.GetType() != GAObjectImp::kDict)
        return 0;

    static const int32_t versions[4][2] = {{1, 3}, {1, 4}, {2, 0}, {1, 7}};
    const GADoc doc = GADocFactory::GetDefault()->NewDocument();
    doc.SetVersion(versions[data[1] % 4][0], versions[data[1] % 4][1]);
    doc.GetParams().mWriteProcSet = data[0] % 4;
    try {
        object.MoveToDoc(doc, false);
        Run(GADict(object), doc);
    } catch (const GException&) {
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    doc.Close();
    return 0;
}
