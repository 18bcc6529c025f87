#include "pdf/filters/GDCTDecode.h"

#include "core/streams/GException.h"
#include "core/streams/GStreamHelpers.h"

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>

#include <jpeglib.h>

bool DCTInputComplete = true;

namespace {

// libjpeg-turbo's fast Huffman path runs only while a whole MCU's worth of worst-case data
// (512 bytes a block) is buffered; small chunks would keep it on the slow path throughout.
constexpr int32_t kChunkSize = GFilterStream::kBlockSize;
// Progressive data can carry any number of scans, each a pass over the whole image: a few
// hundred bytes could keep the decoder busy for hours. Real encoders write a dozen or so.
constexpr int kMaxScans = 500;

} // namespace

// Everything libjpeg needs while the filter runs. Nothing here may own a C++ resource that a
// jump out of the library would skip: the jump only unwinds libjpeg's own frames.
struct GDCTDecode::Context {
    jpeg_decompress_struct mInfo;
    jpeg_error_mgr mErrors;
    jpeg_source_mgr mSourceManager;
    jpeg_progress_mgr mProgress;
    std::jmp_buf mJump;
    // A C++ exception met inside a callback, rethrown once the library has been left.
    std::exception_ptr mPending;
    GInStream* mSource = nullptr;
    GBuffer mChunk;
    bool mCreated = false;
    long mMaxMemory = 0;
    // The FF D9 end-of-image marker given to libjpeg when the source has run dry.
    JOCTET mEndMarker[2] = {0xFF, 0xD9};

    static Context& Of(j_common_ptr info) { return *static_cast<Context*>(info->client_data); }
    static Context& Of(j_decompress_ptr info) { return *static_cast<Context*>(info->client_data); }

    static void ErrorExit(j_common_ptr info) { std::longjmp(Of(info).mJump, 1); }
    static void DiscardMessage(j_common_ptr, int) {}
    static void Nothing(j_decompress_ptr) {}

    static void CheckScans(j_common_ptr info) {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > kMaxScans)
            std::longjmp(Of(info).mJump, 1);
    }

    static boolean FillInput(j_decompress_ptr info) {
        Context& context = Of(info);
        int32_t got = -1;
        bool failed = false;
        try {
            got = context.mSource->Read(context.mChunk, kChunkSize);
        } catch (...) {
            context.mPending = std::current_exception();
            failed = true;
        }
        // The jump is made outside the handler, where no exception is in flight.
        if (failed)
            std::longjmp(context.mJump, 1);
        if (got <= 0) {
            DCTInputComplete = false;
            context.mSourceManager.next_input_byte = context.mEndMarker;
            context.mSourceManager.bytes_in_buffer = 2;
        } else {
            context.mSourceManager.next_input_byte =
                reinterpret_cast<const JOCTET*>(context.mChunk.Data());
            context.mSourceManager.bytes_in_buffer = static_cast<size_t>(got);
        }
        return TRUE;
    }

    static void SkipInput(j_decompress_ptr info, long n) {
        if (n <= 0)
            return;
        jpeg_source_mgr& manager = Of(info).mSourceManager;
        while (n > static_cast<long>(manager.bytes_in_buffer)) {
            n -= static_cast<long>(manager.bytes_in_buffer);
            FillInput(info);
        }
        manager.next_input_byte += n;
        manager.bytes_in_buffer -= static_cast<size_t>(n);
    }

    // Every libjpeg call that may fail is made from one of these small functions, each with
    // its own jump target and no C++ objects of its own: a jump skips no destructor. False when
    // the library failed.
    bool CreateAndReadHeader() {
        if (setjmp(mJump))
            return false;
        jpeg_create_decompress(&mInfo);
        mCreated = true;
        mInfo.src = &mSourceManager;
        mInfo.progress = &mProgress;
        // Progressive data keeps every coefficient of the image until its last scan; past this
        // libjpeg would need a backing store, which it refuses.
        mInfo.mem->max_memory_to_use = mMaxMemory;
        jpeg_read_header(&mInfo, TRUE);
        return true;
    }

    bool StartDecompress() {
        if (setjmp(mJump))
            return false;
        jpeg_start_decompress(&mInfo);
        return true;
    }

    bool ReadScanline(JSAMPROW row) {
        if (setjmp(mJump))
            return false;
        jpeg_read_scanlines(&mInfo, &row, 1);
        return true;
    }

    // finish is false after a failure: the library is then only destroyed.
    void Destroy(bool finish) {
        if (!mCreated)
            return;
        if (finish && !setjmp(mJump)) {
            if (mInfo.output_height > 0 && mInfo.output_scanline >= mInfo.output_height)
                jpeg_finish_decompress(&mInfo);
        }
        // Destroying only frees the library's pools; it reports no errors.
        jpeg_destroy_decompress(&mInfo);
        mCreated = false;
    }
};

namespace {

// Whether the three components are named 'R', 'G' and 'B': samples stored as RGB.
bool NamesRGBComponents(const jpeg_decompress_struct& info) {
    return info.num_components == 3 && info.comp_info != nullptr &&
           info.comp_info[0].component_id == 'R' && info.comp_info[1].component_id == 'G' &&
           info.comp_info[2].component_id == 'B';
}

// Applies the colour transform when the data has no Adobe marker to decide it. Without a
// ColorTransform entry, three components named R, G and B hold RGB (as libjpeg itself reads
// them); every other three-component image is taken as YCbCr.
void ChooseColorSpaces(jpeg_decompress_struct& info, int32_t colorTransform) {
    if (info.saw_Adobe_marker)
        return;
    if (colorTransform == -1 && NamesRGBComponents(info))
        return;
    int32_t transform = colorTransform;
    if (transform == -1)
        transform = info.num_components == 3 ? 1 : 0;
    if (transform == 0) {
        info.jpeg_color_space = JCS_UNKNOWN;
        info.out_color_space = JCS_UNKNOWN;
    } else if (transform == 1) {
        if (info.num_components == 3) {
            info.jpeg_color_space = JCS_YCbCr;
            info.out_color_space = JCS_RGB;
        } else if (info.num_components == 4) {
            info.jpeg_color_space = JCS_YCCK;
            info.out_color_space = JCS_CMYK;
        } else {
            info.jpeg_color_space = JCS_UNKNOWN;
            info.out_color_space = JCS_UNKNOWN;
        }
    }
}

} // namespace

GDCTDecode::GDCTDecode(GInStream& source, int32_t colorTransform)
    : GDCTDecode(&source, false, colorTransform) {}

GDCTDecode::GDCTDecode(GInStream* source, int32_t colorTransform)
    : GDCTDecode(source, true, colorTransform) {}

GDCTDecode::GDCTDecode(GInStream* source, bool ownsSource, int32_t colorTransform)
    : GFilterStream(source, ownsSource), mColorTransform(colorTransform), mPendingCount(0),
      mPendingPosition(0), mDelivered(0) {}

GDCTDecode::~GDCTDecode() {
    Stop(true);
}

void GDCTDecode::Stop(bool finish) {
    if (!mContext)
        return;
    mContext->Destroy(finish);
    mContext.reset();
}

void GDCTDecode::Fail() {
    std::exception_ptr pending = mContext ? mContext->mPending : nullptr;
    Stop(false);
    if (pending)
        std::rethrow_exception(pending);
    throw GSimpleException(kErrorJPEGLibrary);
}

void GDCTDecode::Start() {
    mContext.reset(new Context());
    Context& c = *mContext;
    c.mSource = mSource;
    c.mInfo.client_data = &c;
    c.mInfo.err = jpeg_std_error(&c.mErrors);
    c.mErrors.error_exit = &Context::ErrorExit;
    c.mErrors.emit_message = &Context::DiscardMessage;
    c.mSourceManager.init_source = &Context::Nothing;
    c.mSourceManager.fill_input_buffer = &Context::FillInput;
    c.mSourceManager.skip_input_data = &Context::SkipInput;
    c.mSourceManager.resync_to_restart = &jpeg_resync_to_restart;
    c.mSourceManager.term_source = &Context::Nothing;
    c.mSourceManager.next_input_byte = nullptr;
    c.mSourceManager.bytes_in_buffer = 0;
    c.mProgress.progress_monitor = &Context::CheckScans;
    // Two bytes a coefficient, with room for block padding and the library's own tables.
    const int64_t maxMemory = GetMaxDecodedSize() * 3 + (int64_t(16) << 20);
    c.mMaxMemory = maxMemory > LONG_MAX ? LONG_MAX : static_cast<long>(maxMemory);
    if (!c.CreateAndReadHeader())
        Fail();
    ChooseColorSpaces(c.mInfo, mColorTransform);
    // The header's sizes come from the file: an image that could not be handed out within the
    // decoded-size limit is refused before libjpeg allocates anything for it.
    const int64_t total =
        int64_t(c.mInfo.image_width) * c.mInfo.image_height * c.mInfo.num_components;
    if (total > GetMaxDecodedSize()) {
        Stop(false);
        throw GSimpleException(kInvalidDataToDecode);
    }
    if (!c.StartDecompress())
        Fail();
    const int32_t rowLength =
        CheckedRowLength(static_cast<int32_t>(c.mInfo.output_width), c.mInfo.output_components, 8);
    mRow.Reserve(rowLength);
    mRow.SetLength(rowLength);
}

bool GDCTDecode::NextRow(char* target) {
    Context& c = *mContext;
    if (c.mInfo.output_scanline >= c.mInfo.output_height)
        return false;
    if (!c.ReadScanline(reinterpret_cast<JSAMPROW>(target)))
        Fail();
    return true;
}

int32_t GDCTDecode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    if (!mContext)
        Start();
    out.Reserve(n);
    int32_t copied = 0;
    char* target = out.WritableCStr();
    const int32_t rowLength = mRow.Length();
    while (copied < n) {
        if (mPendingCount == 0) {
            // Whole rows that fit go straight to the caller, sparing a copy.
            if (n - copied >= rowLength) {
                if (!NextRow(target + copied))
                    break;
                copied += rowLength;
                continue;
            }
            if (!NextRow(mRow.WritableCStr()))
                break;
            mPendingPosition = 0;
            mPendingCount = rowLength;
        }
        const int32_t take = mPendingCount < n - copied ? mPendingCount : n - copied;
        std::memcpy(target + copied, mRow.Data() + mPendingPosition, static_cast<size_t>(take));
        copied += take;
        mPendingPosition += take;
        mPendingCount -= take;
    }
    out.SetLength(copied);
    if (copied == 0)
        return -1;
    mDelivered += copied;
    CheckDecodedTotal(mDelivered);
    return copied;
}

void GDCTDecode::Rewind() {
    // Also after a failed start, which leaves no library state but a source read part way.
    Stop(true);
    mSource->Rewind();
    mRow = GBuffer();
    mPendingCount = 0;
    mPendingPosition = 0;
    mDelivered = 0;
}

GInStream* GDCTDecode::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    auto* clone = new GDCTDecode(source, true, mColorTransform);
    try {
        source->Rewind();
        GBuffer discard;
        int64_t left = mDelivered;
        while (left > 0) {
            const int32_t request = left > kBlockSize ? kBlockSize : static_cast<int32_t>(left);
            if (clone->Read(discard, request) <= 0)
                break;
            left -= discard.Length();
        }
    } catch (...) {
        delete clone;
        throw;
    }
    return clone;
}
