/*
 * Reads the colour space and the white and black points straight from the bytes of an ICC profile
 * and picks a substitute colour space from them. Header and tag table are loaded on first need and
 * then cached, while a tag's data is read again on each request. All reads share one stream, so
 * each one rewinds it first and skips forward to its place. Short or missing data leads to
 * defaults or a null space, not to an error.
 */
#include "model/native/GOICCProfileSummary.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"

#include <algorithm>

namespace {

constexpr int32_t kHeaderSize = 128;
constexpr int32_t kTagEntrySize = 12;
// An XYZType element: signature, reserved, then X, Y and Z at bytes 8, 12 and 16.
constexpr int32_t kXYZTagSize = 20;
// Caps a single Skip call: a distance of 10000 is covered as 4096, 4096 and 1808.
constexpr int32_t kSkipStep = 4096;

// Packs four characters big-endian, as BigEndian32 reads them from the file, so "GRAY" is
// 0x47524159. The array of five includes the terminator, which makes the trailing blank of "RGB "
// and "Lab " necessary. Being constexpr, it can serve as a case label.
constexpr uint32_t Signature(const char (&s)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[3]));
}

// The caller makes sure that four bytes exist from the offset on; nothing is checked here.
uint32_t BigEndian32(const GBuffer& bytes, int32_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.Data()) + at;
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Signed 16.16 fixed point: 0x00018000 gives 1.5 and 0xFFFF8000 gives -0.5, which is why the bits
// pass through int32_t before the division.
double Fixed15_16(uint32_t bits) {
    return static_cast<double>(static_cast<int32_t>(bits)) / 65536.0;
}

void SetTriple(GTable<double>& xyz, double x, double y, double z) {
    xyz.RemoveAll();
    xyz.Append(x);
    xyz.Append(y);
    xyz.Append(z);
}

} // namespace

GOICCProfileSummary::GOICCProfileSummary(GInStream& stream) : mStream(stream.Clone()) {
    if (!mStream)
        throw GSimpleException(GException::kGeneral);
}

GOICCProfileSummary::GOICCProfileSummary(std::unique_ptr<GInStream> stream)
    : mStream(std::move(stream)) {
    if (!mStream)
        throw GSimpleException(GException::kGeneral);
}

GOICCProfileSummary::~GOICCProfileSummary() = default;

int32_t GOICCProfileSummary::ReadUpTo(GBuffer& out, int32_t n) {
    int32_t total = 0;
    GBuffer chunk;
    // One Read may deliver less than asked for, so the loop goes on until n bytes are there or the
    // stream gives no more.
    while (total < n) {
        const int32_t got = mStream->Read(chunk, n - total);
        if (got <= 0)
            break;
        out += chunk;
        total += got;
    }
    return total;
}

int64_t GOICCProfileSummary::SkipUpTo(int64_t n) {
    int64_t total = 0;
    while (total < n) {
        const int64_t step = std::min<int64_t>(n - total, kSkipStep);
        const int64_t got = mStream->Skip(step);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

void GOICCProfileSummary::ReadHeader() {
    if (mHeaderRead)
        return;
    ++mHeaderReads;
    mStream->Rewind();
    GBuffer header;
    ReadUpTo(header, kHeaderSize);
    mHeader = header;
    // Set even when fewer than 128 bytes came, so short data is not read again; if a read throws,
    // the flag stays false and the next call starts over.
    mHeaderRead = true;
}

void GOICCProfileSummary::ReadTags() {
    if (mTagsRead)
        return;
    ReadHeader();
    mStream->Rewind();
    GTable<Tag> tags;
    // The entry count is the four bytes right after the header, and the 12-byte entries follow it
    // from byte 132.
    if (SkipUpTo(kHeaderSize) == kHeaderSize) {
        GBuffer count;
        if (ReadUpTo(count, 4) == 4) {
            const uint32_t declared = BigEndian32(count, 0);
            // The count comes from the file: entries are taken as they arrive, so a count
            // beyond the data ends with the last complete entry.
            for (uint32_t i = 0; i < declared; ++i) {
                GBuffer entry;
                if (ReadUpTo(entry, kTagEntrySize) != kTagEntrySize)
                    break;
                tags.Append(
                    Tag{BigEndian32(entry, 0), BigEndian32(entry, 4), BigEndian32(entry, 8)});
            }
        }
    }
    mTags = tags;
    mTagsRead = true;
}

uint32_t GOICCProfileSummary::GetColorSpaceSignature() {
    ReadHeader();
    if (mHeader.Length() < 20)
        return 0;
    return BigEndian32(mHeader, 16);
}

GOICCProfileSummary::ColorKind GOICCProfileSummary::GetColorKind() {
    switch (GetColorSpaceSignature()) {
    case Signature("GRAY"):
        return kGray;
    case Signature("RGB "):
        return kRGB;
    case Signature("CMYK"):
        return kCMYK;
    case Signature("Lab "):
        return kLab;
    default:
        return kOther;
    }
}

bool GOICCProfileSummary::ReadLastXYZTag(uint32_t signature, GTable<double>& xyz) {
    ReadTags();
    // Searching from the end makes the last of several tags with one signature win. If that one is
    // too short or out of reach the answer is false; an earlier duplicate is not tried.
    for (int32_t i = mTags.GetCount() - 1; i >= 0; --i) {
        const Tag tag = mTags[i];
        if (tag.mSignature != signature)
            continue;
        if (tag.mSize < static_cast<uint32_t>(kXYZTagSize))
            return false;
        mStream->Rewind();
        // The offset counts from the start of the profile and can exceed the int32_t range, hence
        // the 64-bit comparison.
        if (SkipUpTo(tag.mOffset) != static_cast<int64_t>(tag.mOffset))
            return false;
        GBuffer data;
        if (ReadUpTo(data, kXYZTagSize) != kXYZTagSize)
            return false;
        // The whole tag must lie within the data.
        const int64_t rest = static_cast<int64_t>(tag.mSize) - kXYZTagSize;
        // For a size of 20 the rest is 0 and the check passes at once. xyz is written only after
        // it, so a failure leaves the caller's table as it was.
        if (SkipUpTo(rest) != rest)
            return false;
        SetTriple(xyz, Fixed15_16(BigEndian32(data, 8)), Fixed15_16(BigEndian32(data, 12)),
                  Fixed15_16(BigEndian32(data, 16)));
        return true;
    }
    return false;
}

void GOICCProfileSummary::GetWhitePoint(GTable<double>& xyz) {
    xyz.RemoveAll();
    if (!ReadLastXYZTag(Signature("wtpt"), xyz))
        SetTriple(xyz, 0.9505, 1.0, 1.089);
}

void GOICCProfileSummary::GetBlackPoint(GTable<double>& xyz) {
    xyz.RemoveAll();
    if (!ReadLastXYZTag(Signature("bkpt"), xyz))
        SetTriple(xyz, 0.0, 0.0, 0.0);
}

GOColorSpaceResource* GOICCProfileSummary::CreateAlternateSpace(const GAObject& profileObject) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    switch (GetColorKind()) {
    case kCMYK:
        return factory->GetDeviceCMYKSpace();
    case kGray:
        return factory->GetDeviceGraySpace();
    case kRGB:
        return factory->GetDeviceRGBSpace();
    case kLab: {
        GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(profileObject.GetDoc(), true);
        GTable<double> point;
        // Both getters leave exactly three numbers, read or default, so the indices 0 to 2 are
        // valid.
        GetWhitePoint(point);
        lab->SetWhitePoint(point[0], point[1], point[2]);
        GetBlackPoint(point);
        lab->SetBlackPoint(point[0], point[1], point[2]);
        return lab;
    }
    default:
        return nullptr;
    }
}
