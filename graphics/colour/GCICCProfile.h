#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>

class GFileInStream;
class GInStream;

// Four-character codes of ICC profiles as 32-bit integers, first character in the most
// significant byte.
constexpr uint32_t GCICCSignature(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 |
           uint32_t(uint8_t(d));
}

// The colour engine's view of one ICC profile (versions 2 and 4): the 128-byte header and the
// tag table are read and checked once, when the profile is made; the description, the media
// white and black points and the whole profile's bytes are read on demand. Every query answers
// its none value (0, an empty buffer, the default white and black points) while the profile is
// not valid, and no query reads outside the file or outside a tag, whatever the file claims.
//
// Profiles are shared through GSharedObject handles and are obtained from GCICCProfileCache,
// which opens each file and each distinct byte sequence once.
class GCICCProfile : public GRefCount, private GNonCopyable {
public:
    struct XYZ {
        double mX;
        double mY;
        double mZ;
    };

    // One entry of the tag table, as stored.
    struct TagEntry {
        uint32_t mSignature;
        uint32_t mOffset;
        uint32_t mSize;
    };

    static constexpr uint32_t Signature(char a, char b, char c, char d) {
        return GCICCSignature(a, b, c, d);
    }
    static constexpr uint32_t kClassAbstract = GCICCSignature('a', 'b', 's', 't');
    static constexpr uint32_t kClassDeviceLink = GCICCSignature('l', 'i', 'n', 'k');
    static constexpr uint32_t kClassDisplay = GCICCSignature('m', 'n', 't', 'r');
    static constexpr uint32_t kClassNamedColor = GCICCSignature('n', 'm', 'c', 'l');
    static constexpr uint32_t kClassOutput = GCICCSignature('p', 'r', 't', 'r');
    static constexpr uint32_t kClassInput = GCICCSignature('s', 'c', 'n', 'r');
    static constexpr uint32_t kClassColorSpace = GCICCSignature('s', 'p', 'a', 'c');

    // The colour kinds, numbered as the engine's colour-space type codes.
    enum ColorKind : int32_t {
        kKindNone = 0,
        kKindGray = 2,
        kKindRGB = 3,
        kKindCMYK = 4,
        kKindLab = 8,
        kKindXYZ = 15,
    };

    static constexpr int32_t kHeaderSize = 128;

    // The empty profile: no file, not valid.
    GCICCProfile();
    // Reads the file at the path. A file that cannot be opened or read gives a profile that is
    // not valid (keeping what was read before the failure); nothing is thrown.
    explicit GCICCProfile(const GPathName& path);
    // Reads an already open file through a reader of its own (a clone sharing the open file, so
    // a file that deletes itself on close lives as long as this profile). Throws what reading
    // throws.
    explicit GCICCProfile(GFileInStream& openFile);
    ~GCICCProfile() override;

    bool IsValid() const { return mValid; }
    // The profile data after the tag table is stored enciphered. This build has no key for that
    // form, so such a profile is never valid.
    bool IsEnciphered() const { return mEnciphered; }

    // The device class when it is one of the seven known ones; 0 otherwise.
    uint32_t GetDeviceClass();
    // Raw header fields; 0 when not valid.
    uint32_t GetDeviceClassSignature() const;
    uint32_t GetColorSpaceSignature() const;
    uint32_t GetVersionField() const;
    // The version in its parts (0x04 0x20 is 4.2.0); 0 when not valid.
    int32_t GetVersionMajor();
    int32_t GetVersionMinor();
    int32_t GetVersionBugfix();
    // The colour kind of the data colour space; 0 when not valid or not one the engine uses.
    int32_t GetColorKind();
    bool HasColorKind() { return GetColorKind() != kKindNone; }
    // For a device link, the colour kind of its output (the connection-space field); 0 for
    // every other class.
    int32_t GetLinkOutputColorKind();
    // A hash of the 128 header bytes, 0 when not valid.
    uint32_t GetHeaderHash() const { return mHeaderHash; }
    // The 16-byte MD5 digest of the profile's bytes; empty when there is no file.
    const GBuffer& GetDigest();
    // The stored profile ID (16 bytes, all zero when the profile carries none), or with compute
    // and no stored ID, the ID computed as MD5 of the profile with its flags, rendering intent
    // and ID fields zeroed, which is kept. Empty when not valid.
    const GBuffer& GetProfileID(bool compute);
    // The description ('desc' tag, of type 'mluc' (its first record) or 'desc'); empty when
    // there is none or it cannot be read.
    void GetDescription(GString& out);
    // The description, or else the file's base name; empty when not valid.
    const GString& GetName();
    // The empty path when there is no file.
    const GPathName& GetPathName() const { return mPath; }
    XYZ GetWhitePointTag();
    XYZ GetBlackPointTag();
    bool HasTag(uint32_t signature) const;
    int32_t GetTagCount() const { return mTags.GetCount(); }
    // The data of one tag-table entry, cut at the end of the file; empty for an index outside
    // the table or an offset past the file.
    void ReadTag(int32_t index, GBuffer& out);
    // The whole profile's bytes as stored; empty when there is no file.
    void ReadData(GBuffer& out);
    // The profile's stream at its start, or null when there is no file.
    GInStream* GetRewoundStream();
    // Same object, or both have files, equal headers and equal digests.
    bool IsSameProfile(GCICCProfile& other);

private:
    void ReadProfile();
    void ReadTagTable(uint32_t count);
    void DecodeVersion();
    // The last entry with the signature (the last one wins), or -1.
    int32_t FindTag(uint32_t signature) const;
    XYZ ReadXYZTag(uint32_t signature, const XYZ& fallback);
    uint32_t HeaderWord(int32_t offset) const;

    bool mOwnsStream;
    GInStream* mStream;
    // The file's size when it was opened: every offset and size of the file is checked against
    // it before anything is read.
    int64_t mStreamSize;
    GPathName mPath;
    bool mValid;
    bool mEnciphered;
    GTable<TagEntry> mTags;
    GBuffer mHeader;
    uint32_t mHeaderHash;
    GBuffer mDigest;
    int32_t mVersionMajor;
    int32_t mVersionMinor;
    int32_t mVersionBugfix;
    GBuffer mProfileID;
    GString mName;
    uint32_t mDeviceClass;
    int32_t mColorKind;
    bool mDeviceClassDecoded;
    bool mColorKindDecoded;
};
