/*
 * Turns lookups by name and kind into calls of one virtual Find, so a derived manager that
 * overrides Find also changes what the font and CMap lookups here return. A CMap lookup goes on
 * from the CMap found to the one it uses, and so on up the chain, with a set of visited names
 * shared by the whole walk.
 */
#include "fonts/management/GFParsedStreamManager.h"

#include "fonts/management/GFCMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStream.h"

GFParsedStreamManager::~GFParsedStreamManager() = default;

bool GFParsedStreamManager::Open(GFFileInfoCached*, GFParsedStream&) {
    return false;
}

bool GFParsedStreamManager::Find(const GBuffer&, const GName&, GFParsedStream&, int32_t) {
    return false;
}

GName GFParsedStreamManager::GetClassKey() const {
    return GName("GFParsedStreamManager");
}

bool GFParsedStreamManager::FindFont(const GBuffer& name, GFParsedStream& out, bool cidAllowed) {
    return Find(name, GFKinds::Font(), out, cidAllowed ? 1 : 0);
}

bool GFParsedStreamManager::FindMMFont(const GBuffer& name, GFParsedStream& out) {
    return Find(name, GFKinds::FontMMType1(), out, 0);
}

bool GFParsedStreamManager::FindCMapCID(const GBuffer& name, GFParsedStream& out) {
    GSet<GBuffer> visited;
    if (FindCMapChain(name, GFKinds::CMapCID(), out, visited))
        return true;
    // The identity CMaps are known without their files.
    GFCMapCID identity;
    // Also reached when the CMap was found but its chain failed; out is replaced only if the name
    // is an identity one.
    if (!GFCMapCID::MakeIdentity(name, identity))
        return false;
    out = identity;
    return true;
}

bool GFParsedStreamManager::FindCMapUnicode(const GBuffer& name, GFParsedStream& out) {
    GSet<GBuffer> visited;
    return FindCMapChain(name, GFKinds::CMapUnicode(), out, visited);
}

bool GFParsedStreamManager::FindCMapChain(const GBuffer& name, const GName& type,
                                          GFParsedStream& out, GSet<GBuffer>& visited) {
    // A chain that names a CMap it passed would otherwise be followed for ever: the cache
    // hands back the same CMap each time.
    if (!visited.Add(name))
        return false;
    if (!Find(name, type, out, 0))
        return false;
    const GFCMap cmap(out);
    GBuffer parentName;
    if (!cmap.GetUseCMapName(parentName))
        return true;
    GFParsedStream parent;
    // The parent's own chain is completed before it is attached. If A uses B and B uses C, C is
    // attached to B first, then B to A; if C is missing, neither link is made and the failure
    // passes up to A.
    if (!FindCMapChain(parentName, type, parent, visited))
        return false;
    GFCMap(out).SetUseCMap(GFCMap(parent));
    return true;
}
