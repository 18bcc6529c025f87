/*
 * Extracts one member of a TrueType collection as a standalone font file. ReadMemberDirectory
 * finds the member's tables, and MemberSources lays out a new directory followed by the tables in
 * the same order, with checksums worked out afresh through TableChecksum. The 'head' table is
 * filled in late, because it carries a value that depends on the sum of the whole file. A file
 * that is no collection is passed on whole.
 */
#include "fonts/formats/GFStripperTTC.h"

#include "core/streams/GMemoryInStream.h"
#include "core/streams/GPaddedInStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFFreeTypeStreamAdapter.h"
#include "fonts/management/GFException.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kHeadTag = 0x68656164;
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;
constexpr int32_t kChecksumChunk = 1024;
constexpr int32_t kAdjustmentOffset = 8;

struct TableRecord {
    uint32_t mTag;
    uint32_t mOffset;
    uint32_t mLength;
};

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Put16(GBuffer& out, uint32_t value) {
    out.AppendByte(uint8_t(value >> 8));
    out.AppendByte(uint8_t(value));
}

void Put32(GBuffer& out, uint32_t value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

bool ReadAt(GInStream& stream, int64_t offset, int32_t n, GBuffer& out) {
    stream.Rewind();
    if (offset > 0 && stream.Skip(offset) != offset)
        return false;
    return stream.Read(out, n) == n;
}

uint32_t ChecksumOf(const GBuffer& bytes) {
    GMemoryInStream stream(bytes);
    return TableChecksum(stream);
}

// The member's directory, read from the collection header: false for an ordinary sfnt file.
bool ReadMemberDirectory(GInStream& file, int64_t faceIndex, uint32_t& version,
                         std::vector<TableRecord>& tables) {
    GBuffer header;
    if (!ReadAt(file, 0, 12, header))
        return false;
    const auto* h = reinterpret_cast<const uint8_t*>(header.Data());
    if (BigEndian32(h) != 0x74746366) // 'ttcf'
        return false;
    const uint32_t fonts = BigEndian32(h + 8);
    // Handled like an ordinary file, so the caller passes the data on unchanged; a member that is
    // listed but unreadable throws instead.
    if (fonts == 0 || faceIndex < 0 || uint64_t(faceIndex) >= fonts)
        return false;
    GBuffer entry;
    // The offsets follow the 12-byte header, four bytes each: face 2 has its entry at 12 + 4 * 2 =
    // 20.
    if (!ReadAt(file, 12 + 4 * faceIndex, 4, entry))
        throw GFException(GFException::kFontNotReadable);
    const uint32_t offset = BigEndian32(reinterpret_cast<const uint8_t*>(entry.Data()));
    if (fonts == 1 && offset == 0)
        return false;
    GBuffer directory;
    if (!ReadAt(file, offset, 12, directory))
        throw GFException(GFException::kFontNotReadable);
    const auto* d = reinterpret_cast<const uint8_t*>(directory.Data());
    version = BigEndian32(d);
    const uint32_t count = (uint32_t(d[4]) << 8) | d[5];
    GBuffer records;
    if (count > 0 && !ReadAt(file, int64_t(offset) + 12, int32_t(16 * count), records))
        throw GFException(GFException::kFontNotReadable);
    for (uint32_t i = 0; i < count; ++i) {
        const auto* r = reinterpret_cast<const uint8_t*>(records.Data()) + 16 * i;
        // The stored checksum at r + 4 is skipped, because the checksums are computed again for
        // the new file.
        tables.push_back(TableRecord{BigEndian32(r), BigEndian32(r + 8), BigEndian32(r + 12)});
    }
    return true;
}

GTable<GInStream*> MemberSources(FT_Face face, GRefCount* owner, bool allowOpenTypeCFF) {
    const char* driver = GFGetDriverName(face);
    const bool trueType = std::strcmp(driver, "truetype") == 0;
    // FreeType's "cff" driver also opens bare CFF data, which has no table directory, hence the
    // sfnt test.
    const bool openTypeCFF =
        allowOpenTypeCFF && std::strcmp(driver, "cff") == 0 && FT_IS_SFNT(face);
    if (!trueType && !openTypeCFF)
        throw GFException(GFException::kNotTrueType);

    auto file = std::make_unique<GFFreeTypeStreamAdapter>(face->stream, owner);
    uint32_t version = 0;
    std::vector<TableRecord> tables;
    GTable<GInStream*> sources;
    // FreeType keeps a named-instance number in the upper bits of face_index; the low 16 bits are
    // the member's index.
    if (!ReadMemberDirectory(*file, face->face_index & 0xFFFF, version, tables)) {
        file->Rewind();
        sources.Append(file.release());
        return sources;
    }

    try {
        const uint32_t n = static_cast<uint32_t>(tables.size());
        uint32_t e = 0;
        // Finds the largest power of two not above n for the directory's binary search fields. Ten
        // tables give e = 3 and p = 8, so the fields are 128, 3 and 32.
        while ((2u << e) <= n)
            ++e;
        if (n < 2)
            e = 0;
        const uint32_t p = 1u << e;

        // The 'head' table is rewritten: its checksum adjustment belongs to the new file.
        GBuffer head;
        GBuffer directory;
        Put32(directory, version);
        Put16(directory, n);
        Put16(directory, p * 16);
        Put16(directory, e);
        Put16(directory, (n - p) * 16);
        // The first table follows the 12-byte header and n records of 16 bytes: at 172 for ten
        // tables.
        uint32_t offset = 12 + 16 * n;
        uint32_t fileSum = 0;
        std::vector<GInStream*> tableSources;
        for (const TableRecord& table : tables) {
            // Tables start on four-byte boundaries: a 54-byte table moves the next offset by 56,
            // while the directory keeps the length 54.
            const uint32_t padded = (table.mLength + 3) & ~3u;
            uint32_t checksum;
            GInStream* source;
            if (table.mTag == kHeadTag) {
                if (!ReadAt(*file, table.mOffset, int32_t(table.mLength), head) ||
                    head.Length() < kAdjustmentOffset + 4)
                    throw GFException(GFException::kFontNotReadable);
                // The checksum of 'head' is defined with its adjustment field at zero, so the old
                // value is cleared before summing.
                std::memset(head.WritableCStr() + kAdjustmentOffset, 0, 4);
                while (head.Length() % 4 != 0)
                    head.AppendByte(0);
                checksum = ChecksumOf(head);
                // A null entry holds the table's place in the order until the adjustment is known.
                source = nullptr;
            } else {
                source = new GPaddedInStream(
                    new GPartialInStream(*file, table.mOffset, table.mLength), 4, 0);
                checksum = TableChecksum(*source);
            }
            sources.Append(source);
            Put32(directory, table.mTag);
            Put32(directory, checksum);
            Put32(directory, offset);
            Put32(directory, table.mLength);
            fileSum += checksum;
            offset += padded;
        }
        fileSum += ChecksumOf(directory);
        if (!head.IsEmpty()) {
            // Unsigned arithmetic wraps modulo 2^32, as the format expects: a sum of 0xB1B0AFBB
            // gives 0xFFFFFFFF.
            const uint32_t adjustment = kChecksumMagic - fileSum;
            char* bytes = head.WritableCStr() + kAdjustmentOffset;
            bytes[0] = char(adjustment >> 24);
            bytes[1] = char(adjustment >> 16);
            bytes[2] = char(adjustment >> 8);
            bytes[3] = char(adjustment);
            for (int32_t i = 0; i < sources.GetCount(); ++i) {
                if (!sources[i])
                    sources[i] = new GMemoryInStream(new GBuffer(head));
            }
        }
        sources.InsertAt(0, new GMemoryInStream(new GBuffer(directory)));
    } catch (...) {
        // Placeholders can still be null here; deleting null does nothing.
        for (int32_t i = 0; i < sources.GetCount(); ++i)
            delete sources[i];
        throw;
    }
    return sources;
}

} // namespace

GFStripperTTC::GFStripperTTC(FT_Face face, GRefCount* owner, bool allowOpenTypeCFF)
    : GInStreamConnector(MemberSources(face, owner, allowOpenTypeCFF), true) {}

GFStripperTTC::~GFStripperTTC() = default;

uint32_t TableChecksum(GInStream& stream) {
    // The clone is not rewound, so the sum starts wherever the clone stands; callers pass streams
    // that are still at their start.
    std::unique_ptr<GInStream> clone(stream.Clone());
    if (!clone)
        return 0;
    uint32_t sum = 0;
    GBuffer chunk;
    for (;;) {
        const int32_t got = clone->Read(chunk, kChecksumChunk);
        if (got <= 0)
            break;
        const auto* bytes = reinterpret_cast<const uint8_t*>(chunk.Data());
        int32_t i = 0;
        for (; i + 4 <= got; i += 4)
            sum += BigEndian32(bytes + i);
        // A tail shorter than four bytes is filled with zeros: 01 02 counts as 0x01020000. It also
        // ends the sum, so a source must deliver whole words until its end.
        if (i < got) {
            uint8_t last[4] = {0, 0, 0, 0};
            std::memcpy(last, bytes + i, size_t(got - i));
            sum += BigEndian32(last);
            break;
        }
    }
    return sum;
}
