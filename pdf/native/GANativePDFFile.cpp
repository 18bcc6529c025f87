#include "pdf/native/GANativePDFFile.h"

#include "core/files/GFileInStream.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"

namespace {

bool sOneDescriptor = true;

} // namespace

void GANativePDFFile::SetOneDescriptor(bool on) {
    sOneDescriptor = on;
}

GANativePDFFile::GANativePDFFile(const GPathName& path) : mPath(path) {
    const GExceptionContextScope context(mPath);
    auto file = std::make_unique<GPlatformFile>(mPath);
    // The readers' open reports a file that cannot be opened just as this one would.
    if (!sOneDescriptor)
        file->Open(GCommonFileImp::kRead | GCommonFileImp::kShareRead);
    file->SetOpen(true);
    file->SetStoredPosition(0);
    // Reading is all most documents need; an incremental save reopens for writing.
    file->SetOpenFlags(GCommonFileImp::kRead | GCommonFileImp::kWrite);
    file->SetReopenPending(true);
    mReader = std::make_unique<GFileInStream>(mPath);
    mFile = std::move(file);
}

GANativePDFFile::~GANativePDFFile() = default;

GInStream* GANativePDFFile::NewStreamAt(int64_t offset) {
    const GExceptionContextScope context(mPath);
    return new GPartialInStream(mReader->Clone(), offset, -1);
}

int64_t GANativePDFFile::GetSize() {
    // Only the query can fail: a size known already (every read asks) needs no context.
    if (mFile->GetStoredSize() == -1) {
        const GExceptionContextScope context(mPath);
        mFile->SetStoredSize(mFile->HasDescriptor() ? mFile->QuerySize() : mReader->GetSize());
    }
    return mFile->GetStoredSize();
}

bool GANativePDFFile::IsFolder() {
    const GExceptionContextScope context(mPath);
    // The readers' descriptor is open on the same path whether or not this file has its own.
    const bool folder = mReader->IsFolder();
    if (mFile->GetStoredSize() == -1)
        mFile->SetStoredSize(mReader->GetSize());
    return folder;
}

int64_t GANativePDFFile::GetPosition() {
    const GExceptionContextScope context(mPath);
    return mFile->GetPosition();
}

bool GANativePDFFile::SetPosition(int64_t position) {
    if (position != mFile->GetStoredPosition()) {
        mFile->SetStoredPosition(position < 0 ? 0 : position);
        mFile->SetSeekPending(true);
    }
    return true;
}

bool GANativePDFFile::IsSeekPending() const {
    return mFile->IsSeekPending();
}

int32_t GANativePDFFile::Read(GBuffer& out, int32_t n) {
    const GExceptionContextScope context(mPath);
    out.SetLength(0);
    if (n <= 0)
        return -1;
    if (mFile->IsSeekPending()) {
        mFile->ApplySeek();
        mFile->SetSeekPending(false);
    }
    // A read never asks for more than the file holds, so a count from outside cannot make a
    // large allocation.
    const int64_t left = GetSize() - mFile->GetPosition();
    if (left <= 0)
        return -1;
    const int32_t want = left < n ? static_cast<int32_t>(left) : n;
    if (mFile->HasDescriptor()) {
        const int32_t got = mFile->Read(out, want);
        return got > 0 ? got : -1;
    }
    const int64_t position = mFile->GetStoredPosition();
    mReader->Rewind();
    mReader->Skip(position);
    const int32_t got = mReader->Read(out, want);
    if (got <= 0)
        return -1;
    mFile->SetStoredPosition(position + got);
    return got;
}

int32_t GANativePDFFile::Write(const GBuffer& bytes) {
    const GExceptionContextScope context(mPath);
    if (bytes.IsEmpty())
        return -1;
    if (mFile->IsReopenPending()) {
        mFile->Reopen(mFile->GetOpenFlags());
        mFile->SetReopenPending(false);
    }
    if (mFile->IsSeekPending()) {
        mFile->ApplySeek();
        mFile->SetSeekPending(false);
    }
    const int32_t written = mFile->Write(bytes);
    // The readers know the size they found; what this file appends is theirs to read too.
    mReader->SetGrownSize(GetSize());
    return written > 0 ? written : -1;
}
