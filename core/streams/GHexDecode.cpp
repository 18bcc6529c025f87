#include "core/streams/GHexDecode.h"

#include "core/streams/GException.h"
#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"
#include "core/text/GHexDigit.h"

namespace {

constexpr int32_t kInvalidDataToDecode = 2452;
// Requests to the source are cut to this size, so that a huge request does not make the decoder
// hold twice its size in digits at once.
constexpr int64_t kMaxSourceRequest = 65536;

// The white space of hexadecimal text: backspace, tab, LF, vertical tab, CR and space (not the
// form feed).
bool IsHexWhitespace(uint8_t byte) {
    return byte == 8 || byte == 9 || byte == 10 || byte == 11 || byte == 13 || byte == 32;
}

} // namespace

GHexDecode::GHexDecode(GInStream& source) : GHexDecode(&source, false, false) {}

GHexDecode::GHexDecode(GInStream* source) : GHexDecode(source, true, false) {}

GHexDecode::GHexDecode(GInStream* source, bool owns, bool ended)
    : mSource(source), mOwns(owns), mEnded(ended) {}

GHexDecode::~GHexDecode() {
    if (mOwns)
        delete mSource;
}

GInStream* GHexDecode::Clone() {
    GInStream* source = mSource->Clone();
    return source ? new GHexDecode(source, true, mEnded) : nullptr;
}

void GHexDecode::Rewind() {
    mSource->Rewind();
    mEnded = false;
}

int32_t GHexDecode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    GBuffer digits;
    int high = -1;
    while (out.Length() < n && !mEnded) {
        // Never take more digits from the source than the missing bytes need, so that whatever
        // follows the hexadecimal text stays unread.
        int64_t wanted = 2 * int64_t(n - out.Length()) - (high >= 0 ? 1 : 0);
        if (wanted > kMaxSourceRequest)
            wanted = kMaxSourceRequest;
        if (mSource->Read(digits, static_cast<int32_t>(wanted)) <= 0) {
            mEnded = true;
            break;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(digits.Data());
        for (int32_t i = 0; i < digits.Length(); ++i) {
            const uint8_t byte = bytes[i];
            const int value = GHexDigitValue(byte);
            if (value >= 0) {
                if (high < 0) {
                    high = value;
                } else {
                    out.AppendByte(static_cast<uint8_t>(high * 16 + value));
                    high = -1;
                }
            } else if (byte == '>') {
                if (high >= 0)
                    out.AppendByte(static_cast<uint8_t>(high * 16));
                high = -1;
                mEnded = true;
                break;
            } else if (!IsHexWhitespace(byte)) {
                throw GSimpleException(kInvalidDataToDecode);
            }
        }
    }
    if (out.Length() > 0)
        return out.Length();
    return mEnded ? -1 : 0;
}
