/*
 * Keeps an INDEX as its raw bytes and decodes count, offSize and offsets from them at each query.
 * Incoming bytes pass through Measure, which checks the offsets before Read keeps them. SetItems
 * and KeepItems do not edit the bytes in place: BuildIndex writes a complete INDEX into a new
 * buffer, which replaces the old one only if building worked. GetItem and BuildSubset both find an
 * item's bytes through ItemSpan, which guards against the buffer's end.
 */
#include "fonts/formats/GFCFFIndex.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFReportCFF.h"

#include <algorithm>

namespace {

enum : int32_t {
    kGFCFFIndexCorruptIndex = 700306,
    kGFCFFIndexOffsetOutsideIndex = 700304,
    kGFCFFIndexInvalidOffSize = 700305,
};

// Takes the last offset, which is one more than the data length: 254 bytes of data give 255 and
// one-byte offsets, 255 bytes give 256 and two-byte offsets.
int32_t OffSizeFor(int64_t lastOffset) {
    if (lastOffset <= 0xFF)
        return 1;
    if (lastOffset <= 0xFFFF)
        return 2;
    if (lastOffset <= 0xFFFFFF)
        return 3;
    return 4;
}

// Builds the INDEX of n items whose bytes item(i) gives.
template <class Item>
bool BuildIndex(int32_t n, Item item, GBuffer& out) {
    // out must not be the buffer the items point into, because it is cleared before they are
    // copied. item(i) runs three times per item and has to give the same span each time.
    out.SetLength(0);
    if (n > GFCFFIndex::kMaxCount || n < 0)
        return false;
    if (n == 0) {
        MakeEmptyCFFIndex(out);
        return true;
    }
    // Offsets start at 1, so items of 3 and 4 bytes give the offsets 1, 4 and 8: last is 8,
    // offSize is 1, and the whole INDEX takes 3 + 3 + 7 = 13 bytes.
    int64_t last = 1;
    for (int32_t i = 0; i < n; ++i)
        last += item(i).second;
    // The second limit assumes four-byte offsets, the widest case, so that the total size still
    // fits the int32_t passed to Reserve.
    if (last > 0xFFFFFFFFLL || last > 0x7FFFFFFF - 4 * (int64_t(n) + 1) - 3)
        return false;
    const int32_t offSize = OffSizeFor(last);
    out.Reserve(int32_t(3 + (int64_t(n) + 1) * offSize + last - 1));
    AppendBigEndian(out, uint32_t(n), 2);
    out.AppendByte(uint8_t(offSize));
    int64_t offset = 1;
    AppendBigEndian(out, uint64_t(offset), offSize);
    for (int32_t i = 0; i < n; ++i) {
        offset += item(i).second;
        AppendBigEndian(out, uint64_t(offset), offSize);
    }
    for (int32_t i = 0; i < n; ++i) {
        const auto bytes = item(i);
        out.Append(bytes.first, bytes.second);
    }
    return true;
}

} // namespace

void MakeEmptyCFFIndex(GBuffer& out) {
    static const uint8_t kEmpty[2] = {0, 0};
    out.Assign(kEmpty, 2);
}

GFCFFIndex::GFCFFIndex() : GFCFFData(CFFObjectKind::Index) {
    MakeEmptyCFFIndex(GetBuffer());
}

GFCFFIndex::GFCFFIndex(const GTable<GBuffer>& items) : GFCFFIndex() {
    SetItems(items);
}

GFCFFIndex::~GFCFFIndex() = default;

int64_t GFCFFIndex::Measure(const uint8_t* data, int64_t length, GFReportCFF& report) {
    if (length < 2) {
        report.ReportError(nullptr, kGFCFFIndexCorruptIndex);
        return -1;
    }
    const int64_t count = ReadBigEndian(data, 2);
    if (count == 0)
        return 2;
    if (length < 3)
        return -1;
    const int32_t offSize = data[2];
    if (offSize > 4 || offSize < 1) {
        report.ReportErrorWithValue(nullptr, kGFCFFIndexInvalidOffSize, offSize);
        return -1;
    }
    // Offsets count from the byte before the data, so header is one less than the data's start:
    // count 2 with offSize 1 gives 5, and offset 1 leads to byte 6.
    const int64_t header = 2 + (count + 1) * offSize;
    if (header + 1 > length) {
        report.ReportError(nullptr, kGFCFFIndexCorruptIndex);
        return -1;
    }
    const uint8_t* offsets = data + 3;
    const int64_t total = int64_t(ReadBigEndian(offsets + count * offSize, offSize)) + header;
    if (total > length) {
        report.ReportError(nullptr, kGFCFFIndexCorruptIndex);
        return -1;
    }
    for (int64_t i = 0; i <= count; ++i) {
        // Offsets count from 1: an offset of 0 would place the INDEX's end inside its own
        // offsets, and keeping that many bytes would cut them.
        const int64_t offset = ReadBigEndian(offsets + i * offSize, offSize);
        // This checks the range, not ascending order; ItemSpan gives an empty item where an offset
        // is followed by a smaller one.
        if (offset < 1 || offset + header > total) {
            report.ReportErrorWithValue(nullptr, kGFCFFIndexOffsetOutsideIndex, i);
            return -1;
        }
    }
    return total;
}

int64_t GFCFFIndex::Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) {
    const int64_t total = Measure(data, length, report);
    if (total < 0 || !Keep(data, total, copy))
        return -1;
    return total;
}

int32_t GFCFFIndex::GetCount() const {
    const GBuffer& bytes = GetBuffer();
    if (bytes.Length() < 2)
        return 0;
    return int32_t(ReadBigEndian(reinterpret_cast<const uint8_t*>(bytes.Data()), 2));
}

int32_t GFCFFIndex::GetOffSize() const {
    const GBuffer& bytes = GetBuffer();
    return bytes.Length() < 3 ? 0 : uint8_t(bytes.Data()[2]);
}

int64_t GFCFFIndex::GetItemStart(int32_t i) const {
    const int32_t offSize = GetOffSize();
    const uint8_t* data = reinterpret_cast<const uint8_t*>(GetBuffer().Data());
    return int64_t(ReadBigEndian(data + 3 + int64_t(i) * offSize, offSize)) +
           (int64_t(GetCount()) + 1) * offSize + 2;
}

void GFCFFIndex::ItemSpan(int32_t i, int64_t& start, int64_t& length) const {
    start = 0;
    length = 0;
    const int64_t count = GetCount();
    // A bad number or a buffer too short for the offsets leaves an empty span at 0, so callers can
    // add start to the data pointer without a check of their own.
    if (i < 0 || i >= count || 3 + (count + 1) * GetOffSize() > GetBuffer().Length())
        return;
    const int64_t first = GetItemStart(i);
    const int64_t end = std::min<int64_t>(GetItemStart(i + 1), GetBuffer().Length());
    if (end > first) {
        start = first;
        length = end - first;
    }
}

void GFCFFIndex::GetItem(int32_t i, GBuffer& out) const {
    int64_t start;
    int64_t length;
    ItemSpan(i, start, length);
    out.Assign(GetBuffer().Data() + start, int32_t(length));
}

void GFCFFIndex::GetItems(GTable<GBuffer>& out) const {
    const int32_t count = GetCount();
    out.Reserve(out.GetCount() + count);
    GBuffer item;
    for (int32_t i = 0; i < count; ++i) {
        GetItem(i, item);
        out.Append(item);
    }
}

bool GFCFFIndex::SetItems(const GTable<GBuffer>& items) {
    GBuffer* built = new GBuffer;
    const bool ok = BuildIndex(
        items.GetCount(),
        [&](int32_t i) { return std::make_pair(items[i].Data(), items[i].Length()); }, *built);
    if (!ok) {
        delete built;
        return false;
    }
    SetBuffer(built);
    return true;
}

// Copies all items out and rebuilds the INDEX, since an item of another length moves the offsets
// after it and may change offSize.
bool GFCFFIndex::ReplaceItem(int32_t i, const GBuffer& item) {
    GTable<GBuffer> items;
    GetItems(items);
    if (i < 0 || i >= items.GetCount())
        return false;
    items[i] = item;
    return SetItems(items);
}

// Checks the numbers before anything is written, so a bad one leaves out as it was. A number may
// occur twice; its item is then written twice.
bool GFCFFIndex::BuildSubset(const GTable<int>& numbers, GBuffer& out) const {
    const int32_t count = GetCount();
    for (int32_t k = 0; k < numbers.GetCount(); ++k) {
        if (numbers[k] < 0 || numbers[k] >= count)
            return false;
    }
    return BuildIndex(
        numbers.GetCount(),
        [&](int32_t k) {
            int64_t start;
            int64_t length;
            ItemSpan(numbers[k], start, length);
            return std::make_pair(GetBuffer().Data() + start, int32_t(length));
        },
        out);
}

bool GFCFFIndex::KeepItems(const GTable<int>& numbers) {
    if (numbers.GetCount() == 0) {
        GBuffer* empty = new GBuffer;
        MakeEmptyCFFIndex(*empty);
        SetBuffer(empty);
        return true;
    }
    // An INDEX without items stays as it is and counts as success, whatever numbers are asked for.
    if (GetBuffer().Length() < 2 || GetCount() == 0)
        return true;
    GBuffer* built = new GBuffer;
    if (!BuildSubset(numbers, *built)) {
        delete built;
        return false;
    }
    SetBuffer(built);
    return true;
}
