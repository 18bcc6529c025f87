/*
 * Keeps a run of bytes and writes it out unchanged, whatever the operand width. The buffer pointer
 * is never null, because the constructors and SetBuffer replace null with an empty buffer, so the
 * other methods use it unchecked.
 */
#include "fonts/formats/GFCFFData.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <limits>

GFCFFData::GFCFFData() : GFCFFObject(CFFObjectKind::Data), mBuffer(new GBuffer) {}

GFCFFData::GFCFFData(GBuffer* buffer)
    : GFCFFObject(CFFObjectKind::Data), mBuffer(buffer ? buffer : new GBuffer) {}

GFCFFData::GFCFFData(CFFObjectKind kind) : GFCFFObject(kind), mBuffer(new GBuffer) {}

GFCFFData::~GFCFFData() = default;

void GFCFFData::SetBuffer(GBuffer* buffer) {
    mBuffer.reset(buffer ? buffer : new GBuffer);
}

int64_t GFCFFData::GetSize(int32_t) const {
    return mBuffer->Length();
}

void GFCFFData::Write(int32_t, GBuffer& out, GTable<CFFFixup>&) const {
    out += *mBuffer;
}

bool GFCFFData::Keep(const uint8_t* data, int64_t length, bool copy) {
    // The limit keeps the casts to int32_t below exact. On refusal the old contents stay.
    if (length < 0 || length > std::numeric_limits<int32_t>::max() / 2)
        return false;
    // Borrowed bytes must outlive this object's use of them.
    if (copy)
        mBuffer->Assign(data, int32_t(length));
    else
        mBuffer->AssignBorrowed(data, int32_t(length));
    return true;
}

int64_t GFCFFData::Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF&) {
    return Keep(data, length, copy) ? length : -1;
}
