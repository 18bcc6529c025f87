#include "pdf/filters/GJPXEncode.h"

#include "core/streams/GException.h"
#include "core/streams/GStreamHelpers.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kTileSize = 256;
constexpr int kCodeBlockSize = 8;
constexpr int kPrecinctSize = 32768;
constexpr OPJ_SIZE_T kGJPXEncodeStreamBuffer = OPJ_J2K_STREAM_CHUNK_SIZE;

[[noreturn]] void GJPXEncodeThrowInvalid() {
    throw GSimpleException(GFilterStream::kInvalidDataToEncode);
}

void PutUInt32(GBuffer& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.AppendByte(static_cast<uint8_t>(value >> shift));
}

void PutUInt16(GBuffer& out, uint16_t value) {
    out.AppendByte(static_cast<uint8_t>(value >> 8));
    out.AppendByte(static_cast<uint8_t>(value));
}

void PutBox(GBuffer& out, const char* type, const GBuffer& content) {
    PutUInt32(out, static_cast<uint32_t>(content.Length() + 8));
    out.Append(type, 4);
    out += content;
}

void PutColorSpec(GBuffer& header, const GJPXColorSpec& spec, uint8_t bits) {
    GBuffer box;
    box.AppendByte(spec.mMethod);
    box.AppendByte(static_cast<uint8_t>(spec.mPrecedence));
    box.AppendByte(spec.mApproximation);
    if (spec.mMethod == 1) {
        PutUInt32(box, spec.mEnumCS);
        if (spec.mEnumCS == GJPXImageInfo::kCIELab && bits < 3) {
            for (uint32_t value : {100u, 0u, 170u, 1u, 200u, 1u, 0x00443530u})
                PutUInt32(box, value);
        }
    } else {
        box += spec.mICCProfile;
    }
    PutBox(header, "colr", box);
}

OPJ_SIZE_T WriteToBuffer(void* bytes, OPJ_SIZE_T n, void* user) {
    static_cast<GBuffer*>(user)->Append(bytes, static_cast<int32_t>(n));
    return n;
}

} // namespace

struct GJPXEncode::Codec {
    ~Codec() {
        if (mImage)
            opj_image_destroy(mImage);
        if (mCodec)
            opj_destroy_codec(mCodec);
        if (mStream)
            opj_stream_destroy(mStream);
    }
    opj_codec_t* mCodec = nullptr;
    opj_image_t* mImage = nullptr;
    opj_stream_t* mStream = nullptr;
};

GJPXEncode::GJPXEncode(GInStream& source, const GSmartPtr<GJPXImageInfo>& info,
                       const GJPXEncodeParams& params)
    : GJPXEncode(&source, false, info, params) {}

GJPXEncode::GJPXEncode(GInStream* source, const GSmartPtr<GJPXImageInfo>& info,
                       const GJPXEncodeParams& params)
    : GJPXEncode(source, source != nullptr, info, params) {}

GJPXEncode::GJPXEncode(GInStream* source, bool owns, const GSmartPtr<GJPXImageInfo>& info,
                       const GJPXEncodeParams& params)
    : GFilterStream(source, owns), mImageInfo(info), mParams(params), mPendingPosition(0),
      mNextTileRow(0), mTileRows(0), mDelivered(0) {
    try {
        if (!mSource || mImageInfo.IsNull())
            GJPXEncodeThrowInvalid();
        SetUp();
    } catch (...) {
        if (mOwnsSource)
            delete mSource;
        mOwnsSource = false;
        throw;
    }
}

GJPXEncode::~GJPXEncode() {}

GBuffer GJPXEncode::MakeHeader(const GJPXImageInfo& info) {
    GBuffer out;
    PutUInt32(out, 12);
    out.Append("jP  \x0D\x0A\x87\x0A", 8);
    PutUInt32(out, 28);
    out.Append("ftypjp2 \0\0\0\0jp2 jpxbjpx ", 24);
    PutUInt32(out, 30);
    out.Append("rreq", 4);
    static const uint8_t kRequirements[22] = {0x01, 0xF8, 0xF8, 0x00, 0x05, 0x00, 0x01, 0x80,
                                              0x00, 0x05, 0x40, 0x00, 0x0C, 0x20, 0x00, 0x12,
                                              0x10, 0x00, 0x2C, 0x08, 0x00, 0x00};
    out.Append(kRequirements, 22);

    GBuffer header;
    GBuffer ihdr;
    PutUInt32(ihdr, static_cast<uint32_t>(info.mHeight));
    PutUInt32(ihdr, static_cast<uint32_t>(info.mWidth));
    PutUInt16(ihdr, info.mComponents);
    ihdr.AppendByte(static_cast<uint8_t>(info.mBits - 1));
    ihdr.AppendByte(7);
    ihdr.AppendByte(0);
    ihdr.AppendByte(0);
    PutBox(header, "ihdr", ihdr);
    if (info.mHasColorSpecs) {
        for (const GJPXColorSpec& spec : info.mColorSpecs)
            PutColorSpec(header, spec, info.mBits);
    } else {
        GJPXColorSpec spec;
        spec.mApproximation = 1;
        spec.mMethod = 1;
        if (info.mComponents == 1)
            spec.mEnumCS = GJPXImageInfo::kGreyscale;
        else if (info.mComponents == 3)
            spec.mEnumCS = GJPXImageInfo::kSRGB;
        else if (info.mComponents == 4)
            spec.mEnumCS = GJPXImageInfo::kCMYK;
        else {
            spec.mMethod = 4;
            spec.mICCProfile.SetLength(16);
            std::memset(spec.mICCProfile.WritableCStr(), 0, 16);
            PutUInt32(spec.mICCProfile, info.mComponents);
        }
        PutColorSpec(header, spec, info.mBits);
    }
    if (info.mPaletteEntries > 0) {
        GBuffer pclr;
        PutUInt16(pclr, info.mPaletteEntries);
        pclr.AppendByte(info.mPaletteColumns);
        for (int i = 0; i < info.mPaletteColumns; ++i)
            pclr.AppendByte(static_cast<uint8_t>(info.mBits - 1));
        pclr += info.mPaletteData;
        PutBox(header, "pclr", pclr);
    }
    if (!info.mComponentMapping.empty()) {
        GBuffer cmap;
        for (uint32_t entry : info.mComponentMapping) {
            PutUInt16(cmap, static_cast<uint16_t>(entry));
            cmap.AppendByte(static_cast<uint8_t>(entry >> 16));
            cmap.AppendByte(static_cast<uint8_t>(entry >> 24));
        }
        PutBox(header, "cmap", cmap);
    }
    if (!info.mChannelDefinitions.empty()) {
        GBuffer cdef;
        PutUInt16(cdef, static_cast<uint16_t>(info.mChannelDefinitions.size()));
        for (const GJPXImageInfo::ChannelDefinition& d : info.mChannelDefinitions) {
            PutUInt16(cdef, d.mChannel);
            PutUInt16(cdef, d.mType);
            PutUInt16(cdef, d.mAssociation);
        }
        PutBox(header, "cdef", cdef);
    }
    PutBox(out, "jp2h", header);
    PutUInt32(out, 0);
    out.Append("jp2c", 4);
    return out;
}

void GJPXEncode::SetUp() {
    const GJPXImageInfo& info = *mImageInfo;
    // Samples reach the library as whole bytes: PDF's sub-byte depths are unpacked here, and
    // the library has no 3-byte layout.
    if (info.mWidth < 1 || info.mHeight < 1 || info.mComponents < 1 ||
        (info.mBits != 1 && info.mBits != 2 && info.mBits != 4 && info.mBits != 8 &&
         info.mBits != 16))
        GJPXEncodeThrowInvalid();
    CheckedRowLength(info.mWidth, info.mComponents, info.mBits);

    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tile_size_on = OPJ_TRUE;
    parameters.cp_tx0 = parameters.cp_ty0 = 0;
    parameters.cp_tdx = parameters.cp_tdy = static_cast<int>(kTileSize);
    parameters.cblockw_init = parameters.cblockh_init = kCodeBlockSize;
    parameters.res_spec = 1;
    parameters.prcw_init[0] = parameters.prch_init[0] = kPrecinctSize;
    parameters.csty |= 0x01;
    parameters.tcp_numlayers = 1;
    parameters.cp_disto_alloc = 1;
    const bool sRGB = info.mHasColorSpecs && !info.mColorSpecs.empty() &&
                      info.mColorSpecs.front().mMethod == 1 &&
                      info.mColorSpecs.front().mEnumCS == GJPXImageInfo::kSRGB;
    parameters.tcp_mct = sRGB && info.mComponents == 3 ? 1 : 0;
    if (mParams.mLossy == 1) {
        parameters.irreversible = 1;
        parameters.tcp_rates[0] = static_cast<float>(100.0 / (17.5 * mParams.mQuality + 2.5));
    } else {
        parameters.irreversible = 0;
        parameters.tcp_rates[0] = 1;
    }

    auto codec = std::make_unique<Codec>();
    codec->mCodec = opj_create_compress(OPJ_CODEC_J2K);
    if (!codec->mCodec)
        GJPXEncodeThrowInvalid();
    std::vector<opj_image_cmptparm_t> components(info.mComponents);
    for (opj_image_cmptparm_t& component : components) {
        std::memset(&component, 0, sizeof component);
        component.dx = component.dy = 1;
        component.w = static_cast<OPJ_UINT32>(info.mWidth);
        component.h = static_cast<OPJ_UINT32>(info.mHeight);
        component.prec = info.mBits;
        component.sgnd = 0;
    }
    codec->mImage =
        opj_image_tile_create(info.mComponents, components.data(), OPJ_CLRSPC_UNSPECIFIED);
    if (!codec->mImage)
        GJPXEncodeThrowInvalid();
    codec->mImage->x0 = codec->mImage->y0 = 0;
    codec->mImage->x1 = static_cast<OPJ_UINT32>(info.mWidth);
    codec->mImage->y1 = static_cast<OPJ_UINT32>(info.mHeight);
    if (!opj_setup_encoder(codec->mCodec, &parameters, codec->mImage))
        GJPXEncodeThrowInvalid();

    ClearStreamBuffer(mPending);
    mPendingPosition = 0;
    mPending = MakeHeader(info);
    codec->mStream = opj_stream_create(kGJPXEncodeStreamBuffer, OPJ_FALSE);
    if (!codec->mStream)
        throw GSimpleException(kInvalidDataToDecode);
    opj_stream_set_write_function(codec->mStream, WriteToBuffer);
    opj_stream_set_user_data(codec->mStream, &mPending, nullptr);
    opj_stream_set_user_data_length(codec->mStream, 0);
    if (!opj_start_compress(codec->mCodec, codec->mImage, codec->mStream))
        GJPXEncodeThrowInvalid();
    mCodec = std::move(codec);
    mNextTileRow = 0;
    mTileRows = static_cast<int32_t>((int64_t(info.mHeight) + kTileSize - 1) / kTileSize);
    mDelivered = 0;
}

void GJPXEncode::EncodeTileRow() {
    const GJPXImageInfo& info = *mImageInfo;
    const uint32_t width = static_cast<uint32_t>(info.mWidth);
    const uint32_t components = info.mComponents;
    const int bits = info.mBits;
    const uint32_t rows =
        std::min<uint32_t>(kTileSize, uint32_t(info.mHeight) - uint32_t(mNextTileRow) * kTileSize);
    const int32_t rowLength = CheckedRowLength(info.mWidth, info.mComponents, bits);
    const int64_t want = int64_t(rowLength) * rows;
    GBuffer band;
    GBuffer chunk;
    while (band.Length() < want) {
        const int64_t left = want - band.Length();
        if (mSource->Read(chunk, left < kBlockSize ? static_cast<int32_t>(left) : kBlockSize) <= 0)
            GJPXEncodeThrowInvalid();
        band += chunk;
    }
    const auto* samples = reinterpret_cast<const uint8_t*>(band.Data());
    // One sample of the band as the library wants it (a byte, or a 16-bit value).
    auto sample = [&](uint32_t y, uint32_t x, uint32_t c) -> uint32_t {
        const uint8_t* row = samples + size_t(y) * size_t(rowLength);
        const size_t index = size_t(x) * components + c;
        if (bits == 16)
            return (uint32_t(row[2 * index]) << 8) | row[2 * index + 1];
        if (bits == 8)
            return row[index];
        const size_t bit = index * size_t(bits);
        return (uint32_t(row[bit >> 3]) >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
    };
    const uint32_t tileColumns = (width + kTileSize - 1) / kTileSize;
    const size_t sampleBytes = bits == 16 ? 2 : 1;
    std::vector<uint8_t> tile;
    for (uint32_t column = 0; column < tileColumns; ++column) {
        const uint32_t left = column * kTileSize;
        const uint32_t columns = std::min(kTileSize, width - left);
        tile.resize(size_t(columns) * rows * components * sampleBytes);
        uint8_t* bytes = tile.data();
        for (uint32_t c = 0; c < components; ++c) {
            for (uint32_t y = 0; y < rows; ++y) {
                for (uint32_t x = 0; x < columns; ++x) {
                    const uint32_t value = sample(y, left + x, c);
                    if (sampleBytes == 2) {
                        const uint16_t unit = static_cast<uint16_t>(value);
                        std::memcpy(bytes, &unit, 2);
                        bytes += 2;
                    } else {
                        *bytes++ = static_cast<uint8_t>(value);
                    }
                }
            }
        }
        const OPJ_UINT32 index = column + uint32_t(mNextTileRow) * tileColumns;
        if (!opj_write_tile(mCodec->mCodec, index, tile.data(),
                            static_cast<OPJ_UINT32>(tile.size()), mCodec->mStream))
            GJPXEncodeThrowInvalid();
    }
    ++mNextTileRow;
    if (mNextTileRow == mTileRows && !opj_end_compress(mCodec->mCodec, mCodec->mStream))
        GJPXEncodeThrowInvalid();
}

int32_t GJPXEncode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return 0;
    while (mPending.Length() - mPendingPosition < n && mNextTileRow < mTileRows) {
        if (mPendingPosition > 0) {
            mPending.Remove(0, mPendingPosition);
            mPendingPosition = 0;
        }
        EncodeTileRow();
    }
    const int32_t count = std::min(n, mPending.Length() - mPendingPosition);
    out.Assign(mPending.Data() + mPendingPosition, count);
    mPendingPosition += count;
    if (mPendingPosition == mPending.Length()) {
        ClearStreamBuffer(mPending);
        mPendingPosition = 0;
    }
    mDelivered += count;
    return count;
}

void GJPXEncode::Rewind() {
    mCodec.reset();
    mSource->Rewind();
    SetUp();
}

GInStream* GJPXEncode::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    source->Rewind();
    // The coding is deterministic: a fresh encoder that drops what this one has handed out
    // continues exactly this byte stream.
    auto* copy = new GJPXEncode(source, true, mImageInfo, mParams);
    GBuffer skipped;
    for (int64_t left = mDelivered; left > 0;) {
        const int32_t step = left < kBlockSize ? static_cast<int32_t>(left) : kBlockSize;
        if (copy->Read(skipped, step) <= 0)
            break;
        left -= skipped.Length();
    }
    return copy;
}
