#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/files/GFileBase.h"
#include "core/files/GPathName.h"

#include <cstdint>

class FileTypeEntry;
class GBuffer;
class GString;

// The backing file of a document opened for update: changed objects and new stream data go
// here instead of memory. It is read and written in fixed pages through a cache with write-back,
// so many small writes cost little, memory stays bounded, and a low-memory alarm can empty the
// cache at once. The file is deleted with this object.
class GANativePDFTempFile : private GReceiver<GEmptyMessage> {
public:
    static constexpr int32_t kPageSize = 1024;
    // Pages held (clean and dirty together) before a flush empties the cache.
    static constexpr int32_t kMaxHeldPages = 25000;
    // A flush writes runs of consecutive dirty pages up to this many bytes at once.
    static constexpr int32_t kMaxRunBytes = 0x100000;
    static constexpr int32_t kLowMemorySignal = 102;

    // A new, empty file in the private temporary folder, named after the pattern with its run
    // of 'X' replaced by random letters and digits (and the type's extension when a type is
    // given). Created exclusively with mode 0600, so nobody else can own or read it; a name that
    // is taken is simply tried again with other letters.
    static GPathName CreateUniqueFile(const GString& pattern, const FileTypeEntry* type);

    // Opens the existing file for reading and writing.
    explicit GANativePDFTempFile(const GPathName& path);
    // Discards unwritten pages and deletes the file.
    ~GANativePDFTempFile() override;

    // False (out untouched) when the file cannot supply the whole page. A range beyond the
    // page's end gives fewer bytes.
    bool ReadPage(int32_t page, GBuffer& out, int32_t position, int32_t count);
    // The bytes must fit into the page from the position on.
    void WritePage(int32_t page, const GBuffer& bytes, int32_t position);
    // Writes the dirty pages in ascending order and empties the cache.
    void Flush();
    // Forgets the page without writing it.
    void DropPage(int32_t page);

    const GPathName& GetPathName() const { return mPath; }
    int32_t GetHeldPageCount() const { return mCleanPages.Count() + mDirtyPages.Count(); }
    int32_t GetDirtyPageCount() const { return mDirtyPages.Count(); }

private:
    void Receive(int32_t id, const GEmptyMessage& message) override;
    // Reads the page from the file into page; false when the file holds less than a page.
    bool ReadFromFile(int32_t page, GBuffer& out);
    void WriteRun(int32_t firstPage, const GBuffer& bytes);
    void FlushIfFull();
    static void CheckPage(int32_t page);
    static void ClearPages(GDict<int32_t, GBuffer*>& pages);

    GPathName mPath;
    GPlatformFile mFile;
    int32_t mPageSize;
    GDict<int32_t, GBuffer*> mCleanPages;
    GDict<int32_t, GBuffer*> mDirtyPages;
    bool mBusy;
    bool mLowMemory;
};
