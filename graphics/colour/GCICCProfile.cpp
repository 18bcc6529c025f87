/*
 * Parses an ICC profile from a stream that stays open as long as the object. Construction runs
 * ReadProfile, which keeps the header, decides validity, takes the digest and loads the tag table;
 * later queries answer from those fields or go back to the stream for tag data. All reads share
 * one stream position, so code that reads must first put the stream where it needs it. Digest,
 * name, profile ID, device class and colour kind are worked out once and kept, which is why many
 * queries are not const.
 */
#include "graphics/colour/GCICCProfile.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kSignatureDescription = GCICCProfile::Signature('d', 'e', 's', 'c');
constexpr uint32_t kSignatureMultiLocalized = GCICCProfile::Signature('m', 'l', 'u', 'c');
constexpr uint32_t kSignatureWhitePoint = GCICCProfile::Signature('w', 't', 'p', 't');
constexpr uint32_t kSignatureBlackPoint = GCICCProfile::Signature('b', 'k', 'p', 't');
constexpr uint32_t kSignatureEncipheredFile = GCICCProfile::Signature('e', 'e', 'c', 'p');

// Signature, offset and size, four bytes each.
constexpr int32_t kTagEntrySize = 12;
// Header, tag count.
constexpr int32_t kTagTableOffset = GCICCProfile::kHeaderSize + 4;
// Bytes 84-99 of the header.
constexpr int32_t kProfileIDOffset = 84;
constexpr int32_t kProfileIDSize = 16;
// Tags are read in pieces of this size, so that one claiming more than the file holds never
// reserves more than the file gives.
constexpr int32_t kTagReadChunk = 65536;

const GCICCProfile::XYZ kDefaultWhitePoint = {0.9505, 1.0, 1.089};
const GCICCProfile::XYZ kDefaultBlackPoint = {0.0, 0.0, 0.0};

// The caller must have checked that four bytes exist at the offset. Going through uint8_t keeps
// bytes of 0x80 and above from being sign-extended: 00 01 80 00 gives 0x00018000, or 98304.
uint32_t BigEndianWord(const GBuffer& bytes, int32_t offset) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data()) + offset;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool IsKnownDeviceClass(uint32_t code) {
    switch (code) {
    case GCICCProfile::kClassAbstract:
    case GCICCProfile::kClassDeviceLink:
    case GCICCProfile::kClassDisplay:
    case GCICCProfile::kClassNamedColor:
    case GCICCProfile::kClassOutput:
    case GCICCProfile::kClassInput:
    case GCICCProfile::kClassColorSpace:
        return true;
    default:
        return false;
    }
}

// Three-letter codes are padded with a space, which is part of the value compared.
int32_t ColorKindOf(uint32_t colorSpace) {
    switch (colorSpace) {
    case GCICCProfile::Signature('G', 'R', 'A', 'Y'):
        return GCICCProfile::kKindGray;
    case GCICCProfile::Signature('R', 'G', 'B', ' '):
        return GCICCProfile::kKindRGB;
    case GCICCProfile::Signature('C', 'M', 'Y', 'K'):
        return GCICCProfile::kKindCMYK;
    case GCICCProfile::Signature('L', 'a', 'b', ' '):
        return GCICCProfile::kKindLab;
    case GCICCProfile::Signature('X', 'Y', 'Z', ' '):
        return GCICCProfile::kKindXYZ;
    default:
        return GCICCProfile::kKindNone;
    }
}

// Whether [offset, offset + length) lies inside data of the given size; in 64 bits, so that
// offsets and lengths from the file cannot wrap.
bool FitsInside(uint32_t offset, uint32_t length, int64_t size) {
    return int64_t(offset) + int64_t(length) <= size;
}

// The first record of a multi-localised Unicode text, whatever its language: UTF-16
// big-endian in the file.
void DescriptionFromMultiLocalized(const GBuffer& tag, GString& out) {
    // The record count sits at byte 8 and the first record starts at 16, with its length at 20 and
    // its offset at 24, so 28 bytes are needed. The first length test must come before the count
    // is read.
    if (tag.Length() < 12 || BigEndianWord(tag, 8) == 0 || tag.Length() < 28)
        return;
    const uint32_t length = BigEndianWord(tag, 20);
    const uint32_t offset = BigEndianWord(tag, 24);
    // The offset counts from the start of the tag, not of the file. Passing this test also bounds
    // the length by the tag's, so the casts to int32_t below cannot overflow.
    if (!FitsInside(offset, length, tag.Length()))
        return;
    // A last odd byte is half a unit.
    const int32_t units = int32_t(length / 2);
    if (units == 0)
        return;
    GBuffer text;
    tag.MidInto(int32_t(offset), units * 2, text);
    text.SwapBytes16();
    out.Assign(text.Data(), units * 2, GUnicodeEncodingGet(), false);
}

// A text description: an ASCII count (with its terminating NUL) and the ASCII text.
void DescriptionFromTextDescription(const GBuffer& tag, GString& out) {
    if (tag.Length() < 12)
        return;
    const uint32_t count = BigEndianWord(tag, 8);
    // The zero test must come first, since count - 1 would wrap to 0xFFFFFFFF. A count of 5 means
    // four characters at bytes 12 to 15, so a tag of 16 bytes is enough even if the closing NUL is
    // cut off.
    if (count == 0 || !FitsInside(12, count - 1, tag.Length()))
        return;
    GBuffer text;
    tag.MidInto(12, int32_t(count - 1), text);
    text.StripTrailingNul(false);
    if (!text.IsEmpty())
        out.Assign(text.Data(), text.Length(), GAsciiEncodingGet(), false);
}

} // namespace

// A version part of -1 means not decoded yet, because 0 is a real answer. Device class and colour
// kind have separate flags for the same reason.
GCICCProfile::GCICCProfile()
    : mOwnsStream(false), mStream(nullptr), mStreamSize(0), mValid(false), mEnciphered(false),
      mHeaderHash(0), mVersionMajor(-1), mVersionMinor(-1), mVersionBugfix(-1), mDeviceClass(0),
      mColorKind(0), mDeviceClassDecoded(false), mColorKindDecoded(false) {}

// The path is stored only after the file has opened, so a file that fails to open leaves an object
// with no stream and an empty path.
GCICCProfile::GCICCProfile(const GPathName& path) : GCICCProfile() {
    try {
        auto stream = std::make_unique<GFileInStream>(path);
        mStreamSize = stream->GetSize();
        mStream = stream.release();
        mOwnsStream = true;
        mPath = path;
        ReadProfile();
    } catch (const GException&) {
        // A file that cannot be read is a profile that is not valid; what was read is kept.
    }
}

// Because this delegates to the default constructor, the object counts as constructed when the
// body runs. If ReadProfile throws, the destructor still runs and deletes the stream.
GCICCProfile::GCICCProfile(GFileInStream& openFile) : GCICCProfile() {
    std::unique_ptr<GInStream> reader(openFile.Clone());
    mStreamSize = openFile.GetSize();
    mPath = openFile.GetPathName();
    mStream = reader.release();
    mOwnsStream = true;
    ReadProfile();
}

GCICCProfile::~GCICCProfile() {
    if (mOwnsStream)
        delete mStream;
}

void GCICCProfile::ReadProfile() {
    mStream->Rewind();
    GBuffer header;
    if (mStream->Read(header, kHeaderSize) < kHeaderSize)
        return;
    // Kept before the checks below, because HeaderWord reads from it and IsSameProfile compares
    // headers even for profiles that are not valid.
    mHeader = header;
    mEnciphered = HeaderWord(36) == kSignatureEncipheredFile;
    GBuffer countBytes;
    if (mStream->Read(countBytes, 4) < 4)
        return;
    const uint32_t count = BigEndianWord(countBytes, 0);
    // The tag count itself and every entry of the table must lie inside the file.
    const bool tableFits = int64_t(kTagTableOffset) + int64_t(kTagEntrySize) * count <= mStreamSize;
    // The enciphered form needs a key this build does not have: it is read as not valid.
    mValid = IsKnownDeviceClass(HeaderWord(12)) && tableFits && !mEnciphered;
    if (!mValid)
        return;
    mHeader.MidInto(kProfileIDOffset, kProfileIDSize, mProfileID);
    // Must follow the setting of mValid, since DecodeVersion stores zeros for a profile that is
    // not valid.
    DecodeVersion();
    mHeaderHash = mHeader.Hash();
    // Called for its effect of filling mDigest. It moves the stream, so ReadTagTable finds its own
    // position again afterwards.
    GetDigest();
    if (mTags.GetCount() == 0)
        ReadTagTable(count);
}

void GCICCProfile::ReadTagTable(uint32_t count) {
    mStream->Rewind();
    if (mStream->Skip(kTagTableOffset) < kTagTableOffset)
        return;
    // In pieces, so that a table of millions of entries never needs one buffer beyond 32 bits.
    constexpr uint32_t kEntriesPerRead = 4096;
    mTags.Reserve(int32_t(std::min<uint32_t>(count, kEntriesPerRead)));
    GBuffer entries;
    // A count of 10000 is read as 4096, 4096 and 1808 entries, at most 49152 bytes at a time. A
    // short read ends the loop and keeps the entries of the earlier steps.
    for (uint32_t done = 0; done < count;) {
        const uint32_t step = std::min(count - done, kEntriesPerRead);
        const int32_t want = int32_t(step) * kTagEntrySize;
        if (mStream->Read(entries, want) < want)
            return;
        for (uint32_t i = 0; i < step; ++i) {
            const int32_t at = int32_t(i) * kTagEntrySize;
            mTags.Append(TagEntry{BigEndianWord(entries, at), BigEndianWord(entries, at + 4),
                                  BigEndianWord(entries, at + 8)});
        }
        done += step;
    }
}

// Gives 0 while no full header has been read. The offset must be at most 124, so that the four
// bytes stay inside the header.
uint32_t GCICCProfile::HeaderWord(int32_t offset) const {
    return mHeader.Length() >= kHeaderSize ? BigEndianWord(mHeader, offset) : 0;
}

void GCICCProfile::DecodeVersion() {
    if (!mValid) {
        // Zeros rather than -1, so that the getters take the version as decoded and do not come
        // back here.
        mVersionMajor = mVersionMinor = mVersionBugfix = 0;
        return;
    }
    const auto major = uint8_t(mHeader.Data()[8]);
    const auto minor = uint8_t(mHeader.Data()[9]);
    // The major byte holds two decimal digits, one in each half, while the minor byte holds two
    // separate numbers: 0x12 0x34 becomes 12.3.4.
    mVersionMajor = 10 * (major >> 4) + (major & 0x0f);
    mVersionMinor = minor >> 4;
    mVersionBugfix = minor & 0x0f;
}

uint32_t GCICCProfile::GetDeviceClass() {
    if (!mDeviceClassDecoded) {
        const uint32_t code = mValid ? HeaderWord(12) : 0;
        mDeviceClass = IsKnownDeviceClass(code) ? code : 0;
        mDeviceClassDecoded = true;
    }
    return mDeviceClass;
}

uint32_t GCICCProfile::GetDeviceClassSignature() const {
    return mValid ? HeaderWord(12) : 0;
}

uint32_t GCICCProfile::GetColorSpaceSignature() const {
    return mValid ? HeaderWord(16) : 0;
}

uint32_t GCICCProfile::GetVersionField() const {
    return mValid ? HeaderWord(8) : 0;
}

int32_t GCICCProfile::GetVersionMajor() {
    if (mVersionMajor < 0)
        DecodeVersion();
    return mVersionMajor;
}

int32_t GCICCProfile::GetVersionMinor() {
    if (mVersionMinor < 0)
        DecodeVersion();
    return mVersionMinor;
}

int32_t GCICCProfile::GetVersionBugfix() {
    if (mVersionBugfix < 0)
        DecodeVersion();
    return mVersionBugfix;
}

int32_t GCICCProfile::GetColorKind() {
    if (!mColorKindDecoded) {
        mColorKind = mValid ? ColorKindOf(HeaderWord(16)) : kKindNone;
        mColorKindDecoded = true;
    }
    return mColorKind;
}

int32_t GCICCProfile::GetLinkOutputColorKind() {
    // An invalid profile has device class 0, so this test also keeps its header from being used.
    if (GetDeviceClass() != kClassDeviceLink)
        return kKindNone;
    return ColorKindOf(HeaderWord(20));
}

// Computed on first use and kept. It does not depend on mValid, so a readable file that is no
// valid profile still has a digest to be compared and cached by. The stream is left at its start.
const GBuffer& GCICCProfile::GetDigest() {
    // The stored bytes are what ReadData gives, so they are digested straight from the file
    // rather than gathered in memory first.
    if (mDigest.IsEmpty() && mStream) {
        mStream->Rewind();
        GInStream::ComputeMD5(*mStream, mDigest);
        mStream->Rewind();
    }
    return mDigest;
}

const GBuffer& GCICCProfile::GetProfileID(bool compute) {
    if (!mValid)
        return mProfileID;
    if (mProfileID.IsEmpty())
        mHeader.MidInto(kProfileIDOffset, kProfileIDSize, mProfileID);
    if (!compute)
        return mProfileID;
    // An ID of sixteen zero bytes counts as absent. Once an ID has been computed into mProfileID
    // it passes as stored, so later calls return it without reading the file, with or without
    // compute.
    const bool stored = mProfileID.Length() == kProfileIDSize &&
                        std::any_of(mProfileID.Data(), mProfileID.Data() + kProfileIDSize,
                                    [](char c) { return c != 0; });
    if (stored)
        return mProfileID;
    GBuffer data;
    ReadData(data);
    // The ID field itself must lie inside the bytes that are zeroed.
    if (data.Length() < kProfileIDOffset + kProfileIDSize)
        return mProfileID;
    const char zeros[kProfileIDSize] = {};
    // Flags at 44, rendering intent at 64 and the ID itself are left out of the digest by zeroing
    // them in this copy; mHeader keeps the stored values.
    data.ReplaceBytes(44, 4, zeros, 4);
    data.ReplaceBytes(64, 4, zeros, 4);
    data.ReplaceBytes(kProfileIDOffset, kProfileIDSize, zeros, kProfileIDSize);
    GBuffer::ComputeMD5(data, mProfileID);
    return mProfileID;
}

int32_t GCICCProfile::FindTag(uint32_t signature) const {
    // Searched from the end, so that of two entries with the same signature the later one is
    // found.
    for (int32_t i = mTags.GetCount() - 1; i >= 0; --i) {
        if (mTags[i].mSignature == signature)
            return i;
    }
    return -1;
}

bool GCICCProfile::HasTag(uint32_t signature) const {
    return FindTag(signature) >= 0;
}

void GCICCProfile::ReadTag(int32_t index, GBuffer& out) {
    out.SetLength(0);
    if (!mStream || index < 0 || index >= mTags.GetCount() || mEnciphered)
        return;
    const TagEntry entry = mTags[index];
    // This test also keeps the subtraction below positive.
    if (int64_t(entry.mOffset) >= mStreamSize)
        return;
    mStream->Rewind();
    if (mStream->Skip(entry.mOffset) < int64_t(entry.mOffset))
        return;
    // A size reaching past the file is cut at its end.
    int64_t left = std::min<int64_t>(entry.mSize, mStreamSize - int64_t(entry.mOffset));
    GBuffer chunk;
    while (left > 0) {
        const int32_t want = int32_t(std::min<int64_t>(left, kTagReadChunk));
        const int32_t got = mStream->Read(chunk, want);
        // The stream may end sooner than the recorded size says; the bytes gathered so far are
        // then the result.
        if (got <= 0)
            break;
        out.Append(chunk.Data(), got);
        left -= got;
    }
}

void GCICCProfile::ReadData(GBuffer& out) {
    out.SetLength(0);
    if (!mStream)
        return;
    mStream->CopyAllTo(out);
}

// The stream still belongs to the profile: the caller must not delete it, and any query that reads
// the file moves its position.
GInStream* GCICCProfile::GetRewoundStream() {
    if (mStream)
        mStream->Rewind();
    return mStream;
}

void GCICCProfile::GetDescription(GString& out) {
    // Cleared at the start, so that each early return below leaves an empty description.
    out.Clear();
    if (!mValid)
        return;
    const int32_t index = FindTag(kSignatureDescription);
    if (index < 0)
        return;
    GBuffer tag;
    ReadTag(index, tag);
    if (tag.Length() < 4)
        return;
    // The tag's data begins with its own type code, which picks the layout; another type leaves
    // the description empty.
    const uint32_t type = BigEndianWord(tag, 0);
    if (type == kSignatureMultiLocalized)
        DescriptionFromMultiLocalized(tag, out);
    else if (type == kSignatureDescription)
        DescriptionFromTextDescription(tag, out);
}

const GString& GCICCProfile::GetName() {
    if (mName.IsEmpty() && mValid) {
        GetDescription(mName);
        // The base name is stored in mName like a description, so the tag is not read again on
        // later calls.
        if (mName.IsEmpty())
            mName = mPath.GetBaseName();
    }
    return mName;
}

GCICCProfile::XYZ GCICCProfile::ReadXYZTag(uint32_t signature, const XYZ& fallback) {
    if (!mValid)
        return fallback;
    const int32_t index = FindTag(signature);
    if (index < 0)
        return fallback;
    GBuffer tag;
    ReadTag(index, tag);
    // Type, reserved word and three numbers.
    if (tag.Length() < 20)
        return fallback;
    // Each number is signed with 16 fraction bits, so the word must become int32_t before the
    // division: 0x00018000 is 1.5 and 0xFFFF0000 is -1.0.
    const auto fixed = [&tag](int32_t offset) {
        return double(int32_t(BigEndianWord(tag, offset))) / 65536.0;
    };
    return XYZ{fixed(8), fixed(12), fixed(16)};
}

GCICCProfile::XYZ GCICCProfile::GetWhitePointTag() {
    return ReadXYZTag(kSignatureWhitePoint, kDefaultWhitePoint);
}

GCICCProfile::XYZ GCICCProfile::GetBlackPointTag() {
    return ReadXYZTag(kSignatureBlackPoint, kDefaultBlackPoint);
}

// Headers are compared first because they are already in memory, while a digest may have to be
// computed from the file. A profile without a stream equals only itself.
bool GCICCProfile::IsSameProfile(GCICCProfile& other) {
    if (this == &other)
        return true;
    if (!mStream || !other.mStream)
        return false;
    if (mEnciphered == other.mEnciphered) {
        if (mHeader != other.mHeader)
            return false;
    } else {
        // The two forms differ in the file signature alone.
        if (mHeader.Length() < kHeaderSize || other.mHeader.Length() < kHeaderSize ||
            std::memcmp(mHeader.Data(), other.mHeader.Data(), 36) != 0 ||
            std::memcmp(mHeader.Data() + 40, other.mHeader.Data() + 40, kHeaderSize - 40) != 0)
            return false;
    }
    return GetDigest() == other.GetDigest();
}
