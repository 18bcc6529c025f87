/*
 * Keeps fixed-size pages of one file in two tables, clean pages as read and dirty pages not yet
 * written, with a page in at most one of them. Reads fill the clean table, writes move or load a
 * page into the dirty one, and both end by checking the page limit. A flush sorts the dirty pages,
 * writes neighbours together and then empties both tables. The low-memory signal takes the same
 * flush path, unless a read or write is under way, which is what the busy flag tells it.
 */
#include "pdf/native/GANativePDFTempFile.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GCommonFileImp.h"
#include "core/memory/GAllocator.h"
#include "core/platform/posix/PPosixFolderTree.h"
#include "core/platform/posix/PPosixRandom.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int32_t kUniqueNameFailed = 40063;
constexpr int32_t kInvalidPageAccess = 40290;
// 62 choices per letter: five letters give about 9 * 10^8 names, so guessing the next one is
// hopeless even before the exclusive creation refuses a name taken in between.
constexpr char kNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Must equal the number of letters above (26 + 26 + 10); a larger value would let the random index
// reach the terminating zero or beyond.
constexpr int32_t kNameLetterCount = 62;
constexpr int32_t kNameAttempts = 100;

// A run of X of at least this length is what gets replaced; shorter runs would make names
// easy to exhaust.
constexpr size_t kMinRandomLetters = 5;

} // namespace

GPathName GANativePDFTempFile::CreateUniqueFile(const GString& pattern, const FileTypeEntry* type) {
    const GPathName folder(-2);
    if (folder.IsEmpty())
        throw GSimpleException(kUniqueNameFailed);
    const std::string folderText = GString::ToStdString(folder.GetPathString(), GUtf8EncodingGet());
    PPosixFolderTree::MakeFolders(folderText, 0700);

    // Only the last run of X is replaced: "aXXXXXbXXXXXX" gives start 7 and length 6, and the
    // first run stays as it is.
    std::string name = GString::ToStdString(pattern, GUtf8EncodingGet());
    size_t start = name.rfind('X');
    size_t length = 0;
    if (start != std::string::npos) {
        while (start > 0 && name[start - 1] == 'X')
            --start;
        while (start + length < name.size() && name[start + length] == 'X')
            ++length;
    }
    if (length < kMinRandomLetters) {
        // Too short a run (or none): the random letters go at the end of the name.
        name.append(kMinRandomLetters, 'X');
        length = kMinRandomLetters;
        start = name.size() - length;
    }
    // Added after start and length are fixed, so an X in the extension is never replaced.
    if (type && !type->GetExtension().IsEmpty())
        name += "." + GString::ToStdString(type->GetExtension(), GUtf8EncodingGet());

    for (int32_t attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = name;
        for (size_t i = 0; i < length; ++i)
            candidate[start + i] = kNameLetters[PPosixRandom::Next32() % kNameLetterCount];
        const std::string path = folderText + "/" + candidate;
        // The exclusive creation is itself the test for a free name, so no other process can slip
        // in between a check and the creation. Any false result uses up one attempt.
        if (PPosixFolderTree::CreateFileExclusive(path, 0600)) {
            GPathName created;
            created.SetNativePath(GString::FromStdString(path, GUtf8EncodingGet()));
            return created;
        }
    }
    throw GSimpleException(kUniqueNameFailed);
}

GANativePDFTempFile::GANativePDFTempFile(const GPathName& path)
    : mPath(path), mFile(path), mPageSize(kPageSize), mBusy(false), mLowMemory(false) {
    Connect(kLowMemorySignal);
    GExceptionContextScope context(mPath);
    mFile.Open(GCommonFileImp::kRead | GCommonFileImp::kWrite | GCommonFileImp::kOpenAlways |
               GCommonFileImp::kShareRead);
    mFile.SetOpen(true);
}

GANativePDFTempFile::~GANativePDFTempFile() {
    // Disconnected first, so that no alarm starts a flush while the pages are being deleted.
    Disconnect(kLowMemorySignal);
    ClearPages(mCleanPages);
    ClearPages(mDirtyPages);
    try {
        mFile.Close();
    } catch (const GException&) {
        // The file is deleted below; what it failed to write does not matter any more.
    }
    mPath.DeleteFileNoThrow();
}

void GANativePDFTempFile::ClearPages(GDict<int32_t, GBuffer*>& pages) {
    for (int32_t i = pages.Next(0); i >= 0; i = pages.Next(i + 1))
        delete pages.ValueAt(i);
    pages.RemoveAll();
}

void GANativePDFTempFile::CheckPage(int32_t page) {
    if (page < 0)
        throw GSimpleException(kInvalidPageAccess);
}

bool GANativePDFTempFile::ReadFromFile(int32_t page, GBuffer& out) {
    // Widened before multiplying: page 3000000 starts at byte 3072000000, beyond 32 bits.
    const int64_t offset = int64_t(page) * mPageSize;
    if (mFile.GetPosition() != offset) {
        GExceptionContextScope context(mPath);
        mFile.SetStoredPosition(offset);
    }
    mFile.Read(out, mPageSize);
    // Page 4 ends at 5120, which is where page 5 starts, so reading pages in order needs no new
    // position.
    mFile.SetStoredPosition(offset + out.Length());
    // A short last page counts as a failure here, but its bytes stay in out, and WritePage builds
    // on them.
    return out.Length() == mPageSize;
}

bool GANativePDFTempFile::ReadPage(int32_t page, GBuffer& out, int32_t position, int32_t count) {
    CheckPage(page);
    const bool wasBusy = mBusy;
    // While this is set, an alarm only marks low memory, so the page pointers used below stay
    // valid. The old value comes back on every exit, exceptions included.
    mBusy = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{mBusy, wasBusy};

    GBuffer* const* found = mCleanPages.Find(page);
    if (!found)
        found = mDirtyPages.Find(page);
    GBuffer* bytes = found ? *found : nullptr;
    if (!bytes) {
        auto fresh = std::make_unique<GBuffer>();
        if (!ReadFromFile(page, *fresh))
            return false;
        bytes = fresh.release();
        mCleanPages.Set(page, bytes);
    }
    const int32_t length = bytes->Length();
    // With a full page of 1024 bytes, position 1000 and count 100 give 24 bytes; a position past
    // the end gives none.
    const int32_t from = std::clamp(position, 0, length);
    const int32_t available = length - from;
    const int32_t n = std::clamp(count, 0, available);
    // Taken before the flush below, which may delete the buffer that bytes points to.
    out = GBuffer(bytes->Data() + from, n);
    FlushIfFull();
    return true;
}

void GANativePDFTempFile::WritePage(int32_t page, const GBuffer& bytes, int32_t position) {
    CheckPage(page);
    // Subtracting avoids the overflow that position plus length could have. A position equal to
    // the page size passes only with no bytes.
    if (position < 0 || position > mPageSize || bytes.Length() > mPageSize - position)
        throw GSimpleException(kInvalidPageAccess);
    const bool wasBusy = mBusy;
    mBusy = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{mBusy, wasBusy};

    if (GBuffer* const* clean = mCleanPages.Find(page)) {
        GBuffer* moved = *clean;
        mCleanPages.Remove(page);
        mDirtyPages.Set(page, moved);
    }
    GBuffer* const* dirty = mDirtyPages.Find(page);
    GBuffer* target = dirty ? *dirty : nullptr;
    if (!target) {
        auto fresh = std::make_unique<GBuffer>();
        // A partial write keeps the rest of the page as the file has it.
        if (position != 0 || bytes.Length() != mPageSize)
            ReadFromFile(page, *fresh);
        // Every dirty page must be exactly one page long, because Flush finds file offsets by
        // joining whole pages. Ten bytes written at 100 into an empty file give 1024 zeros with
        // bytes 100 to 109 replaced.
        if (fresh->Length() < mPageSize) {
            const std::string zeros(size_t(mPageSize - fresh->Length()), '\0');
            fresh->Append(zeros.data(), int32_t(zeros.size()));
        }
        target = fresh.release();
        mDirtyPages.Set(page, target);
    }
    target->ReplaceBytes(position, bytes.Length(), bytes.Data(), bytes.Length());
    FlushIfFull();
}

void GANativePDFTempFile::FlushIfFull() {
    if (GetHeldPageCount() > kMaxHeldPages)
        Flush();
}

void GANativePDFTempFile::WriteRun(int32_t firstPage, const GBuffer& bytes) {
    GExceptionContextScope context(mPath);
    mFile.SetStoredPosition(int64_t(firstPage) * mPageSize);
    mFile.Write(bytes);
    mFile.SetStoredPosition(int64_t(firstPage) * mPageSize + bytes.Length());
}

void GANativePDFTempFile::Flush() {
    GTable<int32_t> pages;
    for (int32_t i = mDirtyPages.Next(0); i >= 0; i = mDirtyPages.Next(i + 1))
        pages.Append(mDirtyPages.KeyAt(i));
    if (pages.GetCount() > 1)
        std::sort(&pages[0], &pages[0] + pages.GetCount());
    // 0x100000 / 1024 makes 1024 pages per run.
    const int32_t pagesPerRun = std::max(1, kMaxRunBytes / mPageSize);
    const int32_t count = pages.GetCount();
    int32_t i = 0;
    while (i < count) {
        GBuffer run;
        const int32_t first = pages[i];
        int32_t inRun = 0;
        // Dirty pages 3, 4, 5 and 9 go out as one run of three at offset 3072 and one page at
        // offset 9216.
        while (i < count && pages[i] == first + inRun && inRun < pagesPerRun) {
            GBuffer* const* page = mDirtyPages.Find(pages[i]);
            run += **page;
            if (mLowMemory) {
                delete *page;
                mDirtyPages.Remove(pages[i]);
            }
            ++inRun;
            ++i;
            // Under low memory every page goes out alone, so that its memory returns at once.
            if (mLowMemory)
                break;
        }
        WriteRun(first, run);
    }
    // Reached only when every run was written; outside low memory, a write that throws leaves the
    // dirty pages held for another flush.
    ClearPages(mCleanPages);
    ClearPages(mDirtyPages);
    mLowMemory = false;
}

void GANativePDFTempFile::DropPage(int32_t page) {
    if (GBuffer* const* clean = mCleanPages.Find(page)) {
        delete *clean;
        mCleanPages.Remove(page);
    }
    if (GBuffer* const* dirty = mDirtyPages.Find(page)) {
        delete *dirty;
        mDirtyPages.Remove(page);
    }
}

void GANativePDFTempFile::Receive(int32_t, const GEmptyMessage&) {
    mLowMemory = true;
    // If busy, the mark stays set until the next Flush, which then writes page by page.
    if (mBusy || GetHeldPageCount() == 0)
        return;
    mBusy = true;
    try {
        Flush();
    } catch (...) {
        mBusy = false;
        throw;
    }
    mBusy = false;
    GAllocator::Get().SetMemoryReleased(true);
}
