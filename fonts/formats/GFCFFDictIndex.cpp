/*
 * Reads and writes an INDEX whose items are DICTs. ComputeLayout is the one place that picks the
 * offset size, and both GetSize and Write go through it, so the announced size and the written
 * bytes agree. ReadAt parses the header, checks the offsets and hands each item's bytes to a new
 * DICT, for all items or a single one.
 */
#include "fonts/formats/GFCFFDictIndex.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFReportCFF.h"

namespace {

enum : int32_t {
    kGFCFFDictIndexIndexOutOfBounds = 700302,
    kGFCFFDictIndexCorruptDict = 700303,
    kOffsetOutsideIndex = 700304,
    kInvalidOffSize = 700305,
    kGFCFFDictIndexCorruptIndex = 700306,
};

} // namespace

GFCFFDictIndex::GFCFFDictIndex() : GFCFFObject(CFFObjectKind::DictIndex) {}

GFCFFDictIndex::~GFCFFDictIndex() = default;

GFCFFDict* GFCFFDictIndex::GetDict(int32_t i) const {
    // The cast holds because AppendDict and ReadAt let nothing but DICTs into the table.
    return static_cast<GFCFFDict*>(mDicts[i].Get());
}

bool GFCFFDictIndex::AppendDict(const GSmartPtr<GFCFFObject>& dict) {
    if (dict.IsNull() || dict->GetKind() != CFFObjectKind::Dict)
        return false;
    mDicts.Append(dict);
    return true;
}

void GFCFFDictIndex::ComputeLayout(int32_t width, int32_t& offSize, int64_t& size) const {
    if (mDicts.GetCount() == 0) {
        offSize = 0;
        size = 2;
        return;
    }
    // The 3 bytes are the count and the offSize; n offsets follow, one more than there are DICTs.
    // DICTs of 10 and 20 bytes give s = 33 and n = 3, so offSize is 1 and the size 36.
    int64_t s = 3;
    for (int32_t i = 0; i < mDicts.GetCount(); ++i)
        s += GetDict(i)->GetSize(width);
    const int64_t n = int64_t(mDicts.GetCount()) + 1;
    // The test uses the whole size, which is larger than the last offset, so every offset fits the
    // chosen width.
    if (s + n <= 255) {
        offSize = 1;
        size = s + n;
    } else if (s + 2 * n <= 65535) {
        offSize = 2;
        size = s + 2 * n;
    } else {
        offSize = 4;
        size = s + 4 * n;
    }
}

int64_t GFCFFDictIndex::GetSize(int32_t width) const {
    int32_t offSize;
    int64_t size;
    ComputeLayout(width, offSize, size);
    return size;
}

void GFCFFDictIndex::Write(int32_t width, GBuffer& out, GTable<CFFFixup>& fixups) const {
    int32_t offSize;
    int64_t size;
    ComputeLayout(width, offSize, size);
    // The writer refuses more DICTs than the count holds before it gets here.
    AppendBigEndian(out, uint32_t(mDicts.GetCount()), 2);
    if (mDicts.GetCount() == 0)
        return;
    out.AppendByte(uint8_t(offSize));
    // All offsets come before the first DICT, so they are summed from GetSize. For DICTs of 10 and
    // 20 bytes they are 1, 11 and 31.
    int64_t offset = 1;
    AppendBigEndian(out, uint64_t(offset), offSize);
    for (int32_t i = 0; i < mDicts.GetCount(); ++i) {
        offset += GetDict(i)->GetSize(width);
        AppendBigEndian(out, uint64_t(offset), offSize);
    }
    for (int32_t i = 0; i < mDicts.GetCount(); ++i)
        GetDict(i)->Write(width, out, fixups);
}

int64_t GFCFFDictIndex::Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) {
    return ReadAt(data, length, copy, report, -1);
}

// A single item that was asked for ends up at position 0 of the table, whatever its number in the
// INDEX. After a failure the DICTs read so far remain.
int64_t GFCFFDictIndex::ReadAt(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report,
                               int32_t which) {
    mDicts.RemoveAll();
    if (length < 2) {
        report.ReportError(this, kGFCFFDictIndexCorruptIndex);
        return -1;
    }
    const int64_t count = ReadBigEndian(data, 2);
    // This comes before the empty case, so asking for an item of an empty INDEX is an error.
    if (which >= 0 && count <= which) {
        report.ReportErrorWithValue(this, kGFCFFDictIndexIndexOutOfBounds, which);
        return -1;
    }
    if (count == 0)
        return 2;
    if (length < 3)
        return -1;
    const int32_t offSize = data[2];
    if (offSize > 4 || offSize < 1) {
        report.ReportErrorWithValue(this, kInvalidOffSize, offSize);
        return -1;
    }
    // One less than where the items start, because offsets count from 1. With two DICTs and
    // offSize 1 it is 5, and offset 1 leads to byte 6.
    const int64_t header = 2 + (count + 1) * offSize;
    if (header + 1 > length) {
        report.ReportError(this, kGFCFFDictIndexCorruptIndex);
        return -1;
    }
    const uint8_t* offsets = data + 3;
    auto offset = [&](int64_t i) { return int64_t(ReadBigEndian(offsets + i * offSize, offSize)); };
    // Offsets count from 1, and the last one gives the INDEX's end, also when only one DICT is
    // read.
    const int64_t total = header + offset(count);
    if (offset(count) < 1) {
        report.ReportErrorWithValue(this, kOffsetOutsideIndex, count);
        return -1;
    }
    const int64_t first = which >= 0 ? which : 0;
    const int64_t last = which >= 0 ? which : count - 1;
    for (int64_t i = first; i <= last; ++i) {
        const int64_t start = header + offset(i);
        const int64_t end = header + offset(i + 1);
        // An item must have at least one byte and end within the data before its DICT may read it.
        if (offset(i) < 1 || end <= start || end > length) {
            report.ReportErrorWithValue(this, kOffsetOutsideIndex, i);
            return -1;
        }
        GFCFFDict* dict = new GFCFFDict;
        // The table owns the DICT before it is read, so it is still alive when an error names it.
        mDicts.Append(GSmartPtr<GFCFFObject>(dict));
        if (dict->Read(data + start, end - start, copy, report) < 0) {
            report.ReportError(dict, kGFCFFDictIndexCorruptDict);
            return -1;
        }
    }
    if (total > length) {
        report.ReportError(this, kGFCFFDictIndexCorruptIndex);
        return -1;
    }
    return total;
}
