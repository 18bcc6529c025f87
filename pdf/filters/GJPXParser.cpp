#include "pdf/filters/GJPXParser.h"

#include "core/streams/GInStream.h"
#include "pdf/filters/GJPXBoxReader.h"

#include <algorithm>

namespace {

constexpr uint32_t Type(const char (&name)[5]) {
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
           (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}

constexpr uint32_t kSignature = 0x6A502020;
constexpr uint32_t kSignatureContent = 0x0D0A870A;
constexpr uint32_t kCompressionJPEG2000 = 7;
constexpr uint16_t kMaxPaletteEntries = 256;

} // namespace

GJPXParser::GJPXParser(GInStream& source, GBuffer& codestream, bool& foundCodestream,
                       bool readPastUnsupported)
    : mValid(true), mReadPastUnsupported(readPastUnsupported), mImageInfo(new GJPXImageInfo) {
    foundCodestream = false;
    GJPXBoxReader reader(source);
    if (reader.NextBox() != kSignature || reader.ReadUInt32() != kSignatureContent) {
        mValid = false;
        return;
    }
    for (;;) {
        const uint32_t type = reader.NextBox();
        if (type == 0)
            break;
        if (type == Type("ftyp")) {
            if (!AcceptsFileType(reader))
                break;
        } else if (type == Type("jp2c")) {
            codestream = GBuffer();
            codestream.Swap(reader.Content());
            foundCodestream = true;
        } else if (type == Type("jp2h")) {
            if (!ParseHeader(reader))
                break;
        }
    }
    SortColorSpecs();
}

GJPXParser::~GJPXParser() {}

bool GJPXParser::AcceptsFileType(GJPXBoxReader& reader) const {
    if (reader.ReadUInt32() == Type("jp2 "))
        return true;
    reader.SkipBytes(4);
    for (int64_t seen = 0; seen < reader.BoxLength() - 8; seen += 4) {
        const uint32_t brand = reader.ReadUInt32();
        if (brand == Type("jp2 ") || brand == Type("jpxb"))
            return true;
    }
    return false;
}

bool GJPXParser::ParseHeader(GJPXBoxReader& reader) {
    GJPXImageInfo& info = *mImageInfo;
    for (;;) {
        const uint32_t type = reader.NextSubBox();
        if (type == 0)
            return true;
        if (type == Type("ihdr")) {
            if (reader.BoxLength() != 14)
                return false;
            info.mHeight = static_cast<int32_t>(reader.ReadUInt32());
            info.mWidth = static_cast<int32_t>(reader.ReadUInt32());
            info.mComponents = reader.ReadUInt16();
            const uint8_t depth = reader.ReadByte();
            // 255 says the depths vary; the decoder refuses that rather than guess.
            info.mBits = depth == 0xFF ? 0 : static_cast<uint8_t>((depth & 0x7F) + 1);
            if (reader.ReadByte() != kCompressionJPEG2000)
                return false;
        } else if (type == Type("colr")) {
            GJPXColorSpec spec;
            spec.mMethod = reader.ReadByte();
            spec.mPrecedence = static_cast<int8_t>(reader.ReadByte());
            spec.mApproximation = reader.ReadByte();
            if (spec.mMethod == 1)
                spec.mEnumCS = reader.ReadUInt32();
            else
                spec.mICCProfile = reader.GetBytes(reader.Remaining());
            info.mColorSpecs.push_back(spec);
        } else if (type == Type("pclr")) {
            info.mPaletteEntries = reader.ReadUInt16();
            if (info.mPaletteEntries > kMaxPaletteEntries)
                return false;
            info.mPaletteColumns = reader.ReadByte();
            for (int i = 0; i < info.mPaletteColumns; ++i) {
                const uint8_t depth = reader.ReadByte();
                if (depth != 0xFF && ((depth & 0x80) != 0 || depth + 1 != info.mBits))
                    return false;
            }
            info.mPaletteData = reader.GetBytes(reader.Remaining());
        } else if (type == Type("cmap")) {
            while (reader.Remaining() >= 4) {
                const uint32_t component = reader.ReadUInt16();
                const uint32_t mappingType = reader.ReadByte();
                const uint32_t column = reader.ReadByte();
                info.mComponentMapping.push_back(component | (mappingType << 16) | (column << 24));
            }
        } else if (type == Type("cdef")) {
            const uint16_t count = reader.ReadUInt16();
            for (int i = 0; i < count; ++i) {
                GJPXImageInfo::ChannelDefinition definition;
                definition.mChannel = reader.ReadUInt16();
                definition.mType = reader.ReadUInt16();
                definition.mAssociation = reader.ReadUInt16();
                info.mChannelDefinitions.push_back(definition);
            }
        } else if (type == Type("res ")) {
            info.mResolution = reader.GetBytes(reader.Remaining());
        } else if (type == Type("bpcc")) {
            if (!mReadPastUnsupported)
                return false;
        }
    }
}

void GJPXParser::SortColorSpecs() {
    std::stable_sort(mImageInfo->mColorSpecs.begin(), mImageInfo->mColorSpecs.end(),
                     [](const GJPXColorSpec& a, const GJPXColorSpec& b) {
                         if (a.mPrecedence != b.mPrecedence)
                             return a.mPrecedence > b.mPrecedence;
                         return a.mApproximation < b.mApproximation;
                     });
}
