#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFParsedStream.h"

#include <cstdint>
#include <list>
#include <memory>

// Font programs parsed from the bytes of embedded font streams, by those bytes: a document
// opened again, or another one that embeds the same program, takes the parse (with the glyphs
// its font has loaded meanwhile) rather than parsing the program again. An entry is met only
// by the same bytes, compared whole, and a parse depends on nothing but the bytes, so the parse
// found is the one the bytes would give. Nothing here points into a document.
//
// At most the count and the bytes the store is made with are kept, the least recently used going
// first; an entry counts its bytes twice, for the copy a parse kept by Keep may hold in the font
// loader (one made by Parse reads the entry's bytes in place); all go at the low-memory message. A
// parse taken from the store stays alive for its holders when its entry goes. Renders and the model
// run on one thread: so does the store.
class GOFontProgramStore : public GReceiver<GEmptyMessage> {
public:
    static constexpr int32_t kMostPrograms = 32;
    static constexpr int64_t kMostBytes = int64_t(16) << 20;
    // The copies of its bytes an entry is counted as holding: its own and, for a parse of
    // other bytes given to Keep, the font loader's.
    static constexpr int32_t kCopiesHeld = 2;

    explicit GOFontProgramStore(int32_t mostPrograms = kMostPrograms,
                                int64_t mostBytes = kMostBytes);
    ~GOFontProgramStore() override;
    GOFontProgramStore(const GOFontProgramStore&) = delete;
    GOFontProgramStore& operator=(const GOFontProgramStore&) = delete;

    // The store of the process, which the object factory's loading of font programs shares,
    // made on first use.
    static GOFontProgramStore& Shared();
    // Lets the process's store go (the object factory's end); the next use makes another.
    static void ReleaseShared();
    // Whether font programs are looked up here by their bytes (the default); off, every
    // font-file stream is parsed on its own, the path the other is tested against.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // The parse kept for these bytes, which becomes the most recently used; false, out
    // untouched, when none is.
    bool Find(const GBuffer& bytes, GFParsedStream& out);
    // Keeps the parse under a copy of the bytes; one kept for them already stays. Programs
    // larger than GetMostProgramBytes are not kept.
    void Keep(const GBuffer& bytes, const GFParsedStream& parsed);
    // The parse of the bytes, made from them without a copy of the store's own; kept under them
    // (as Keep does) when no entry holds them yet. The bytes are taken.
    GFParsedStream Parse(GBuffer&& bytes);
    // The largest program kept.
    int64_t GetMostProgramBytes() const { return mMostBytes / kCopiesHeld; }
    void Clear();
    // The low-memory message lets every entry go.
    void Receive(int32_t id, const GEmptyMessage& message) override;

    int32_t GetCount() const { return int32_t(mEntries.size()); }
    int64_t GetBytes() const { return mBytes; }

private:
    struct Entry {
        uint64_t mHash = 0;
        // The stream the parse was made from, which owns the bytes (shared with the clones a
        // parse keeps), and those bytes.
        std::unique_ptr<GInStream> mSource;
        const GBuffer* mBytes = nullptr;
        GFParsedStream mParsed;
    };
    static uint64_t HashOf(const GBuffer& bytes);
    // Keeps the parse under the bytes owned by source, which the entry takes.
    void KeepOwned(std::unique_ptr<GInStream> source, const GBuffer& bytes, uint64_t hash,
                   const GFParsedStream& parsed);
    std::list<Entry>::iterator Lookup(const GBuffer& bytes, uint64_t hash);

    int32_t mMostPrograms;
    int64_t mMostBytes;
    // The most recently used first.
    std::list<Entry> mEntries;
    int64_t mBytes = 0;
};
