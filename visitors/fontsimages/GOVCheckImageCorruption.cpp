/*
 * Decodes images to find damaged, short or wrongly wrapped data. CheckImageInterface runs
 * TestImage and turns the exceptions of decoding into instances of the corrupted record, while
 * TestImage itself reports the other two cases. ConfigurationCreated has to run before the first
 * image, since it creates the three records these methods report to.
 */
#include "visitors/fontsimages/GOVCheckImageCorruption.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {
namespace checkimagecorruption {

const uint32_t kCheckImageCorruptionFlags = 0x1F000;
const int32_t kCheckImageCorruptionName = 476220;
const int32_t kCorruptedMessage = 4312260;
const int32_t kNotEnoughDataMessage = 4312261;
const int32_t kWrappedPDFMessage = 4312262;
const char kPDFHeader[] = "%PDF-";
// Leaves out the terminating null of the array above, which is not part of the bytes compared.
const int32_t kPDFHeaderLength = 5;
// Rows are read in pieces of at most this many bytes: memory stays that of one piece, however
// wide the image claims to be.
const int64_t kReadPiece = 1 << 20;

} // namespace checkimagecorruption
} // namespace

GOVCheckImageCorruption::GOVCheckImageCorruption()
    : mCorrupted(nullptr), mNotEnoughData(nullptr), mWrappedPDF(nullptr) {
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetFlags(checkimagecorruption::kCheckImageCorruptionFlags);
    SetSubID(0);
}

// Copies the record pointers too, so a clone refers to the same records until its own
// ConfigurationCreated replaces them.
GOVCheckImageCorruption::GOVCheckImageCorruption(const GOVCheckImageCorruption& other) = default;

GOVCheckImageCorruption::~GOVCheckImageCorruption() = default;

GOVisitorBase* GOVCheckImageCorruption::Clone() const {
    return new GOVCheckImageCorruption(*this);
}

void GOVCheckImageCorruption::GetName(GString& out) const {
    LookupLocalizedString(checkimagecorruption::kCheckImageCorruptionName, out);
}

void GOVCheckImageCorruption::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckImageCorruption::WriteSettings(const GOTaggedRecord&) const {}

// The check has no settings, so there is nothing to read and the result is success.
bool GOVCheckImageCorruption::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// A row of 10 pixels with 3 components of 1 bit has 30 bits: 29 / 8 + 1 gives 4 bytes.
int64_t GOVCheckImageCorruption::RowBytes(int64_t width, int64_t components,
                                          int64_t bitsPerComponent) {
    // Without this test a product of 0 would yield one byte, because -1 / 8 is 0 in integer
    // division.
    if (width <= 0 || components <= 0 || bitsPerComponent <= 0)
        return 0;
    // Sizes come from 32-bit fields: the product stays far inside 64 bits.
    return (components * width * bitsPerComponent - 1) / 8 + 1;
}

void GOVCheckImageCorruption::TestImage(GOImageInterface& image) {
    using namespace checkimagecorruption;
    const std::pair<int32_t, int32_t> size = image.GetSize();
    const int64_t rowBytes =
        RowBytes(size.first, image.GetComponentCount(), image.GetBitsPerComponent());
    GTable<GAFilter> filters;
    image.GetFilters(filters);
    // Looks at the raw bytes before any decoding, since a filter run over a PDF file could fail
    // and have the image reported as corrupted instead. Images without filters skip this test.
    if (filters.GetCount() > 0) {
        std::unique_ptr<GInStream> raw = image.OpenRawData();
        GBuffer head;
        if (raw)
            raw->Read(head, kPDFHeaderLength);
        // The length is tested first so that memcmp does not read past the end of data shorter
        // than five bytes.
        if (head.Length() == kPDFHeaderLength &&
            std::memcmp(head.Data(), kPDFHeader, kPDFHeaderLength) == 0) {
            AddInstance(mWrappedPDF);
            return;
        }
    }
    std::unique_ptr<GInStream> samples = image.OpenDecodedData(false);
    // Without a stream or a usable row size there is nothing to measure, and the image goes
    // unreported.
    if (!samples || rowBytes == 0)
        return;
    GBuffer piece;
    // Reading stops after the last row, so surplus data is not noticed.
    for (int32_t row = 0; row < size.second; ++row) {
        for (int64_t left = rowBytes; left > 0;) {
            // A row of 2,621,440 bytes is read as two pieces of 1,048,576 and one of 524,288. The
            // limit also keeps the cast to 32 bits within range.
            const int32_t ask = int32_t(std::min(left, kReadPiece));
            if (samples->Read(piece, ask) < ask) {
                // The decoders end damaged data early instead of failing: data that ends for
                // that reason is corrupted, not short.
                if (GFilterStream::IsChainDamaged(*samples))
                    throw GSimpleException(GFilterStream::kInvalidDataToDecode);
                // One instance per image is enough, so the first short read ends the test.
                AddInstance(mNotEnoughData);
                return;
            }
            left -= ask;
        }
    }
}

void GOVCheckImageCorruption::CheckImageInterface(GOImageInterface* image) {
    if (!image)
        return;
    try {
        TestImage(*image);
    } catch (const GMemoryException&) {
        // Running out of memory says nothing about the image, so it goes on to the caller. This
        // handler has to stay ahead of the one for GException, as handlers are tried in order.
        throw;
    } catch (const GException& exception) {
        // Also receives the exception that TestImage throws for a damaged filter chain.
        LogLocalizedMessage(mCorrupted, GName("DecodeErrorMessage"), exception);
    }
}

void GOVCheckImageCorruption::ConfigurationCreated() {
    using namespace checkimagecorruption;
    const int32_t severity = GetSeverity();
    mCorrupted = CreateDefaultRecordConfiguration(severity);
    SetRecordMessage(mCorrupted, kCorruptedMessage);
    mNotEnoughData = CreateDefaultRecordConfiguration(severity);
    SetRecordMessage(mNotEnoughData, kNotEnoughDataMessage);
    mWrappedPDF = CreateDefaultRecordConfiguration(severity);
    SetRecordMessage(mWrappedPDF, kWrappedPDFMessage);
}

void CreateCheckImageCorruption(GOVisitorRegistration&) {
    Register(new GOVCheckImageCorruption());
}
