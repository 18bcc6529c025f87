#pragma once

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"

#include <cstdint>

class GFFileInfoCached;
class GFParsedStream;

// Finds fonts and CMaps by name and kind and opens the file behind a font record. This base
// finds nothing and opens nothing; a miss is false, never an exception.
class GFParsedStreamManager {
public:
    GFParsedStreamManager() = default;
    GFParsedStreamManager(const GFParsedStreamManager&) = delete;
    GFParsedStreamManager& operator=(const GFParsedStreamManager&) = delete;
    virtual ~GFParsedStreamManager();

    // Opens the font of a record this manager knows.
    virtual bool Open(GFFileInfoCached* record, GFParsedStream& out);
    // The name as UTF-8 bytes; CID-keyed fonts only when cidAllowed is not 0.
    virtual bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
                      int32_t cidAllowed);
    // "GFParsedStreamManager", "GFParsedStreamManagerFiles" or "GFParsedStreamManagerCombined".
    virtual GName GetClassKey() const;

    bool FindFont(const GBuffer& name, GFParsedStream& out, bool cidAllowed);
    bool FindMMFont(const GBuffer& name, GFParsedStream& out);
    // The CMap with every CMap it uses (usecmap) attached. False when the CMap is not found, or
    // when a CMap of its chain is missing or the chain comes back to a name it passed; the
    // CMap found is in out even then. 700044 when a CMap uses one of the other mapping kind.
    bool FindCMapCID(const GBuffer& name, GFParsedStream& out);
    bool FindCMapUnicode(const GBuffer& name, GFParsedStream& out);

private:
    bool FindCMapChain(const GBuffer& name, const GName& type, GFParsedStream& out,
                       GSet<GBuffer>& visited);
};
