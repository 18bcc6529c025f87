#pragma once

#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// An input stream over the stream of an open FreeType face, so that a font implementation can
// hand out its own bytes. The owner (the implementation whose face holds the stream) is kept
// alive by the adapter and its clones; every read positions itself, so any number of adapters
// read one FreeType stream by turns.
class GFFreeTypeStreamAdapter : public GInStream {
public:
    // A null stream throws GFException 700010.
    GFFreeTypeStreamAdapter(FT_Stream stream, GRefCount* owner);
    ~GFFreeTypeStreamAdapter() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    int64_t Skip(int64_t n) override;
    void Rewind() override { mPosition = 0; }

    int64_t GetSize() const;

private:
    FT_Stream mStream;
    GSharedObject<GRefCount> mOwner;
    int64_t mPosition;
};
