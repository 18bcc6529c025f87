// The signature value of a signature field: its placeholders before the save, and the byte range
// and signature written into the saved file.
#include "model/elements/GOSignatureField.h"

#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GInStreamConnector.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GHexText.h"
#include "core/text/GString.h"
#include "model/native/GONativeDigitalSignatureSupportImp.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/native/GASaveFileOperations.h"
#include "pdf/native/GCertificateFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GAString.h"

#include <cstring>
#include <memory>

namespace {

// 2^48 - 1: fifteen digits, as wide as any byte range of a file this system writes.
constexpr double kSigByteRangePlaceholder = 281474976710655.0;
// These digits must match what the writer prints for the array that PrepareSignatureValue builds,
// because PatchSignedFile compares them with the file's bytes.
const char* const kSigByteRangePlaceholderNumbers[] = {"0", "281474976710655", "281474976710655",
                                                       "281474976710655"};
// A reservation beyond this is no signature this system makes.
constexpr int32_t kSigMaximumContentsLength = 65536;

// Each code names the stage at which signing stopped; SigFailSigning puts it into the exception.
enum SigSigningFailure : int32_t {
    kSigningNoValue = 1130601,
    kSigningNoFile = 1130602,
    kSigningPlaceholders = 1130603,
    kSigningByteRange = 1130604,
    kSigningTooLarge = 1130605,
    kSigningWrite = 1130606,
};

[[noreturn]] void SigFailSigning(int32_t id, const char* text) {
    throw GCustomException(id, GString(text));
}

void SigSendSignatureMessage(int32_t id, const GADoc& doc, const GADict& field,
                             const GAObject& value) {
    GSignal<GADocDigSignatureMessage>::Get(id)->Send(GADocDigSignatureMessage{doc, field, value});
}

// The position of the text in the bytes at or after from; -1 when it is not there.
int32_t SigFindText(const GBuffer& bytes, int32_t from, const char* text) {
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    // A negative start counts as 0, and the bound keeps the compare inside the buffer: with 10
    // bytes and a text of 4, the last position tried is 6.
    for (int32_t i = from < 0 ? 0 : from; i + length <= bytes.Length(); ++i) {
        if (std::memcmp(bytes.Data() + i, text, static_cast<size_t>(length)) == 0)
            return i;
    }
    return -1;
}

// The writer breaks long lines between the elements of an array.
bool SigIsPlaceholderSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0';
}

// The bytes from "[" at open to "]" at close are the four numbers of the placeholder, with
// nothing but white space around them.
bool SigIsByteRangePlaceholder(const GBuffer& bytes, int32_t open, int32_t close) {
    int32_t at = open + 1;
    for (const char* number : kSigByteRangePlaceholderNumbers) {
        const int32_t before = at;
        while (at < close && SigIsPlaceholderSpace(bytes.Data()[at]))
            ++at;
        // Compares pointers, not text, to tell whether this is the first number. That one may
        // follow "[" directly; the others need white space before them, so "0281474976710655" is
        // not taken for two numbers.
        if (at == before && number != kSigByteRangePlaceholderNumbers[0])
            return false;
        const int32_t length = static_cast<int32_t>(std::strlen(number));
        // The length test comes first so that the compare cannot run past the closing bracket.
        if (close - at < length ||
            std::memcmp(bytes.Data() + at, number, static_cast<size_t>(length)) != 0)
            return false;
        at += length;
    }
    while (at < close && SigIsPlaceholderSpace(bytes.Data()[at]))
        ++at;
    // Anything but white space after the fourth number, such as a fifth one, leaves at short of
    // close and the array is refused.
    return at == close;
}

// An empty range counts as all zeros; the caller checks the number of digits separately.
bool SigAllZeroDigits(const GBuffer& bytes, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) {
        if (bytes.Data()[i] != '0')
            return false;
    }
    return true;
}

// Overwrites bytes at an absolute file position. A write that takes fewer bytes than given raises
// an exception instead of returning.
void SigWriteAll(GAPDFFile& file, int64_t offset, const GBuffer& bytes) {
    file.SetPosition(offset);
    if (file.Write(bytes) != bytes.Length())
        SigFailSigning(kSigningWrite, "the signed file could not be written");
}

} // namespace

// Runs before the save. It replaces the field's value by a dictionary whose byte range and
// contents are fillers of fixed width, so that PatchSignedFile can later overwrite them without
// moving any other byte of the file.
void GOSignatureField::PrepareSignatureValue(const GX509Certificate& certificate,
                                             int32_t contentsLength) {
    const GADict field = GetDict();
    if (!field.IsValid())
        SigFailSigning(kSigningNoValue, "the signature field is no longer in the document");
    const GADoc doc = field.GetDoc();
    const GAObject old = field.Get("V");
    // Only a dictionary is removed and announced; a value of another type is simply replaced by
    // the Put at the end. The handle in old lets the second message still carry the value after
    // its removal.
    if (old.GetType() == GAObjectImp::kDict) {
        SigSendSignatureMessage(GADocDigSignatureMessage::kWillRemoveValue, doc, field, old);
        field.Remove("V");
        SigSendSignatureMessage(GADocDigSignatureMessage::kDidRemoveValue, doc, field, old);
    }
    SigSendSignatureMessage(GADocDigSignatureMessage::kWillPrepareValue, doc, field, GAObject());

    // Small requests are raised to the minimum, while a request above the maximum fails and is not
    // cut down, since a shortened reservation could not hold the signature.
    if (contentsLength < kMinimumContentsLength)
        contentsLength = kMinimumContentsLength;
    if (contentsLength > kSigMaximumContentsLength)
        SigFailSigning(kSigningTooLarge, "the signature is too large for a signature field");
    // The value is indirect because PatchSignedFile looks it up by its own offset. Its entries are
    // direct so that their text is written inside the value, where the patching searches for it.
    const uint32_t direct = GAObjectImp::kCreateDirect;
    const GADict value(doc, GAObjectImp::kCreateIndirect);
    const GAArray range(doc, direct);
    range.Append(GANumber(doc, 0, direct));
    // The first number of the range stays 0; the other three are as wide as allowed, so the real
    // offsets and length can take their place.
    for (int i = 0; i < 3; ++i)
        range.Append(GANumber(doc, kSigByteRangePlaceholder, direct));
    value.Put("ByteRange", range);
    GBuffer zeros;
    zeros.SetLength(contentsLength);
    // Written as hex, each zero byte becomes two "0" digits, so a reservation of 4 bytes appears
    // as <00000000>. PatchSignedFile insists on exactly this form, which is why the hex flag below
    // is needed.
    std::memset(zeros.WritableCStr(), 0, static_cast<size_t>(contentsLength));
    const GAString contents(doc, zeros, direct);
    contents.SetWriteAsHex(true);
    value.Put("Contents", contents);
    GString signer;
    // Without a certificate the name is still written, as an empty string.
    if (!certificate.IsNull())
        signer = certificate->GetInfo().mSubjectCommonName;
    value.Put("Name", GAString(doc, signer.Encode(GUtf8EncodingGet()), direct));
    value.Put("Type", GAName(doc, GBuffer("Sig"), direct));
    value.Put("SubFilter", GAName(doc, GBuffer("adbe.pkcs7.detached"), direct));
    value.Put("Filter", GAName(doc, GBuffer("Adobe.PPKLite"), direct));
    GBuffer date;
    GDate(true).ToPDFString(date);
    value.Put("M", GAString(doc, date, direct));
    // The field gets the value last, when all its entries are in place.
    field.Put("V", value);
}

void GOSignatureField::SignAndPatch(const GX509Certificate& certificate, const GPrivateKey& key,
                                    const GString& digestName) {
    PatchSignedFile(certificate, key, digestName);
    // Only once no handle of the old value is left: the value is read again under its number.
    RefreshValue();
}

// Runs after the save and works on the file's bytes: it finds the placeholders, writes the byte
// range, signs everything outside the contents string and then writes the signature into that
// string. The order matters, because the byte range array is itself among the signed bytes.
void GOSignatureField::PatchSignedFile(const GX509Certificate& certificate, const GPrivateKey& key,
                                       const GString& digestName) {
    const GADict field = GetDict();
    const GAObject valueObject = field.IsValid() ? field.Get("V") : GAObject();
    // The placeholders are patched in the file's bytes: an object packed into an object stream
    // has none there.
    if (valueObject.GetType() != GAObjectImp::kDict || !valueObject->IsIndirect() ||
        valueObject->IsCompressed())
        SigFailSigning(kSigningNoValue,
                       "the signature value was not written as an object of its own");
    const GADict value(valueObject);
    const GADoc doc = field.GetDoc();
    GAPDFFile* file = doc.GetPDFFile();
    if (!file)
        SigFailSigning(kSigningNoFile, "the signed document has no file");
    const GAObject contentsObject = value.Get("Contents");
    // The reservation is read back from the value, not passed in; an entry that is missing or no
    // string counts as 0 and fails below.
    const int32_t reserved = contentsObject.GetType() == GAObjectImp::kString
                                 ? GAString(contentsObject).GetBytes().Length()
                                 : 0;
    if (reserved <= 0 || reserved > kSigMaximumContentsLength)
        SigFailSigning(kSigningPlaceholders, "the signature placeholders were not found");

    // Object offsets count from the PDF header, so the header's own position is added to get a
    // position in the file.
    const int64_t start = doc.GetObjectOffset(value) + file->GetHeaderOffset();
    // The written revision is the whole file: a full save wrote it, an update ends it.
    const int64_t end = file->GetSize();
    // The window grows by two bytes for each reserved byte, because the contents are stored as hex
    // digits.
    GBuffer window;
    file->SetPosition(start);
    if (start < 0 || start >= end || file->Read(window, kPlaceholderWindow + 2 * reserved) <= 0)
        SigFailSigning(kSigningPlaceholders, "the signature placeholders were not found");

    // Each search begins at the hit before it, and a miss is passed on as -1, so testing close and
    // rangeClose below covers all six searches.
    const int32_t contentsKey = SigFindText(window, 0, "/Contents");
    const int32_t open = contentsKey < 0 ? -1 : SigFindText(window, contentsKey, "<");
    const int32_t close = open < 0 ? -1 : SigFindText(window, open, ">");
    const int32_t rangeKey = SigFindText(window, 0, "/ByteRange");
    const int32_t rangeOpen = rangeKey < 0 ? -1 : SigFindText(window, rangeKey, "[");
    const int32_t rangeClose = rangeOpen < 0 ? -1 : SigFindText(window, rangeOpen, "]");
    // Nothing is written unless both are exactly what was prepared: "<", the zero digits of the
    // reservation and ">", and the placeholder array of the byte range.
    if (close < 0 || rangeClose < 0 || close - open - 1 != 2 * reserved ||
        !SigAllZeroDigits(window, open + 1, close) ||
        !SigIsByteRangePlaceholder(window, rangeOpen, rangeClose))
        SigFailSigning(kSigningPlaceholders, "the signature placeholders were not found");

    // The gap includes both angle brackets. With start 1000, open 50 and 4 reserved bytes, close
    // is 59: the gap begins at 1050, is 10 long, and after is 1060. In a file of 5000 bytes the
    // range becomes 0 1050 1060 3940.
    const int64_t contentsOffset = start + open;
    const int64_t contentsLength = close - open + 1;
    const int64_t after = contentsOffset + contentsLength;
    // Must come before the signature is made: changing these numbers afterwards would change
    // signed bytes and the signature would no longer verify.
    if (!GONativeDigitalSignatureSupportImp::PatchByteRange(*file, start + rangeOpen,
                                                            rangeClose - rangeOpen + 1, 0,
                                                            contentsOffset, after, end - after))
        SigFailSigning(kSigningByteRange, "the byte range does not fit its placeholder");

    GBuffer der;
    {
        // The source is opened by path, after the byte range was patched. The connector gets plain
        // pointers to the two parts, and these read from source, so the declaration order matters:
        // each object is destroyed before the ones it reads from.
        GFileInStream source(file->GetPathName());
        auto first = std::make_unique<GPartialInStream>(source, 0, contentsOffset);
        auto second = std::make_unique<GPartialInStream>(source, after, end - after);
        GTable<GInStream*> ranges;
        ranges.Append(first.get());
        ranges.Append(second.get());
        GInStreamConnector data(ranges, false);
        der =
            CreateDetachedSignature(&data, digestName, key, certificate, GTable<GX509Certificate>())
                ->GetDER();
    }
    GBuffer text("<");
    AppendHexText(der, text);
    // The added 1 stands for the ">" that is already in the file and is not written again. With 4
    // reserved bytes the limit is 10: a signature of 4 bytes gives 9 + 1 and fits, one of 5 gives
    // 11 + 1 and fails. A shorter signature leaves the remaining "0" digits behind it as padding.
    if (text.Length() + 1 > contentsLength)
        SigFailSigning(kSigningTooLarge, "the signature does not fit its placeholder");
    SigWriteAll(*file, contentsOffset, text);
    GASaveFileOperations::Get().SyncFile(file->GetPathName());
}
