// Builds a stream dictionary's Filter and DecodeParms from the input, reads it into a filter
// list, writes the list back and reads it again (the codes must survive), then decodes the rest
// of the input through the chain. Only the errors of hostile parameters and data may end a run.
//
// Layout: flags, filter shape, filter elements, parameter shape, parameter entries (see Reader
// and the Build functions), then the data.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FilterFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/filters/GCCITTDecode.h"
#include "pdf/filters/GDCTDecode.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char* const kFilterNames[] = {
    "FlateDecode",
    "Fl",
    "ASCII85Decode",
    "A85",
    "ASCIIHexDecode",
    "AHx",
    "LZWDecode",
    "LZW",
    "RunLengthDecode",
    "RL",
    "CCITTFaxDecode",
    "DCTDecode",
    "JBIG2Decode",
    "JPXDecode",
    "Crypt",
    "Xyz",
    "",
    "JPXDecodeX",
};
constexpr int32_t kFilterNameCount = sizeof kFilterNames / sizeof kFilterNames[0];

const char* const kParmKeys[] = {
    "Predictor",  "Colors", "BitsPerComponent", "Columns", "EarlyChange",  "K",
    "EndOfBlock", "Rows",   "ColorTransform",   "Name",    "JBIG2Globals",
};
constexpr int32_t kParmKeyCount = sizeof kParmKeys / sizeof kParmKeys[0];

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    const uint8_t* Rest() const { return mData + (mPos < mSize ? mPos : mSize); }
    size_t RestSize() const { return mPos < mSize ? mSize - mPos : 0; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

class GAInstalledFuzzFactory : public GADocFactory {
public:
    GADoc OpenDocument(const GPathName&, const GBuffer&, bool) override { return GADoc(); }
    GADoc NewDocument() override { return GADoc(GAMakeInMemoryDocument()); }
};

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        GADocFactory::SetDefault(new GAInstalledFuzzFactory);
        // Small enough that a bomb ends quickly.
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 20);
        return true;
    }();
    (void)started;
}

constexpr uint32_t kKind = GAObjectImp::kCreateDirect;

GAObject BuildValue(const GADoc& doc, Reader& in) {
    const uint8_t kind = in.Byte();
    switch (kind % 4) {
    case 0: {
        // Mostly small numbers, sometimes huge or fractional ones.
        const int32_t value = int16_t(uint16_t(in.Byte() << 8 | in.Byte()));
        if (kind & 0x80)
            return GANumber(doc, double(value) * 1e6 + 0.5, kKind);
        return GANumber(doc, value, kKind);
    }
    case 1:
        return GABool(doc, (kind & 4) != 0, kKind);
    case 2:
        return GAName(doc, GBuffer(kFilterNames[in.Byte() % kFilterNameCount]), kKind);
    default:
        return GAObject();
    }
}

GADict BuildParms(const GADoc& doc, Reader& in) {
    const GADict dict(doc, kKind);
    const int32_t count = in.Byte() % 6;
    for (int32_t i = 0; i < count; ++i) {
        const char* key = kParmKeys[in.Byte() % kParmKeyCount];
        dict.Put(key, BuildValue(doc, in));
    }
    return dict;
}

GAObject BuildFilterName(const GADoc& doc, Reader& in) {
    const uint8_t pick = in.Byte();
    if (pick % 32 >= kFilterNameCount)
        return GANumber(doc, pick, kKind);
    return GAName(doc, GBuffer(kFilterNames[pick % 32]), kKind);
}

GADict BuildStreamDict(const GADoc& doc, Reader& in) {
    const uint8_t flags = in.Byte();
    const GADict dict(doc, kKind);
    const GName filterKey = (flags & 1) ? "F" : "Filter";
    const GName parmsKey = (flags & 2) ? "DP" : "DecodeParms";
    const uint8_t shape = in.Byte();
    switch (shape % 4) {
    case 0:
        dict.Put(filterKey, BuildFilterName(doc, in));
        break;
    case 1: {
        const GAArray names(doc, kKind);
        const int32_t count = in.Byte() % 40;
        for (int32_t i = 0; i < count; ++i)
            names.Append(BuildFilterName(doc, in));
        dict.Put(filterKey, names);
        break;
    }
    case 2:
        dict.Put(filterKey, BuildValue(doc, in));
        break;
    default:
        break;
    }
    const uint8_t parmsShape = in.Byte();
    switch (parmsShape % 4) {
    case 0:
        dict.Put(parmsKey, BuildParms(doc, in));
        break;
    case 1: {
        const GAArray parms(doc, kKind);
        const int32_t count = in.Byte() % 8;
        for (int32_t i = 0; i < count; ++i) {
            if (in.Byte() & 1)
                parms.Append(BuildParms(doc, in));
            else
                parms.Append(BuildValue(doc, in));
        }
        dict.Put(parmsKey, parms);
        break;
    }
    case 2:
        dict.Put(parmsKey, BuildValue(doc, in));
        break;
    default:
        break;
    }
    if (flags & 4) {
        dict.Put("Width", BuildValue(doc, in));
        dict.Put("Height", BuildValue(doc, in));
        dict.Put("ColorSpace", GAName(doc, GBuffer("DeviceRGB"), kKind));
    }
    return dict;
}

bool IsAllowedError(int32_t id) {
    switch (id) {
    case 1000000: // parameters of the wrong kind
    case 1000110: // too many filters
    case 1000119: // a crypt filter we do not know
    case 1000130: // unknown filter, or a codec not yet available
    case GFilterStream::kInvalidDataToDecode:
    case GFilterStream::kUnexpectedEndOfData:
    case GFilterStream::kZLibFailure:
    case GFilterStream::kUnknownPNGFilterTag:
    case GCCITTDecode::kCodecFailure:
    case GDCTDecode::kErrorJPEGLibrary:
        return true;
    default:
        return false;
    }
}

std::string CodesOf(const GTable<GAFilter>& filters) {
    std::string codes;
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        const int32_t code = filters[i].GetImp()->GetFilterType();
        // Written back, JBIG2 data is Flate data.
        codes += char('0' + (code == 7 ? 4 : code));
    }
    return codes;
}

void Run(Reader& in) {
    const GADoc doc(GAMakeInMemoryDocument());
    GADocFactory& factory = *GADocFactory::GetDefault();
    try {
        const GADict dict = BuildStreamDict(doc, in);
        GTable<GAFilter> filters;
        factory.GetFilters(dict, filters);
        const std::string codes = CodesOf(filters);
        if (codes.find('9') == std::string::npos) {
            GTable<GAFilter> encoding;
            for (int32_t i = filters.GetCount() - 1; i >= 0; --i)
                encoding.Append(filters[i]);
            factory.SetFilters(dict, encoding);
            GTable<GAFilter> again;
            factory.GetFilters(dict, again);
            Check(CodesOf(again) == codes);
        }
        GBuffer data(in.Rest(), static_cast<int32_t>(in.RestSize()));
        std::unique_ptr<GInStream> decoder(
            ApplyFilterChain(factory, new GMemoryInStream(data), filters));
        Check(decoder != nullptr);
        ReadFilter(*decoder, uint8_t(in.RestSize()));
    } catch (const GException& e) {
        Check(IsAllowedError(e.GetErrorId()));
    }
    doc.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    if (size > (1 << 16))
        return 0;
    Reader in(data, size);
    Run(in);
    return 0;
}
