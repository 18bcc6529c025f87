#pragma once

#include "core/files/GFileBase.h"
#include "core/streams/GInStream.h"

#include <cstdint>

class GBuffer;
class GPathName;

// Reads a file. Clones share the open file and keep positions of their own; they must not read
// at the same time, since every read goes through the one shared descriptor.
class GFileInStream : public GInStream {
public:
    // Opens the existing file for reading; throws (path: message) when it cannot.
    explicit GFileInStream(const GPathName& path);
    ~GFileInStream() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    // Moves on without touching the file, at most to its end.
    int64_t Skip(int64_t n) override;
    void Rewind() override;
    int64_t GetSize();
    // Whether the open path is a folder (which opens for reading but holds no bytes); the look
    // also finds the size, which GetSize then answers without looking again.
    bool IsFolder();
    const GPathName& GetPathName() const;
    // The file is deleted when the last of this stream and its clones closes it: a temporary
    // file that lives exactly as long as its readers.
    void SetDeleteOnClose(bool deleteOnClose);

private:
    struct Holder {
        GPlatformFile* mFile;
        int32_t mCount;
    };

    GFileInStream(Holder* holder, int64_t position);

    Holder* mHolder;
    int64_t mPosition;
};
