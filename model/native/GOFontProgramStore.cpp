/*
 * Keeps parsed font programs in a list ordered by last use and finds them again by their bytes.
 * Find answers from the list, Keep files a parse made elsewhere, and Parse makes one itself; the
 * last two link it in through KeepOwned, which also evicts from the back. The running byte total
 * changes together with the list, and a low-memory message empties both.
 */
#include "model/native/GOFontProgramStore.h"

#include "core/memory/GAllocator.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GByteHash.h"

#include <cstring>

namespace {

GOFontProgramStore* gSharedProgramStore = nullptr;
bool gProgramStoreEnabled = true;

} // namespace

GOFontProgramStore& GOFontProgramStore::Shared() {
    if (!gSharedProgramStore)
        gSharedProgramStore = new GOFontProgramStore;
    return *gSharedProgramStore;
}

// Resetting the pointer lets Shared make a new store later; a reference taken from Shared before
// this call dangles.
void GOFontProgramStore::ReleaseShared() {
    delete gSharedProgramStore;
    gSharedProgramStore = nullptr;
}

// Only the flag changes: Find, Keep and Parse do not consult it, so a caller has to ask IsEnabled
// first.
void GOFontProgramStore::SetEnabled(bool enabled) {
    gProgramStoreEnabled = enabled;
}

bool GOFontProgramStore::IsEnabled() {
    return gProgramStoreEnabled;
}

GOFontProgramStore::GOFontProgramStore(int32_t mostPrograms, int64_t mostBytes)
    : mMostPrograms(mostPrograms), mMostBytes(mostBytes) {
    Connect(GAllocator::kLowMemoryMessageId);
}

GOFontProgramStore::~GOFontProgramStore() = default;

uint64_t GOFontProgramStore::HashOf(const GBuffer& bytes) {
    // The bytes are compared whole on a match: the hash only keeps most comparisons from
    // starting.
    return GHashBytes64(0, bytes.Data(), bytes.Length());
}

std::list<GOFontProgramStore::Entry>::iterator GOFontProgramStore::Lookup(const GBuffer& bytes,
                                                                          uint64_t hash) {
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
        if (it->mHash == hash && it->mBytes->Length() == bytes.Length() &&
            (bytes.Length() == 0 ||
             std::memcmp(it->mBytes->Data(), bytes.Data(), size_t(bytes.Length())) == 0))
            return it;
    return mEntries.end();
}

bool GOFontProgramStore::Find(const GBuffer& bytes, GFParsedStream& out) {
    const auto found = Lookup(bytes, HashOf(bytes));
    if (found == mEntries.end())
        return false;
    // Splicing relinks the node without copying it, so the iterator stays valid for the next line.
    mEntries.splice(mEntries.begin(), mEntries, found);
    out = found->mParsed;
    return true;
}

void GOFontProgramStore::Keep(const GBuffer& bytes, const GFParsedStream& parsed) {
    const uint64_t hash = HashOf(bytes);
    // An entry counts double, so with the default 16 MiB limit a 9 MiB program would count 18 MiB
    // and push out everything, itself included.
    if (bytes.Length() > GetMostProgramBytes() || mMostPrograms <= 0 ||
        Lookup(bytes, hash) != mEntries.end())
        return;
    auto* copy = new GBuffer(bytes);
    std::unique_ptr<GInStream> source(new GMemoryInStream(copy));
    KeepOwned(std::move(source), *copy, hash, parsed);
}

GFParsedStream GOFontProgramStore::Parse(GBuffer&& bytes) {
    auto* owned = new GBuffer(std::move(bytes));
    std::unique_ptr<GInStream> source(new GMemoryInStream(owned));
    // The parse reads through clones of the stream, which share its bytes.
    const GFParsedStream parsed(*source);
    const uint64_t hash = HashOf(*owned);
    if (owned->Length() <= GetMostProgramBytes() && mMostPrograms > 0 &&
        Lookup(*owned, hash) == mEntries.end())
        KeepOwned(std::move(source), *owned, hash, parsed);
    return parsed;
}

void GOFontProgramStore::KeepOwned(std::unique_ptr<GInStream> source, const GBuffer& bytes,
                                   uint64_t hash, const GFParsedStream& parsed) {
    // The entry is made whole before it is linked in: a low-memory message while it is made
    // clears the entries already kept and no half-made one.
    std::list<Entry> made(1);
    Entry& entry = made.front();
    entry.mHash = hash;
    entry.mSource = std::move(source);
    entry.mBytes = &bytes;
    entry.mParsed = parsed;
    mEntries.splice(mEntries.begin(), made);
    mBytes += int64_t(bytes.Length()) * kCopiesHeld;
    // The new entry is at the front and so the last to go. With the 16 MiB limit, a second 5 MiB
    // program raises the total from 10 to 20 MiB, and dropping the older returns it to 10. The
    // size is subtracted before pop_back destroys the buffer it is read from.
    while (!mEntries.empty() && (int32_t(mEntries.size()) > mMostPrograms || mBytes > mMostBytes)) {
        mBytes -= int64_t(mEntries.back().mBytes->Length()) * kCopiesHeld;
        mEntries.pop_back();
    }
}

void GOFontProgramStore::Clear() {
    mEntries.clear();
    mBytes = 0;
}

void GOFontProgramStore::Receive(int32_t id, const GEmptyMessage& /*message*/) {
    if (id != GAllocator::kLowMemoryMessageId || mEntries.empty())
        return;
    Clear();
    // Reported only when entries were really dropped; an empty store returns above.
    GAllocator::Get().SetMemoryReleased(true);
}
