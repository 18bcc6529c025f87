#pragma once

// ICC profiles written byte by byte for the tests: a 128-byte header, the tag count, the tag
// table and the tags, each tag starting on a 4-byte boundary, as the ICC format lays them out
// (and as Little CMS writes them, so that its own profile-ID computation, which rewrites the
// profile before digesting it, sees the same bytes).

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace iccbytes {

inline void PutWord(std::string& out, uint32_t value) {
    out += char(value >> 24);
    out += char(value >> 16);
    out += char(value >> 8);
    out += char(value);
}

inline void PutHalf(std::string& out, uint16_t value) {
    out += char(value >> 8);
    out += char(value);
}

inline void SetWord(std::string& bytes, size_t at, uint32_t value) {
    bytes[at] = char(value >> 24);
    bytes[at + 1] = char(value >> 16);
    bytes[at + 2] = char(value >> 8);
    bytes[at + 3] = char(value);
}

struct Tag {
    std::string signature;
    std::string data;
};

struct Header {
    std::string deviceClass = "mntr";
    std::string colorSpace = "RGB ";
    std::string connectionSpace = "XYZ ";
    std::string fileSignature = "acsp";
    uint8_t version[2] = {0x04, 0x20};
    uint32_t flags = 0;
    uint32_t intent = 0;
    std::array<uint8_t, 16> id{};
};

// Tags are laid out in table order, each padded to 4 bytes; the header's size field is the
// whole length.
inline std::string Build(const Header& header, const std::vector<Tag>& tags) {
    std::string bytes(128, '\0');
    bytes[8] = char(header.version[0]);
    bytes[9] = char(header.version[1]);
    bytes.replace(4, 4, "lcms");
    bytes.replace(12, 4, header.deviceClass);
    bytes.replace(16, 4, header.colorSpace);
    bytes.replace(20, 4, header.connectionSpace);
    // 2026-01-02 03:04:05
    const uint16_t date[6] = {2026, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        bytes[size_t(24 + 2 * i)] = char(date[i] >> 8);
        bytes[size_t(25 + 2 * i)] = char(date[i]);
    }
    bytes.replace(36, 4, header.fileSignature);
    // Little CMS writes this platform whatever the profile said.
    bytes.replace(40, 4, "APPL");
    SetWord(bytes, 44, header.flags);
    SetWord(bytes, 64, header.intent);
    // The D50 illuminant as s15Fixed16 numbers, and the creator.
    SetWord(bytes, 68, 0x0000F6D6);
    SetWord(bytes, 72, 0x00010000);
    SetWord(bytes, 76, 0x0000D32D);
    bytes.replace(80, 4, "lcms");
    for (int i = 0; i < 16; ++i)
        bytes[size_t(84 + i)] = char(header.id[size_t(i)]);

    PutWord(bytes, uint32_t(tags.size()));
    size_t offset = 128 + 4 + 12 * tags.size();
    std::string data;
    for (const Tag& tag : tags) {
        bytes += tag.signature;
        PutWord(bytes, uint32_t(offset + data.size()));
        PutWord(bytes, uint32_t(tag.data.size()));
        data += tag.data;
        while (data.size() % 4 != 0)
            data += '\0';
    }
    bytes += data;
    SetWord(bytes, 0, uint32_t(bytes.size()));
    return bytes;
}

// A UTF-16 text as big-endian bytes; the tests keep to the Basic Multilingual Plane.
inline std::string Utf16BigEndian(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text)
        PutHalf(out, uint16_t(unit));
    return out;
}

// 'mluc': records of (language + country, text).
inline std::string
MultiLocalized(const std::vector<std::pair<std::string, std::u16string>>& records) {
    std::string tag = "mluc";
    PutWord(tag, 0);
    PutWord(tag, uint32_t(records.size()));
    PutWord(tag, 12);
    size_t textOffset = 16 + 12 * records.size();
    std::string texts;
    for (const auto& record : records) {
        tag += record.first;
        const std::string text = Utf16BigEndian(record.second);
        PutWord(tag, uint32_t(text.size()));
        PutWord(tag, uint32_t(textOffset + texts.size()));
        texts += text;
    }
    return tag + texts;
}

// 'desc' (text description): the ASCII text with its NUL, then empty Unicode and ScriptCode
// parts.
inline std::string TextDescription(const std::string& ascii) {
    std::string tag = "desc";
    PutWord(tag, 0);
    PutWord(tag, uint32_t(ascii.size() + 1));
    tag += ascii;
    tag += '\0';
    PutWord(tag, 0); // Unicode language
    PutWord(tag, 0); // Unicode count
    PutHalf(tag, 0); // ScriptCode code
    tag += '\0';     // ScriptCode count
    tag += std::string(67, '\0');
    return tag;
}

inline uint32_t Fixed(double value) {
    return uint32_t(int32_t(value * 65536.0 + (value < 0 ? -0.5 : 0.5)));
}

inline std::string XYZ(double x, double y, double z) {
    std::string tag = "XYZ ";
    PutWord(tag, 0);
    PutWord(tag, Fixed(x));
    PutWord(tag, Fixed(y));
    PutWord(tag, Fixed(z));
    return tag;
}

// Little CMS's MD5 of the bytes with the flags, rendering intent and profile ID zeroed: the
// profile ID as the ICC format defines it, computed by an independent digest.
inline std::string ReferenceProfileID(std::string bytes) {
    for (size_t at : {size_t(44), size_t(64)})
        bytes.replace(at, 4, std::string(4, '\0'));
    bytes.replace(84, 16, std::string(16, '\0'));
    cmsHANDLE md5 = cmsMD5alloc(nullptr);
    cmsMD5add(md5, reinterpret_cast<const cmsUInt8Number*>(bytes.data()),
              cmsUInt32Number(bytes.size()));
    cmsProfileID id;
    cmsMD5finish(&id, md5);
    return std::string(reinterpret_cast<const char*>(id.ID8), 16);
}

} // namespace iccbytes
