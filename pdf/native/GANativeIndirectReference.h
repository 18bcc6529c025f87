#pragma once

#include "pdf/native/GAObjectNativeImp.h"

#include <cstdint>

// What a file-backed container holds in place of an indirect object: the target's number and
// generation, resolved through the document's factory when read.
class GANativeIndirectReference : public GAObjectNativeImp {
public:
    GANativeIndirectReference(uint32_t number, uint16_t generation, GADocImp* doc = nullptr);
    ~GANativeIndirectReference() override;

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kReference; }
    // Two references are never equivalent: comparisons look at their targets.
    bool IsEquivalent(const GAObject& other, GAEquivalenceStrategy& strategy) override;
    // The target's hash, so that references to equal objects hash alike.
    uint32_t Hash(GAHashingStrategy& strategy) override;
    void PushWalkEntries(GTable<GAWalkEntry>& stack) override;

    // A reference is not stored in a container: the target is.
    GAObject ValueForContainer(uint32_t containerWord, uint16_t containerGeneration) override;
    void MarkChanged() override {}
    void SetCompressed(bool) override {}
    // Lists the target instead of mixing in a value.
    void HashInto(GADuplicateHasher& hasher) override;
    // " N G R", renumbered when the table holds the target. While an UnlistedAsNullScope is
    // open, a target the table does not hold is written " null".
    int64_t Write(GOutStream& out, const RenumberTable* renumber) override;
    int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) override;

    // The target, loaded by the factory; the shared null object when it is missing or free.
    // A reference read from the file whose target the file's table does not list stays null:
    // a new object that later takes its number is not what the file meant.
    GAObject Resolve() const;
    // Read from the file and naming an object that the file's table does not hold. Such a
    // reference reads, writes and hashes as null.
    bool IsDangling() const;

    // Open while the factory parses bytes of the PDF file itself (not the texts an update keeps
    // elsewhere): references made inside are marked as read from the file, and the highest
    // object number they name is kept in highest. One for the process; used by one thread.
    class FileReadScope {
    public:
        explicit FileReadScope(uint32_t& highest);
        ~FileReadScope();
        FileReadScope(const FileReadScope&) = delete;
        FileReadScope& operator=(const FileReadScope&) = delete;

    private:
        uint32_t* mOuter;
    };

    // Open while a save writes objects under a table that holds every object it writes: a
    // reference to anything else names an object that is not in the file being written (it
    // read as null), and its number may belong to another object there. One for the process;
    // used by one thread.
    class UnlistedAsNullScope {
    public:
        UnlistedAsNullScope();
        ~UnlistedAsNullScope();
        UnlistedAsNullScope(const UnlistedAsNullScope&) = delete;
        UnlistedAsNullScope& operator=(const UnlistedAsNullScope&) = delete;

    private:
        bool mOuter;
    };

private:
    enum Origin : uint8_t { kMadeHere, kReadUnchecked, kReadListed, kReadDangling };
    // Decided on first use from the file's table, which never changes once read.
    mutable Origin mOrigin;
};
