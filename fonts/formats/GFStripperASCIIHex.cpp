/*
 * Decodes hexadecimal text while it is read, pulling from an owned source only as many characters
 * as the requested bytes can use. A half-finished byte lives only inside one Read call, so Clone
 * and Rewind have nothing to handle beyond the source.
 */
#include "fonts/formats/GFStripperASCIIHex.h"

#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"
#include "core/text/GHexDigit.h"
#include "fonts/management/GFException.h"

namespace {

constexpr int32_t kMaxRequest = 10240;

} // namespace

GFStripperASCIIHex::GFStripperASCIIHex(GInStream* source) : mSource(source) {
    if (!mSource)
        throw GFException(GFException::kNoData);
}

GFStripperASCIIHex::~GFStripperASCIIHex() {
    delete mSource;
}

GInStream* GFStripperASCIIHex::Clone() {
    GInStream* source = mSource->Clone();
    return source ? new GFStripperASCIIHex(source) : nullptr;
}

void GFStripperASCIIHex::Rewind() {
    mSource->Rewind();
}

int32_t GFStripperASCIIHex::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    int pending = -1;
    GBuffer text;
    while (out.Length() < n) {
        // Two digits per missing byte, less the one already held, so that no digit is taken from
        // the source and lost between calls. With n = 2 and "4A 4" read, one byte is done, a 4 is
        // held and 2 * 1 - 1 = 1 character is asked for next.
        int64_t wanted = 2 * int64_t(n - out.Length()) - (pending >= 0 ? 1 : 0);
        if (wanted > kMaxRequest)
            wanted = kMaxRequest;
        if (mSource->Read(text, static_cast<int32_t>(wanted)) <= 0)
            break;
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.Data());
        for (int32_t i = 0; i < text.Length(); ++i) {
            const int digit = GHexDigitValue(bytes[i]);
            if (digit < 0)
                continue;
            if (pending < 0) {
                pending = digit;
            } else {
                out.AppendByte(static_cast<uint8_t>(pending * 16 + digit));
                pending = -1;
            }
        }
    }
    if (pending >= 0)
        out.AppendByte(static_cast<uint8_t>(pending * 16));
    if (out.Length() == 0) {
        ClearStreamBuffer(out);
        return -1;
    }
    return out.Length();
}
