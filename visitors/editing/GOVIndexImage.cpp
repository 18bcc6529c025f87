/*
 * Rewrites an image as indices into a palette of its own colours. The change method first turns
 * away images it can't treat, then reads the decoded rows, gathers the distinct colours in order
 * of first appearance and keeps one index per pixel. If the indices take fewer bits than the
 * samples, they are packed, an Indexed space is built over the image's colour space and both are
 * handed to the image in one call. Each way out before that call returns 0 with the image
 * unchanged.
 */
#include "visitors/editing/GOVIndexImage.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorPalette.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace indeximage {

const int32_t kNameMessage = 471673;
const int32_t kRecordMessage = 4313787;
const uint32_t kWorkflowFlags = 126976;
const int32_t kFilterDCT = 3;
// The index data must fit a buffer; larger images are left alone.
const int64_t kMaxIndexBytes = int64_t(1) << 28;

bool IsLeftAlone(int32_t spaceType) {
    return spaceType == GOColorSpaceResource::kIndexed ||
           spaceType == GOColorSpaceResource::kShadingPattern ||
           spaceType == GOColorSpaceResource::kTilingPattern ||
           spaceType == GOColorSpaceResource::kUncoloredTilingPattern ||
           spaceType == GOColorSpaceResource::kEmptyPattern;
}

// Picks the smallest of the widths 1, 2, 4 and 8 that can number the colours: 5 colours need 4
// bits, and 17 already need 8.
int32_t IndexBits(int32_t colours) {
    if (colours <= 2)
        return 1;
    if (colours <= 4)
        return 2;
    if (colours <= 16)
        return 4;
    return 8;
}

// Reads exactly n bytes unless the data ends first.
int32_t ReadFully(GInStream& in, GBuffer& out, int32_t n) {
    out.SetLength(0);
    GBuffer chunk;
    // A single read may deliver less than was asked for, so reading goes on until n bytes are
    // there or the stream gives nothing more. The caller compares the returned length with n to
    // notice short data.
    while (out.Length() < n) {
        const int32_t got = in.Read(chunk, n - out.Length());
        if (got <= 0)
            break;
        out.Append(chunk.Data(), chunk.Length());
    }
    return out.Length();
}

// Sample i of a packed row of samples of the bits.
uint8_t SampleAt(const uint8_t* row, int64_t i, int32_t bits) {
    if (bits == 8)
        return row[i];
    // Samples are packed from the high bit down. For sample 5 at 2 bits, bit is 10, so byte 1 is
    // shifted right by 4 and masked with 3.
    const int64_t bit = i * bits;
    const int32_t shift = 8 - bits - int32_t(bit % 8);
    return uint8_t((row[bit / 8] >> shift) & ((1 << bits) - 1));
}

} // namespace indeximage

GOVIndexImage::GOVIndexImage() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(indeximage::kWorkflowFlags);
}

GOVIndexImage::~GOVIndexImage() = default;

GOVisitorBase* GOVIndexImage::Clone() const {
    return new GOVIndexImage(*this);
}

void GOVIndexImage::GetName(GString& out) const {
    LookupLocalizedString(indeximage::kNameMessage, out);
}

void GOVIndexImage::GetDescription(GString& out) const {
    GetName(out);
}

void GOVIndexImage::WriteSettings(const GOTaggedRecord&) const {}

// Nothing is stored for this visitor, so there is nothing that could fail to be read.
bool GOVIndexImage::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVIndexImage::ConfigurationCreated() {
    SetMessage(indeximage::kRecordMessage);
}

int32_t GOVIndexImage::ChangeImageInterface(GOImageInterface* image) {
    // A stencil mask only marks where the current colour is painted; it has no colours of its own
    // to gather.
    if (image->IsImageMask())
        return 0;
    GTable<GAFilter> filters;
    image->GetFilters(filters);
    // One DCT filter anywhere in the chain is enough to leave the image alone.
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        if (filters[i].IsValid() && filters[i].GetFilterType() == indeximage::kFilterDCT)
            return 0;
    GOColorSpaceResource* space = image->GetColorSpace();
    if (!space || indeximage::IsLeftAlone(space->GetType()))
        return 0;
    GTable<double> decode;
    // The palette is filled from the raw samples, which an own Decode array would map to other
    // values.
    if (image->GetDecode(decode))
        return 0;
    const int32_t bits = image->GetBitsPerComponent();
    const int32_t components = image->GetComponentCount();
    const std::pair<int32_t, int32_t> size = image->GetSize();
    if ((bits != 1 && bits != 2 && bits != 4 && bits != 8) || components < 1 ||
        components > 32 || size.first <= 0 || size.second <= 0)
        return 0;
    const int64_t width = size.first;
    // Rows are padded to whole bytes: 10 pixels of 3 components at 1 bit are 30 bits, hence 4
    // bytes. The arithmetic is 64-bit, and the row is checked before it is multiplied by the
    // height.
    const int64_t rowBytes = (width * components * bits + 7) / 8;
    if (rowBytes > indeximage::kMaxIndexBytes ||
        rowBytes * size.second > indeximage::kMaxIndexBytes)
        return 0;
    // Samples scaled to bytes, as the palette's lookup holds them: 255 / (2^bits - 1) is whole.
    const int32_t scale = 255 / ((1 << bits) - 1);

    std::unique_ptr<GInStream> data = image->OpenDecodedData(false);
    if (!data)
        return 0;
    GOColorPalette palette;
    palette.Reset(components);
    std::vector<uint8_t> indices;
    indices.reserve(size_t(width * size.second));
    std::vector<uint8_t> colour(static_cast<size_t>(components));
    GBuffer row;
    for (int32_t y = 0; y < size.second; ++y) {
        // Data that ends early leaves the image as it is; no missing pixels are made up.
        if (indeximage::ReadFully(*data, row, int32_t(rowBytes)) < rowBytes)
            return 0;
        const auto* samples = reinterpret_cast<const uint8_t*>(row.Data());
        for (int64_t x = 0; x < width; ++x) {
            for (int32_t c = 0; c < components; ++c)
                colour[size_t(c)] = uint8_t(
                    indeximage::SampleAt(samples, x * components + c, bits) * scale);
            int32_t index = palette.Find(colour.data());
            if (index < 0) {
                // A 257th colour: the image stays as it is.
                if (palette.GetCount() == GOColorPalette::kMaxEntries)
                    return 0;
                palette.Add(colour.data());
                index = palette.GetCount() - 1;
            }
            indices.push_back(uint8_t(index));
        }
    }
    const int32_t indexBits = indeximage::IndexBits(palette.GetCount());
    // Compares bits per pixel. RGB at 8 bits has 24, so even 8-bit indices save space; grey at 8
    // bits gains only with 16 colours or fewer.
    if (indexBits >= bits * components)
        return 0;

    // The indices packed, rows padded to whole bytes.
    const int64_t indexRowBytes = (width * indexBits + 7) / 8;
    GBuffer packed;
    packed.Reserve(int32_t(indexRowBytes * size.second));
    std::vector<uint8_t> packedRow(static_cast<size_t>(indexRowBytes));
    for (int32_t y = 0; y < size.second; ++y) {
        // The row buffer is reused and the indices are ORed in, so bits left from the row before
        // would spoil them. With 2-bit indices, pixel 1 is shifted left by 4 and pixel 3 by 0.
        std::fill(packedRow.begin(), packedRow.end(), uint8_t(0));
        for (int64_t x = 0; x < width; ++x) {
            const int64_t bit = x * indexBits;
            const uint8_t index = indices[size_t(y * width + x)];
            packedRow[size_t(bit / 8)] |= uint8_t(index << (8 - indexBits - int32_t(bit % 8)));
        }
        packed.Append(packedRow.data(), int32_t(indexRowBytes));
    }
    // Entries are joined in index order, one byte per component, so index i starts at byte i *
    // components. The space is given the highest index, which is the count less one; at least one
    // pixel was read, so this is never negative.
    GBuffer lookup;
    for (int32_t i = 0; i < palette.GetCount(); ++i)
        lookup.Append(palette.GetEntry(i), components);
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return 0;
    GOColorSpaceResource* indexed = GOObjectFactory::CreateIndexedSpace(
        document->GetPDFDoc(), *space, palette.GetCount() - 1, lookup);
    if (!indexed)
        return 0;
    GTable<GAFilter> flate;
    flate.Append(MakeFlateFilter(1, 1, 1, 8));
    GMemoryInStream in(packed);
    // The data, the size, the single component, the index width and the new space change together,
    // since old samples under the new space would be read as indices.
    image->SetDataAndColorSpace(in, flate, size, 1, indexBits, indexed, false, true);
    AddOwnInstance();
    return 3;
}

void CreateIndexImage(GOVisitorRegistration&) {
    Register(new GOVIndexImage());
}
