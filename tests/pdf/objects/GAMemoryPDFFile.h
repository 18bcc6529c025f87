#pragma once

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAPDFFile.h"

#include <cstring>
#include <string>

// A PDF file held in memory, so that byte cases need no scratch files.
class GAMemoryPDFFile : public GAPDFFile {
public:
    explicit GAMemoryPDFFile(const std::string& bytes)
        : mBytes(bytes.data(), static_cast<int32_t>(bytes.size())), mPosition(0) {}

    GInStream* NewStreamAt(int64_t offset) override {
        return new GPartialInStream(new GMemoryInStream(mBytes), offset, -1);
    }
    int64_t GetSize() override { return mBytes.Length(); }
    int64_t GetPosition() override { return mPosition; }
    bool SetPosition(int64_t position) override {
        mPosition = position;
        return true;
    }
    int32_t Read(GBuffer& out, int32_t n) override {
        out.SetLength(0);
        if (n <= 0 || mPosition < 0 || mPosition >= mBytes.Length())
            return -1;
        const int64_t left = mBytes.Length() - mPosition;
        const int32_t count = left < n ? static_cast<int32_t>(left) : n;
        out.Assign(mBytes.Data() + mPosition, count);
        mPosition += count;
        return count;
    }
    int32_t Write(const GBuffer&) override { return -1; }
    const GPathName& GetPathName() const override { return mPath; }

private:
    GBuffer mBytes;
    int64_t mPosition;
    GPathName mPath;
};
