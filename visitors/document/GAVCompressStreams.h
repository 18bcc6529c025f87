#pragma once

#include "pdf/objects/GAVisitor.h"
#include "visitors/document/GAVReplacementMap.h"

#include <cstdint>

// Re-encodes the streams of a walk with Flate (and, on request, an outer ASCII85 layer): LZW,
// RunLength and doubled Flate layers are decoded, image codecs stay, and a chain that starts
// with a filter the layer does not know is left alone. The references are not changed during
// the walk: each rewritten stream is a new stream of the document, entered in the replacement
// map for the replacement pass (GAVReplaceObjects).
class GAVCompressStreams : public GAVisitor {
public:
    GAVCompressStreams(bool keepASCII, bool addASCII85, bool convertASCIIHex, bool skipUnfiltered);
    ~GAVCompressStreams() override;

    void VisitStream(const GAStream& stream) override;

    const GAVReplacementMap& GetReplacements() const { return mReplacements; }

private:
    GAVReplacementMap mReplacements;
    bool mAddASCII85;
    bool mKeepASCII;
    bool mConvertASCIIHex;
    bool mSkipUnfiltered;
};
