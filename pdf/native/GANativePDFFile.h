#pragma once

#include "core/files/GFileBase.h"
#include "core/files/GPathName.h"
#include "pdf/objects/GAPDFFile.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GFileInStream;
class GInStream;

// The PDF file of a document opened from disk. Readers made by NewStreamAt share one open file
// and keep positions of their own; Read and Write work at the file's own position. The first
// Write reopens the file for reading and writing; until then Read goes through the readers'
// descriptor, so a document that is only read opens its file once.
class GANativePDFFile : public GAPDFFile {
public:
    // Opens the existing file for reading; throws the file layer's exception, naming the path,
    // when it cannot.
    explicit GANativePDFFile(const GPathName& path);

    // Whether Read shares the readers' descriptor until the first Write (on, the default) or
    // the file opens a descriptor of its own for it at once (off, the way before).
    static void SetOneDescriptor(bool on);
    ~GANativePDFFile() override;

    GInStream* NewStreamAt(int64_t offset) override;
    int64_t GetSize() override;
    int64_t GetPosition() override;
    bool SetPosition(int64_t position) override;
    int32_t Read(GBuffer& out, int32_t n) override;
    int32_t Write(const GBuffer& bytes) override;
    const GPathName& GetPathName() const override { return mPath; }

    // Whether a position change waits for the next transfer (for tests of the lazy seek).
    bool IsSeekPending() const;
    // Whether the path opened is a folder; the look finds the size too.
    bool IsFolder();

private:
    GPathName mPath;
    std::unique_ptr<GPlatformFile> mFile;
    // The source that NewStreamAt clones: clones share its open file.
    std::unique_ptr<GFileInStream> mReader;
};
