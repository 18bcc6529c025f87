#include "pdf/native/GAFileWindow.h"

#include "pdf/objects/GAPDFFile.h"

#include <algorithm>

GAFileWindow::GAFileWindow(GAPDFFile* file) : mFile(file) {}

int64_t GAFileWindow::GetFileSize() {
    if (mFileSize < 0)
        mFileSize = std::max<int64_t>(0, mFile->GetSize());
    return mFileSize;
}

bool GAFileWindow::LoadAt(int64_t start) {
    return ReadFrom(start, kWindowSize);
}

void GAFileWindow::Borrow(const char* bytes, int32_t count, int64_t start) {
    mBytes.AssignBorrowed(bytes, count);
    mStart = start;
    mEnd = start + count;
}

int GAFileWindow::Refill(int64_t pos, int64_t keepFrom) {
    if (pos < 0 || pos >= GetFileSize())
        return -1;
    const int64_t from = std::max<int64_t>(0, std::min(keepFrom, pos));
    const int64_t needed = pos - from + 1;
    if (needed > kMaxKept)
        return -1;
    if (!ReadFrom(from, std::max(kWindowSize, needed + kWindowSize)) || pos >= mEnd)
        return -1;
    return static_cast<uint8_t>(mBytes.Data()[pos - mStart]);
}

bool GAFileWindow::ReadFrom(int64_t start, int64_t count) {
    mBytes = GBuffer();
    mStart = start;
    mEnd = start;
    if (start < 0 || start >= GetFileSize() || !mFile->SetPosition(start))
        return false;
    const int64_t wanted = std::min(count, GetFileSize() - start);
    const int32_t got = mFile->Read(mBytes, static_cast<int32_t>(wanted));
    // A file that answers more than it was asked for must not widen the window past its data.
    const int32_t kept = std::max(0, std::min(got, mBytes.Length()));
    mEnd = start + kept;
    return kept > 0;
}
