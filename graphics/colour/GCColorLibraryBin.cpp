#include "graphics/colour/GCColorLibraryBin.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCConverter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr bool kLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr char kMagic[] = "OSVCLBIN";
constexpr int32_t kMagicLength = 8;
// Magic, version and count.
constexpr int32_t kFixedHeaderLength = 11;
// Colour bytes, flags and the name's length byte.
constexpr int64_t kShortestRecord = 5;

[[noreturn]] void ThrowInvalid() {
    throw GCSimpleException(GCException::kInvalidColorLibrary);
}

// Exactly n bytes into out, or the file is damaged.
void ReadExactly(GInStream& in, GBuffer& out, int32_t n) {
    if (in.Read(out, n) != n)
        ThrowInvalid();
}

uint8_t ByteAt(const GBuffer& bytes, int32_t index) {
    return static_cast<uint8_t>(bytes.Data()[index]);
}

// A length byte, then that many bytes of little-endian UTF-16; answers the length byte.
int32_t ReadShortString(GInStream& in, GBuffer& scratch, GString& out) {
    ReadExactly(in, scratch, 1);
    const int32_t length = ByteAt(scratch, 0);
    if (length == 0) {
        scratch.SetLength(0);
    } else {
        ReadExactly(in, scratch, length);
        // Half a unit at the end is no character; it is passed over with the rest of the name.
        scratch.SetLength(length & ~1);
        if (!kLittleEndianHost)
            scratch.SwapBytes16();
    }
    out.Assign(scratch, GUnicodeEncodingGet(), true);
    return length;
}

double LabValue(uint8_t whole, uint8_t hundredths, int32_t offset) {
    return double(int32_t(whole) - offset) + double(hundredths) / 100.0;
}

} // namespace

GCColorLibraryBin::GCColorLibraryBin(const GPathName& path)
    : mPath(path), mColorCount(0), mColorOffset(0), mVersion(0), mLoaded(false) {
    ReadBinaryHeader();
}

GCColorLibraryBin::GCColorLibraryBin(const GCColorLibraryBin& other) = default;

GCColorLibraryBin::~GCColorLibraryBin() = default;

void GCColorLibraryBin::ReadBinaryHeader() {
    GBufferedInStreamDecorator in(new GFileInStream(mPath), kHeaderBufferSize);
    GBuffer bytes;
    ReadExactly(in, bytes, kMagicLength);
    if (std::memcmp(bytes.Data(), kMagic, kMagicLength) != 0)
        ThrowInvalid();
    ReadExactly(in, bytes, 3);
    const int32_t version = ByteAt(bytes, 0);
    if (version != 1 && version != 2)
        ThrowInvalid();
    const int32_t count = ByteAt(bytes, 1) * 256 + ByteAt(bytes, 2);
    GString name;
    const int32_t nameLength = ReadShortString(in, bytes, name);
    mVersion = version;
    mColorCount = count;
    mName = name;
    mColorOffset = kFixedHeaderLength + nameLength + 1;
}

const GTable<GCColorLibInfo>& GCColorLibraryBin::GetColors() {
    LoadBinaryColors();
    return mColors;
}

void GCColorLibraryBin::LoadBinaryColors() {
    if (mLoaded)
        return;
    GFileInStream* file = new GFileInStream(mPath);
    GBufferedInStreamDecorator in(file, kColorBufferSize);
    if (in.Skip(mColorOffset) != mColorOffset)
        ThrowInvalid();
    try {
        // Room for the records the file can hold, so that the table is not copied as it grows;
        // a count that the file cannot back reserves no more than the file's size allows.
        const int64_t mostRecords = (file->GetSize() - mColorOffset) / kShortestRecord;
        mColors.Reserve(int32_t(std::min<int64_t>(mColorCount, std::max<int64_t>(mostRecords, 0))));
        ReadColorRecords(in);
    } catch (...) {
        // Half a table would be appended to again by the next request.
        mColors.RemoveAll();
        throw;
    }
    mLoaded = true;
}

void GCColorLibraryBin::ReadColorRecords(GInStream& in) {
    GBuffer bytes;
    GBuffer scratch;
    GString name;
    const GCColorLibInfo unknown;
    for (int32_t i = 0; i < mColorCount; ++i) {
        // Filled where it lies; a failure part-way empties the whole table.
        GCColorLibInfo& color = mColors.Append(unknown);
        ReadExactly(in, bytes, 4);
        color.SetRed(ByteAt(bytes, 0));
        color.SetGreen(ByteAt(bytes, 1));
        color.SetBlue(ByteAt(bytes, 2));
        const uint8_t flags = ByteAt(bytes, 3);
        color.SetCMYKDefined((flags & 1) != 0);
        if (flags & 1) {
            ReadExactly(in, bytes, 4);
            color.SetCyan(ByteAt(bytes, 0));
            color.SetMagenta(ByteAt(bytes, 1));
            color.SetYellow(ByteAt(bytes, 2));
            color.SetBlack(ByteAt(bytes, 3));
        }
        if (mVersion == 2 && (flags & 2)) {
            ReadExactly(in, bytes, 6);
            color.SetLabDefined(true);
            color.SetLabL(LabValue(ByteAt(bytes, 0), ByteAt(bytes, 1), 0));
            color.SetLabA(LabValue(ByteAt(bytes, 2), ByteAt(bytes, 3), 128));
            color.SetLabB(LabValue(ByteAt(bytes, 4), ByteAt(bytes, 5), 128));
        }
        ReadShortString(in, scratch, name);
        color.SetName(std::move(name));
    }
}

GCColorLibraryHandle GCColorLibraryBin::Clone() {
    return std::make_shared<GCColorLibraryBin>(*this);
}

void GCColorLibraryBin::RemoveColors(const GCColorLibraryPredicate& predicate) {
    LoadBinaryColors();
    RemoveFrom(mColors, predicate);
    mColorCount = mColors.GetCount();
}
