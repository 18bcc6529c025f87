#include "core/files/GFileInStream.h"

#include "core/streams/GExceptionContextScope.h"
#include "core/text/GBuffer.h"

#include <memory>

GFileInStream::GFileInStream(const GPathName& path) : mHolder(nullptr), mPosition(0) {
    auto file = std::make_unique<GPlatformFile>(path);
    {
        const GExceptionContextScope context(file->GetPathName());
        file->SetOpenFlags(GCommonFileImp::kRead);
        file->SetReopenPending(false);
        file->Open(GCommonFileImp::kRead);
        file->SetOpen(true);
    }
    mHolder = new Holder{file.release(), 1};
}

GFileInStream::GFileInStream(Holder* holder, int64_t position)
    : mHolder(holder), mPosition(position) {
    ++mHolder->mCount;
}

GFileInStream::~GFileInStream() {
    if (--mHolder->mCount == 0) {
        delete mHolder->mFile;
        delete mHolder;
    }
}

GInStream* GFileInStream::Clone() {
    return new GFileInStream(mHolder, mPosition);
}

int32_t GFileInStream::Read(GBuffer& out, int32_t n) {
    GPlatformFile& file = *mHolder->mFile;
    const GExceptionContextScope context(file.GetPathName());
    // A clone sharing the file may have moved it.
    if (file.GetStoredPosition() != mPosition) {
        file.SetStoredPosition(mPosition);
        file.SetSeekPending(true);
    }
    out.SetLength(0);
    if (n <= 0)
        return -1;
    if (file.IsSeekPending()) {
        file.ApplySeek();
        file.SetSeekPending(false);
    }
    const int32_t got = file.Read(out, n);
    if (got <= 0)
        return -1;
    mPosition += got;
    return got;
}

int64_t GFileInStream::Skip(int64_t n) {
    const int64_t left = GetSize() - mPosition;
    if (n > left)
        n = left;
    if (n <= 0)
        return 0;
    mPosition += n;
    return n;
}

void GFileInStream::Rewind() {
    mPosition = 0;
}

int64_t GFileInStream::GetSize() {
    GPlatformFile& file = *mHolder->mFile;
    // Only the query can fail: a size known already (every skip asks) needs no context.
    if (file.GetStoredSize() == -1) {
        const GExceptionContextScope context(file.GetPathName());
        file.SetStoredSize(file.QuerySize());
    }
    return file.GetStoredSize();
}

bool GFileInStream::IsFolder() {
    GPlatformFile& file = *mHolder->mFile;
    const GExceptionContextScope context(file.GetPathName());
    bool folder = false;
    const int64_t size = file.QuerySize(&folder);
    if (file.GetStoredSize() == -1)
        file.SetStoredSize(size);
    return folder;
}

void GFileInStream::SetGrownSize(int64_t size) {
    if (size > GetSize())
        mHolder->mFile->SetStoredSize(size);
}

const GPathName& GFileInStream::GetPathName() const {
    return mHolder->mFile->GetPathName();
}

void GFileInStream::SetDeleteOnClose(bool deleteOnClose) {
    mHolder->mFile->SetDeleteOnClose(deleteOnClose);
}
