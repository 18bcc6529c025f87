#pragma once

#include "fonts/formats/GFCFFObject.h"

#include <memory>

// Raw bytes: the operands of one DICT entry, or a whole charset, Encoding or FDSelect.
class GFCFFData : public GFCFFObject {
public:
    GFCFFData();
    // Takes the buffer over.
    explicit GFCFFData(GBuffer* buffer);
    ~GFCFFData() override;

    GBuffer& GetBuffer() const { return *mBuffer; }
    // Takes the buffer over and frees the old one.
    void SetBuffer(GBuffer* buffer);

    int64_t GetSize(int32_t width) const override;
    void Write(int32_t width, GBuffer& out, GTable<CFFFixup>& fixups) const override;
    int64_t Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) override;

protected:
    // For derived kinds that make their buffer themselves.
    explicit GFCFFData(CFFObjectKind kind);
    // Keeps length bytes of data, copied or borrowed; false when they do not fit a buffer.
    bool Keep(const uint8_t* data, int64_t length, bool copy);

private:
    std::unique_ptr<GBuffer> mBuffer;
};
