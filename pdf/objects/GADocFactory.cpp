#include "pdf/objects/GADocFactory.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GHexDecode.h"
#include "core/streams/GHexEncode.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/filters/GASCII85Decode.h"
#include "pdf/filters/GASCII85Encode.h"
#include "pdf/filters/GCCITTDecode.h"
#include "pdf/filters/GCCITTEncode.h"
#include "pdf/filters/GDCTDecode.h"
#include "pdf/filters/GDCTEncode.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/filters/GJBIG2Decode.h"
#include "pdf/filters/GJPXEncodeParams.h"
#include "pdf/filters/GJPXImageInfo.h"
#include "pdf/filters/GLZWDecode.h"
#include "pdf/filters/GLZWEncode.h"
#include "pdf/filters/GPNGAvgEncode.h"
#include "pdf/filters/GPNGNoneEncode.h"
#include "pdf/filters/GPNGOptiDecode.h"
#include "pdf/filters/GPNGPaethEncode.h"
#include "pdf/filters/GPNGSubEncode.h"
#include "pdf/filters/GPNGUpEncode.h"
#include "pdf/filters/GRunLengthDecode.h"
#include "pdf/filters/GRunLengthEncode.h"
#include "pdf/filters/GTIFFPred2Decode.h"
#include "pdf/filters/GTIFFPred2Encode.h"
#include "pdf/objects/GAASCII85FilterImp.h"
#include "pdf/objects/GAASCIIHexFilterImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GACCITTFilterImp.h"
#include "pdf/objects/GACompressionDefaults.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAJBIG2FilterImp.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GALZWFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GARunLengthFilterImp.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAUnknownFilterImp.h"

namespace {

GADocFactory* sDefault = nullptr;
const GADocFactory::JPXStreamMakers* sJPXMakers = nullptr;

const char* const kFilterNames[] = {
    "ASCIIHexDecode", "ASCII85Decode",   "CCITTFaxDecode", "DCTDecode", "FlateDecode",
    "LZWDecode",      "RunLengthDecode", "JBIG2Decode",    "JPXDecode",
};

// Predictors 1, 2 and 10 to 15 exist; the others have no stream.
bool IsKnownPredictor(int32_t predictor) {
    return predictor == 1 || predictor == 2 || (predictor >= 10 && predictor <= 15);
}

// Puts a predictor decoder over a decoder of the compression (which it adopts).
GInStream* WrapPredictorDecoder(GInStream* decoder, int32_t predictor, int32_t colors,
                                int32_t bitsPerComponent, int32_t columns) {
    if (predictor == 1)
        return decoder;
    if (predictor == 2)
        return new GTIFFPred2Decode(decoder, columns, colors, bitsPerComponent);
    return new GPNGOptiDecode(decoder, columns, colors, bitsPerComponent);
}

// The predictor encoder over the source, borrowed or adopted; predictor 1 makes none and
// hands the source back.
template <typename Source>
GInStream* MakePredictorEncoder(Source source, int32_t predictor, int32_t colors,
                                int32_t bitsPerComponent, int32_t columns) {
    switch (predictor) {
    case 2:
        return new GTIFFPred2Encode(source, columns, colors, bitsPerComponent);
    case 10:
        return new GPNGNoneEncode(source, columns, colors, bitsPerComponent);
    case 11:
        return new GPNGSubEncode(source, columns, colors, bitsPerComponent);
    case 12:
        return new GPNGUpEncode(source, columns, colors, bitsPerComponent);
    case 13:
        return new GPNGAvgEncode(source, columns, colors, bitsPerComponent);
    default:
        return new GPNGPaethEncode(source, columns, colors, bitsPerComponent);
    }
}

void DeleteIfAdopted(GInStream&) {}
void DeleteIfAdopted(GInStream* source) {
    delete source;
}

// The compression stream for a borrowed (reference) or adopted (pointer) source with the
// predictor composed as the dictionary asks. Encoder and Decoder are the compression's
// streams; they are made from a source and the extra argument.
template <typename Source, typename MakeDecoder, typename MakeEncoder>
GInStream* ComposePredictor(Source source, bool encode, int32_t& predictor, int32_t colors,
                            int32_t bitsPerComponent, int32_t columns, MakeDecoder makeDecoder,
                            MakeEncoder makeEncoder) {
    if (!IsKnownPredictor(predictor)) {
        // No stream takes the source over, so the adopting form lets go of it here.
        DeleteIfAdopted(source);
        return nullptr;
    }
    if (!encode)
        return WrapPredictorDecoder(makeDecoder(source), predictor, colors, bitsPerComponent,
                                    columns);
    if (predictor == 15) {
        // The optimum choice per row is not made by this encoder: plain compression it is, and
        // the descriptor says so from now on.
        predictor = 1;
    }
    if (predictor == 1)
        return makeEncoder(source);
    GInStream* inner =
        MakePredictorEncoder<Source>(source, predictor, colors, bitsPerComponent, columns);
    return makeEncoder(inner);
}

struct FlateDecoderMaker {
    GInStream* operator()(GInStream& source) const { return new GFlateDecode(source); }
    GInStream* operator()(GInStream* source) const { return new GFlateDecode(source); }
};
struct FlateEncoderMaker {
    GInStream* operator()(GInStream& source) const {
        return new GFlateEncode(source, GFlateEncode::kDefaultLevel);
    }
    GInStream* operator()(GInStream* source) const {
        return new GFlateEncode(source, GFlateEncode::kDefaultLevel);
    }
};
struct LZWDecoderMaker {
    int32_t mEarlyChange;
    GInStream* operator()(GInStream& source) const {
        return new GLZWDecode(source, mEarlyChange != 0 ? 1 : 0);
    }
    GInStream* operator()(GInStream* source) const {
        return new GLZWDecode(source, mEarlyChange != 0 ? 1 : 0);
    }
};
struct LZWEncoderMaker {
    GInStream* operator()(GInStream& source) const { return new GLZWEncode(source); }
    GInStream* operator()(GInStream* source) const { return new GLZWEncode(source); }
};

// The descriptor read from the parameters when there are some, else with its defaults.
template <typename Descriptor>
GAFilter NewFromParms(const GADict* parms) {
    GAFilter filter(new Descriptor());
    if (parms)
        filter.GetImp()->ReadDecodeParms(*parms);
    return filter;
}

// The code a name in a stream dictionary stands for. Only whole names count: the full filter
// names and the inline-image abbreviations (which common readers accept in any stream); -1 for
// /Crypt, which reading skips; kUnknown for any other name, whatever its first letters.
int32_t CodeReadFromName(const GBuffer& name) {
    struct NameCode {
        const char* mName;
        int32_t mCode;
    };
    static const NameCode kNames[] = {
        {"ASCIIHexDecode", GAFilterImp::kASCIIHex},
        {"AHx", GAFilterImp::kASCIIHex},
        {"ASCII85Decode", GAFilterImp::kASCII85},
        {"A85", GAFilterImp::kASCII85},
        {"CCITTFaxDecode", GAFilterImp::kCCITT},
        {"CCF", GAFilterImp::kCCITT},
        {"DCTDecode", GAFilterImp::kDCT},
        {"DCT", GAFilterImp::kDCT},
        {"FlateDecode", GAFilterImp::kFlate},
        {"Fl", GAFilterImp::kFlate},
        {"LZWDecode", GAFilterImp::kLZW},
        {"LZW", GAFilterImp::kLZW},
        {"RunLengthDecode", GAFilterImp::kRunLength},
        {"RL", GAFilterImp::kRunLength},
        {"JBIG2Decode", GAFilterImp::kJBIG2},
        {"JPXDecode", GAFilterImp::kJPX},
        {"Crypt", -1},
    };
    for (const NameCode& entry : kNames)
        if (name == GBuffer(entry.mName))
            return entry.mCode;
    return GAFilterImp::kUnknown;
}

bool GADocFactoryIsName(const GAObject& object) {
    return object->AsName() != nullptr;
}

GBuffer NameBytes(const GAObject& object) {
    return GAName(object).GetValue();
}

// Width (or W when Width is absent) and Height (or H) of an image stream dictionary, as the image
// filters' descriptors keep them; a value that is missing or not a number is unknown and reads
// as 0, so the filters of an image without its geometry can still be listed.
int32_t ImageDimensionForFilter(const GADict& dict, const char* key, const char* shortKey) {
    const GAObject value = dict.HasKey(key) ? dict.Get(key) : dict.Get(shortKey);
    return value->AsNumber() ? GANumber(value).GetInt() : 0;
}

std::pair<int32_t, int32_t> ImageSizeForFilter(const GADict& dict) {
    return {ImageDimensionForFilter(dict, "Width", "W"),
            ImageDimensionForFilter(dict, "Height", "H")};
}

// A list writer meets only descriptors with a name to write.
void CheckWritable(const GTable<GAFilter>& filters) {
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        const GAFilter& filter = filters[i];
        if (!filter.IsValid() || filter.GetImp()->GetFilterType() == GAFilterImp::kUnknown)
            throw GASimpleException(GAException::kUnknownFilter);
    }
}

void CheckChainLength(int32_t count) {
    if (count > GADocFactory::kMaxFilterChainLength)
        throw GASimpleException(GAException::kParserError);
}

// Creation kind of a new object that takes the place of current.
uint32_t KindReplacing(const GAObject& current, bool inMemory) {
    if (inMemory)
        return GAObjectImp::kCreateInline;
    return current->IsIndirect() ? GAObjectImp::kCreateIndirect : GAObjectImp::kCreateDirect;
}

} // namespace

GADocFactory::GADocFactory() : mDefaults(std::make_unique<GACompressionDefaults>()) {}

GADocFactory::~GADocFactory() = default;

void GADocFactory::SetCompressionDefaults(const GACompressionDefaults& defaults) {
    *mDefaults = defaults;
}

GADocFactory* GADocFactory::GetDefault() {
    return sDefault;
}

void GADocFactory::SetDefault(GADocFactory* factory) {
    if (factory == sDefault)
        return;
    delete sDefault;
    sDefault = factory;
}

int32_t GADocFactory::GetFilterTypeFromName(const GBuffer& name) {
    const int32_t code = CodeReadFromName(name);
    return code < 0 ? GAFilterImp::kUnknown : code;
}

const char* GADocFactory::GetFilterName(int32_t code) {
    if (code < GAFilterImp::kASCIIHex || code > GAFilterImp::kJPX)
        return nullptr;
    return kFilterNames[code];
}

bool GADocFactory::IsModernCompression(int32_t code) {
    switch (code) {
    case GAFilterImp::kASCII85:
    case GAFilterImp::kCCITT:
    case GAFilterImp::kDCT:
    case GAFilterImp::kFlate:
    case GAFilterImp::kJBIG2:
    case GAFilterImp::kJPX:
    case GAFilterImp::kUnknown:
        return true;
    default:
        return false;
    }
}

// Creators

GInStream* GADocFactory::CreateHexStream(GInStream& source, bool encode) {
    return encode ? static_cast<GInStream*>(new GHexEncode(source, true)) : new GHexDecode(source);
}

GInStream* GADocFactory::CreateHexStream(GInStream* source, bool encode) {
    return encode ? static_cast<GInStream*>(new GHexEncode(source, true)) : new GHexDecode(source);
}

GInStream* GADocFactory::CreateASCII85Stream(GInStream& source, bool encode) {
    return encode ? static_cast<GInStream*>(new GASCII85Encode(source))
                  : new GASCII85Decode(source);
}

GInStream* GADocFactory::CreateASCII85Stream(GInStream* source, bool encode) {
    return encode ? static_cast<GInStream*>(new GASCII85Encode(source))
                  : new GASCII85Decode(source);
}

GInStream* GADocFactory::CreateRunLengthStream(GInStream& source, bool encode) {
    return encode ? static_cast<GInStream*>(new GRunLengthEncode(source))
                  : new GRunLengthDecode(source);
}

GInStream* GADocFactory::CreateRunLengthStream(GInStream* source, bool encode) {
    return encode ? static_cast<GInStream*>(new GRunLengthEncode(source))
                  : new GRunLengthDecode(source);
}

GInStream* GADocFactory::CreateLZWStream(GInStream& source, bool encode, int32_t& predictor,
                                         int32_t colors, int32_t bitsPerComponent, int32_t columns,
                                         int32_t earlyChange) {
    return ComposePredictor<GInStream&>(source, encode, predictor, colors, bitsPerComponent,
                                        columns, LZWDecoderMaker{earlyChange}, LZWEncoderMaker{});
}

GInStream* GADocFactory::CreateLZWStream(GInStream* source, bool encode, int32_t& predictor,
                                         int32_t colors, int32_t bitsPerComponent, int32_t columns,
                                         int32_t earlyChange) {
    return ComposePredictor<GInStream*>(source, encode, predictor, colors, bitsPerComponent,
                                        columns, LZWDecoderMaker{earlyChange}, LZWEncoderMaker{});
}

GInStream* GADocFactory::CreateFlateStream(GInStream& source, bool encode, int32_t& predictor,
                                           int32_t colors, int32_t bitsPerComponent,
                                           int32_t columns) {
    return ComposePredictor<GInStream&>(source, encode, predictor, colors, bitsPerComponent,
                                        columns, FlateDecoderMaker{}, FlateEncoderMaker{});
}

GInStream* GADocFactory::CreateFlateStream(GInStream* source, bool encode, int32_t& predictor,
                                           int32_t colors, int32_t bitsPerComponent,
                                           int32_t columns) {
    return ComposePredictor<GInStream*>(source, encode, predictor, colors, bitsPerComponent,
                                        columns, FlateDecoderMaker{}, FlateEncoderMaker{});
}

GInStream* GADocFactory::CreateCCITTStream(GInStream& source, bool encode, int32_t k,
                                           bool endOfLine, bool encodedByteAlign, int32_t columns,
                                           int32_t rows, bool endOfBlock, bool blackIs1, int32_t) {
    if (encode)
        return new GCCITTEncode(source, k, endOfLine, encodedByteAlign, columns, rows, endOfBlock,
                                blackIs1);
    return new GCCITTDecode(source, k, endOfLine, encodedByteAlign, columns, rows, endOfBlock,
                            blackIs1);
}

GInStream* GADocFactory::CreateCCITTStream(GInStream* source, bool encode, int32_t k,
                                           bool endOfLine, bool encodedByteAlign, int32_t columns,
                                           int32_t rows, bool endOfBlock, bool blackIs1, int32_t) {
    if (encode)
        return new GCCITTEncode(source, k, endOfLine, encodedByteAlign, columns, rows, endOfBlock,
                                blackIs1);
    return new GCCITTDecode(source, k, endOfLine, encodedByteAlign, columns, rows, endOfBlock,
                            blackIs1);
}

GInStream* GADocFactory::CreateJBIG2Stream(GInStream& source, bool encode) {
    if (encode)
        return new GFlateEncode(source, GFlateEncode::kDefaultLevel);
    return new GJBIG2Decode(source);
}

GInStream* GADocFactory::CreateJBIG2Stream(GInStream& source, bool encode, GInStream* globals) {
    if (encode)
        return new GFlateEncode(source, GFlateEncode::kDefaultLevel);
    return new GJBIG2Decode(source, globals);
}

GInStream* GADocFactory::CreateJBIG2Stream(GInStream* source, bool encode, GInStream* globals) {
    if (!encode)
        return new GJBIG2Decode(source, globals);
    delete globals;
    return new GFlateEncode(source, GFlateEncode::kDefaultLevel);
}

GInStream* GADocFactory::CreateDCTStream(GInStream& source, bool encode, int32_t colorTransform,
                                         int32_t columns, int32_t rows, int32_t colors,
                                         int32_t quality) {
    if (encode)
        return new GDCTEncode(source, columns, rows, colors, colorTransform, quality, false);
    return new GDCTDecode(source, colorTransform);
}

GInStream* GADocFactory::CreateDCTStream(GInStream* source, bool encode, int32_t colorTransform,
                                         int32_t columns, int32_t rows, int32_t colors,
                                         int32_t quality) {
    if (encode)
        return new GDCTEncode(source, columns, rows, colors, colorTransform, quality, false);
    return new GDCTDecode(source, colorTransform);
}

void GADocFactory::SetJPXStreamMakers(const JPXStreamMakers* makers) {
    sJPXMakers = makers;
}

const GADocFactory::JPXStreamMakers* GADocFactory::GetJPXStreamMakers() {
    return sJPXMakers;
}

GInStream* GADocFactory::CreateJPXDecoder(GInStream& source) {
    if (!sJPXMakers)
        throw GASimpleException(GAException::kUnknownFilter);
    return sJPXMakers->mBorrowingDecoder(source);
}

GInStream* GADocFactory::CreateJPXDecoder(GInStream* source) {
    if (!sJPXMakers) {
        delete source;
        throw GASimpleException(GAException::kUnknownFilter);
    }
    return sJPXMakers->mAdoptingDecoder(source);
}

namespace {

GJPXImageInfo MakeJPXImageInfo(std::pair<int32_t, int32_t> size, int32_t colors,
                               int32_t bitsPerComponent, int32_t colorSpace,
                               const GBuffer& iccProfile) {
    GJPXImageInfo info;
    if (colors < 1 || colors > 0xFFFF || bitsPerComponent < 1 || bitsPerComponent > 16)
        throw GSimpleException(GFilterStream::kInvalidDataToEncode);
    info.mWidth = size.first;
    info.mHeight = size.second;
    info.mComponents = static_cast<uint16_t>(colors);
    info.mBits = static_cast<uint8_t>(bitsPerComponent);
    info.SetColorSpec(colorSpace, iccProfile);
    return info;
}

GJPXEncodeParams MakeJPXEncodeParams(double quality, bool lossless) {
    GJPXEncodeParams params;
    params.mQuality = quality;
    params.mLossy = lossless ? 0 : 1;
    return params;
}

} // namespace

GInStream* GADocFactory::CreateJPXEncoder(GInStream& source, std::pair<int32_t, int32_t> size,
                                          int32_t colors, int32_t bitsPerComponent,
                                          int32_t colorSpace, const GBuffer& iccProfile,
                                          double quality, bool lossless) {
    const GJPXImageInfo info =
        MakeJPXImageInfo(size, colors, bitsPerComponent, colorSpace, iccProfile);
    if (!sJPXMakers)
        throw GASimpleException(GAException::kUnknownFilter);
    return sJPXMakers->mBorrowingEncoder(source, info, MakeJPXEncodeParams(quality, lossless));
}

GInStream* GADocFactory::CreateJPXEncoder(GInStream* source, std::pair<int32_t, int32_t> size,
                                          int32_t colors, int32_t bitsPerComponent,
                                          int32_t colorSpace, const GBuffer& iccProfile,
                                          double quality, bool lossless) {
    GJPXImageInfo info;
    try {
        info = MakeJPXImageInfo(size, colors, bitsPerComponent, colorSpace, iccProfile);
        if (!sJPXMakers)
            throw GASimpleException(GAException::kUnknownFilter);
    } catch (...) {
        delete source;
        throw;
    }
    return sJPXMakers->mAdoptingEncoder(source, info, MakeJPXEncodeParams(quality, lossless));
}

// Reading a chain

void GADocFactory::GetFilters(const GADict& dict, GTable<GAFilter>& out) {
    out.RemoveAll();
    // Every stream read asks for its filters: the keys are made once, not looked up in the
    // name table by their text on each call.
    static const GName kDecodeParms("DecodeParms");
    static const GName kFileDecodeParms("FDecodeParms");
    static const GName kShortFilter("F");
    static const GName kFilter("Filter");
    static const GName kFileFilter("FFilter");
    static const GName kShortParms("DP");
    const GName* parmsKey = &kDecodeParms;
    const bool inMemory = dict->IsInline();
    GAObject filterValue;
    if (inMemory) {
        filterValue = dict.Get(kShortFilter);
        if (!GADocFactoryIsName(filterValue) && !filterValue->AsArray())
            filterValue = dict.Get(kFilter);
    } else if (dict.HasKey(kShortFilter)) {
        filterValue = dict.Get(kFileFilter);
        parmsKey = &kFileDecodeParms;
    } else {
        filterValue = dict.Get(kFilter);
    }
    GAObject parmsValue;
    bool hasParms = false;
    if (inMemory && dict.HasKey(kShortParms)) {
        parmsValue = dict.Get(kShortParms);
        hasParms = true;
    } else if (dict.HasKey(*parmsKey)) {
        parmsValue = dict.Get(*parmsKey);
        hasParms = true;
    }

    // Parameters are read leniently, as the common readers do: a null (or anything but a
    // dictionary) where a filter's parameters belong means that filter's defaults; a lone filter
    // takes the first element of a parameter array; and a single dictionary beside a filter array
    // serves every filter in it.
    if (GADocFactoryIsName(filterValue)) {
        GADict parms;
        if (hasParms && parmsValue->AsDict()) {
            parms = GADict(parmsValue);
        } else if (hasParms && parmsValue->AsArray()) {
            const GAArray array(parmsValue);
            if (array.GetCount() > 0) {
                const GAObject first = array.Get(0);
                if (first->AsDict())
                    parms = GADict(first);
            }
        }
        AppendFilter(dict, NameBytes(filterValue), parms.IsValid() ? &parms : nullptr, out);
        return;
    }
    if (!filterValue->AsArray())
        return;
    const GAArray filters(filterValue);
    GAArray parmsArray;
    GADict sharedParms;
    if (hasParms && parmsValue->AsDict())
        sharedParms = GADict(parmsValue);
    else if (hasParms && !parmsValue.IsNull())
        parmsArray = GAArray(parmsValue);
    const int32_t count = filters.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = filters.Get(i);
        if (!GADocFactoryIsName(element))
            continue;
        GADict parms = sharedParms;
        if (parmsArray.IsValid()) {
            const GAObject entry = parmsArray.Get(i);
            if (entry->AsDict())
                parms = GADict(entry);
        }
        AppendFilter(dict, NameBytes(element), parms.IsValid() ? &parms : nullptr, out);
        CheckChainLength(out.GetCount());
    }
}

void GADocFactory::AppendFilter(const GADict& dict, const GBuffer& name, const GADict* parms,
                                GTable<GAFilter>& out) {
    switch (CodeReadFromName(name)) {
    case -1:
        // Crypt: only the identity crypt filter can be read through.
        if (parms) {
            const GAObject cryptName = parms->Get("Name");
            if (GADocFactoryIsName(cryptName) && !GAName(cryptName).EqualsChars("Identity"))
                throw GAExLowLevel(GAException::kUnknownSecurityHandler);
        }
        return;
    case GAFilterImp::kASCIIHex:
        out.Append(GAFilter(new GAASCIIHexFilterImp()));
        return;
    case GAFilterImp::kASCII85:
        out.Append(GAFilter(new GAASCII85FilterImp()));
        return;
    case GAFilterImp::kCCITT:
        out.Append(NewFromParms<GACCITTFilterImp>(parms));
        return;
    case GAFilterImp::kDCT: {
        const std::pair<int32_t, int32_t> size = ImageSizeForFilter(dict);
        const int32_t colors = GetColorSpaceComponentCount(dict.Get("ColorSpace"));
        auto* dct =
            new GADCTFilterImp(-1, size.first, size.second, colors, mDefaults->mJPEGQuality);
        out.Append(GAFilter(dct));
        if (parms)
            dct->ReadDecodeParms(*parms);
        return;
    }
    case GAFilterImp::kFlate:
        out.Append(NewFromParms<GAFlateFilterImp>(parms));
        return;
    case GAFilterImp::kJBIG2: {
        auto* jbig2 = new GAJBIG2FilterImp();
        out.Append(GAFilter(jbig2));
        if (parms)
            jbig2->ReadDecodeParms(*parms);
        return;
    }
    case GAFilterImp::kJPX: {
        int32_t bits = 8;
        const GAObject bitsValue = dict.Get("BitsPerComponent");
        if (bitsValue->AsNumber())
            bits = GANumber(bitsValue).GetInt();
        out.Append(GAFilter(new GAJPXFilterImp(ImageSizeForFilter(dict), -1, bits,
                                               mDefaults->mJPEG2000Quality,
                                               mDefaults->mJPEG2000Lossless)));
        return;
    }
    case GAFilterImp::kLZW:
        out.Append(NewFromParms<GALZWFilterImp>(parms));
        return;
    case GAFilterImp::kRunLength:
        out.Append(GAFilter(new GARunLengthFilterImp()));
        return;
    default:
        out.Append(GAFilter(new GAUnknownFilterImp()));
        return;
    }
}

// Writing a chain

void GADocFactory::SetFilters(const GADict& dict, const GTable<GAFilter>& filters) {
    CheckWritable(filters);
    GTable<GAFilter> decodingOrder;
    decodingOrder.Reserve(filters.GetCount());
    for (int32_t i = filters.GetCount() - 1; i >= 0; --i) {
        const GAFilter& filter = filters[i];
        // A JBIG2 encoder writes Flate data.
        if (filter.GetImp()->GetFilterType() == GAFilterImp::kJBIG2)
            decodingOrder.Append(GAFilter(new GAFlateFilterImp()));
        else
            decodingOrder.Append(filter);
    }
    if (dict->IsInline()) {
        SetInlineFilters(dict, decodingOrder);
        return;
    }
    if (dict.HasKey("F")) {
        SetFileFilters(dict, decodingOrder);
        return;
    }
    dict.Remove("DP");
    WriteFilterList(dict, "Filter", "Filter", "DecodeParms", decodingOrder, false);
}

void GADocFactory::SetInlineFilters(const GADict& dict, const GTable<GAFilter>& filters) {
    CheckWritable(filters);
    if (filters.GetCount() == 0) {
        dict.Remove("DP");
        dict.Remove("F");
        dict.Remove("DecodeParms");
        dict.Remove("Filter");
        return;
    }
    // An inline image may name its filters under either key; new values always go to Filter.
    GName currentKey = "F";
    if (dict.HasKey("Filter")) {
        dict.Remove("F");
        currentKey = "Filter";
    }
    dict.Remove("DP");
    WriteFilterList(dict, currentKey, "Filter", "DecodeParms", filters, true);
}

void GADocFactory::SetFileFilters(const GADict& dict, const GTable<GAFilter>& filters) {
    CheckWritable(filters);
    WriteFilterList(dict, "FFilter", "FFilter", "FDecodeParms", filters, false);
}

void GADocFactory::WriteFilterList(const GADict& dict, const GName& currentKey,
                                   const GName& filterKey, const GName& parmsKey,
                                   const GTable<GAFilter>& filters, bool inMemory) {
    const int32_t count = filters.GetCount();
    if (count == 0) {
        dict.Remove(parmsKey);
        dict.Remove(filterKey);
        return;
    }
    const GADoc doc = dict.GetDoc();
    const GAObject currentFilter = dict.Get(currentKey);
    auto putFilter = [&](const GAObject& value) {
        dict.Put(filterKey, value);
        if (currentKey != filterKey)
            dict.Remove(currentKey);
    };
    const GAObject currentParms = dict.Get(parmsKey);
    const uint32_t directKind = inMemory ? GAObjectImp::kCreateInline : GAObjectImp::kCreateDirect;

    auto codeOf = [&](int32_t i) { return filters[i].GetImp()->GetFilterType(); };
    auto nameOf = [&](int32_t i, uint32_t kind) {
        return GAName(doc, GBuffer(GetFilterName(codeOf(i))), kind);
    };

    if (count == 1) {
        if (!GADocFactoryIsName(currentFilter) ||
            GetFilterTypeFromName(NameBytes(currentFilter)) != codeOf(0))
            putFilter(nameOf(0, KindReplacing(currentFilter, inMemory)));
        const GADict parms(doc, KindReplacing(currentParms, inMemory));
        filters[0].GetImp()->WriteDecodeParms(parms);
        if (parms.GetCount() > 0)
            dict.Put(parmsKey, parms);
        else
            dict.Remove(parmsKey);
        return;
    }

    if (currentFilter->AsArray()) {
        const GAArray names(currentFilter);
        const int32_t kept = names.GetCount() < count ? names.GetCount() : count;
        while (names.GetCount() > count)
            names.RemoveAt(names.GetCount() - 1);
        const uint32_t appendKind =
            inMemory ? GAObjectImp::kCreateInline
                     : (currentFilter->IsIndirect() ? GAObjectImp::kCreateIndirect
                                                    : GAObjectImp::kCreateDirect);
        for (int32_t i = kept; i < count; ++i)
            names.Append(nameOf(i, appendKind));
        for (int32_t i = 0; i < kept; ++i) {
            const GAObject element = names.Get(i);
            if (!GADocFactoryIsName(element) || CodeReadFromName(NameBytes(element)) != codeOf(i))
                names.Put(i, nameOf(i, KindReplacing(element, inMemory)));
        }
    } else {
        const GAArray names(doc, directKind);
        for (int32_t i = 0; i < count; ++i)
            names.Append(nameOf(i, directKind));
        putFilter(names);
    }

    const GAArray parmsArray(doc, KindReplacing(currentParms, inMemory));
    bool anyParms = false;
    for (int32_t i = 0; i < count; ++i) {
        const GADict parms(doc, directKind);
        filters[i].GetImp()->WriteDecodeParms(parms);
        if (parms.GetCount() > 0) {
            parmsArray.Append(parms);
            anyParms = true;
        } else {
            parmsArray.Append(GAObject());
        }
    }
    if (anyParms)
        dict.Put(parmsKey, parmsArray);
    else
        dict.Remove(parmsKey);
}

// Applying a chain

GInStream* ApplyFilterChain(GADocFactory&, GInStream* source, const GTable<GAFilter>& filters) {
    const int32_t count = filters.GetCount();
    if (count > GADocFactory::kMaxFilterChainLength) {
        delete source;
        throw GASimpleException(GAException::kParserError);
    }
    GInStream* stream = source;
    for (int32_t i = 0; i < count; ++i) {
        if (!filters[i].IsValid()) {
            delete stream;
            throw GASimpleException(GAException::kUnknownFilter);
        }
        stream = filters[i].GetImp()->CreateDecoder(stream);
        // The descriptor asked for a predictor that has no stream: the data cannot be decoded.
        if (!stream)
            throw GSimpleException(GFilterStream::kInvalidDataToDecode);
    }
    return stream;
}

GInStream* ApplyEncoderChain(GADocFactory&, GInStream& source, const GTable<GAFilter>& filters) {
    const int32_t count = filters.GetCount();
    if (count == 0)
        return source.Clone();
    if (count > GADocFactory::kMaxFilterChainLength)
        throw GASimpleException(GAException::kParserError);
    for (int32_t i = 0; i < count; ++i)
        if (!filters[i].IsValid())
            throw GASimpleException(GAException::kUnknownFilter);
    GInStream* stream = filters[0].GetImp()->CreateEncoder(source);
    for (int32_t i = 1; i < count && stream; ++i)
        stream = filters[i].GetImp()->CreateEncoder(stream);
    if (!stream)
        throw GSimpleException(GFilterStream::kInvalidDataToEncode);
    return stream;
}
