/*
 * Checks a signature field against the bytes of the file on disk and keeps the outcome for later
 * queries. Verify first collects what it needs from the field's /V dictionary: the /Contents
 * bytes, the four /ByteRange numbers and the document's path. It then opens the file and runs the
 * helpers in a fixed order: ranges fit, gap matches, end falls on a revision. Each helper relies
 * on what the one before it has established. Only then do the two signed windows go, joined as one
 * stream, to the PKCS#7 check.
 */
#include "model/native/GONativeSignatureFieldImp.h"

#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStreamConnector.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GHexDigit.h"
#include "model/elements/GOInteractiveFormField.h"
#include "pdf/native/GCertificateFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <memory>

namespace {

// The gap of a byte range is a hexadecimal string; beyond this it is no signature.
constexpr int64_t kVerifyMaximumSignatureGap = 1 << 20;

// Holds /ByteRange in file order: first offset, first length, second offset, second length. For [0
// 840 960 240] the signed bytes are 0 to 839 and 960 to 1199, and the gap is 840 to 959.
struct VerifySignedRanges {
    int64_t mValues[4] = {0, 0, 0, 0};
};

// Fills ranges only as far as the elements prove to be numbers, so the values count only when the
// answer is true.
bool VerifyReadByteRange(const GADict& value, VerifySignedRanges& ranges) {
    const GAObject object = value.Get("ByteRange");
    if (object.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray array(object);
    if (array.GetCount() != 4)
        return false;
    for (int32_t i = 0; i < 4; ++i) {
        const GAObject element = array.Get(i);
        if (element.GetType() != GAObjectImp::kNumber)
            return false;
        ranges.mValues[i] = GANumber(element).GetLong();
    }
    return true;
}

// The range starts at 0 and its two windows lie inside the file, the first before the second.
bool VerifyRangesFitFile(const VerifySignedRanges& r, int64_t size) {
    const int64_t* v = r.mValues;
    // With the first offset at 0, v[1] is both the length of the first window and the place where
    // the gap starts, hence the direct comparison with v[2].
    if (v[0] != 0 || v[1] <= 0 || v[2] <= v[1] || v[3] < 0)
        return false;
    // The last test subtracts instead of adding v[2] and v[3], because a huge length from the file
    // could overflow the sum. It needs v[2] > size ruled out first. The limit on the gap also
    // keeps the later cast of its length to 32 bits exact.
    if (v[2] - v[1] > kVerifyMaximumSignatureGap || v[2] > size || v[3] > size - v[2])
        return false;
    return true;
}

// The bytes of the file from offset, count of them; false when the file holds fewer.
bool VerifyReadAt(GInStream& file, int64_t offset, int32_t count, GBuffer& out) {
    GPartialInStream window(file, offset, count);
    out.SetLength(0);
    GBuffer chunk;
    // A single Read may deliver less than was asked for, so the loop goes on until count bytes are
    // there or the stream gives nothing more.
    while (out.Length() < count) {
        const int32_t got = window.Read(chunk, count - out.Length());
        if (got <= 0)
            break;
        out.Append(chunk.Data(), chunk.Length());
    }
    return out.Length() == count;
}

// The gap is "<", hexadecimal digits and ">", and the digits are the bytes of the string.
bool VerifyGapIsTheContents(GInStream& file, const VerifySignedRanges& r, const GBuffer& contents) {
    GBuffer gap;
    const int32_t length = static_cast<int32_t>(r.mValues[2] - r.mValues[1]);
    // The order matters: the read proves that length bytes are present, and length < 2 is ruled
    // out before the first and last are looked at. A gap of 120 bytes has 118 digits and so fits
    // only a /Contents of 59 bytes.
    if (!VerifyReadAt(file, r.mValues[1], length, gap) || length < 2 || gap.Data()[0] != '<' ||
        gap.Data()[length - 1] != '>' || (length - 2) != 2 * contents.Length())
        return false;
    // Read as unsigned so that bytes above 127 compare as 128 to 255 and not as negative numbers.
    const auto* digits = reinterpret_cast<const unsigned char*>(gap.Data() + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(contents.Data());
    for (int32_t i = 0; i < contents.Length(); ++i) {
        const int high = GHexDigitValue(digits[2 * i]);
        const int low = GHexDigitValue(digits[2 * i + 1]);
        // Two digits make one byte, the high half first: "4A" gives (4 << 4) | 10 = 74. A negative
        // digit value marks a character that is not hexadecimal and is refused before the shift.
        if (high < 0 || low < 0 || ((high << 4) | low) != bytes[i])
            return false;
    }
    return true;
}

// The range ends where a revision ends: right after "%%EOF" and at most two end-of-line bytes.
bool VerifyEndsARevision(GInStream& file, const VerifySignedRanges& r) {
    const int64_t end = r.mValues[2] + r.mValues[3];
    // Seven bytes are the five of "%%EOF" plus two of line end; a range ending earlier in the file
    // offers just what it has.
    const int32_t tail = end < 7 ? static_cast<int32_t>(end) : 7;
    GBuffer bytes;
    if (tail < 5 || !VerifyReadAt(file, end - tail, tail, bytes))
        return false;
    int32_t stop = bytes.Length();
    // For "%%EOF\r\n" stop goes from 7 to 5 and the five bytes before it are compared. The stop >
    // 5 condition keeps that comparison inside the buffer.
    for (int32_t eol = 0; eol < 2 && stop > 5; ++eol) {
        const char c = bytes.Data()[stop - 1];
        if (c != '\n' && c != '\r')
            break;
        --stop;
    }
    return stop >= 5 && GBuffer(bytes.Data() + stop - 5, 5) == GBuffer("%%EOF");
}

} // namespace

int32_t GONativeSignatureFieldImp::Verify() {
    // Set before anything can fail, so that each early return and each exception leaves the result
    // at kBroken and not at that of an earlier call.
    mCheck = GSignatureCheck::kBroken;
    GADict value;
    GBuffer contents;
    VerifySignedRanges ranges;
    GPathName path;
    try {
        const GADict field = mField ? mField->GetDict() : GADict();
        const GAObject object = field.IsValid() ? field.Get("V") : GAObject();
        if (object.GetType() != GAObjectImp::kDict)
            return 0;
        value = GADict(object);
        const GAObject signature = value.Get("Contents");
        if (signature.GetType() != GAObjectImp::kString || !VerifyReadByteRange(value, ranges))
            return 0;
        contents = GAString(signature).GetBytes();
        path = field.GetDoc().GetPathName();
    } catch (const GException&) {
        return 0;
    }
    // A file that cannot be read is the caller's to hear of.
    GFileInStream file(path);
    try {
        if (!VerifyRangesFitFile(ranges, file.GetSize()) ||
            !VerifyGapIsTheContents(file, ranges, contents) || !VerifyEndsARevision(file, ranges))
            return 0;
        auto first = std::make_unique<GPartialInStream>(file, ranges.mValues[0], ranges.mValues[1]);
        auto second =
            std::make_unique<GPartialInStream>(file, ranges.mValues[2], ranges.mValues[3]);
        // The table holds bare pointers; first and second keep ownership and have to live until
        // the signature has been verified.
        GTable<GInStream*> windows;
        windows.Append(first.get());
        windows.Append(second.get());
        GInStreamConnector data(windows, false);
        const GPKCS7 signature = CreatePKCS7FromDER(&data, contents);
        const GSignatureCheck check = signature->Verify(GTable<GX509Certificate>());
        if (check == GSignatureCheck::kBroken)
            return 0;
        mCheck = check;
        return 1;
    } catch (const GException&) {
        mCheck = GSignatureCheck::kBroken;
        return 0;
    }
}
