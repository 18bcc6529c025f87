#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class GADict;
class GADoc;
class GAFilter;
class GBuffer;
class GInStream;
class GJPXImageInfo;
class GName;
class GPathName;
struct GACompressionDefaults;
struct GJPXEncodeParams;
template <typename T>
class GTable;

// The process-wide document factory: opens and creates documents, makes every filter stream,
// and translates between a stream dictionary's Filter and DecodeParms and a list of filter
// descriptors.
//
// The document operations belong to the file-backed layer, whose factory derives from this one
// and is installed by the layer's start. The JPEG 2000 streams are that layer's too: it installs
// their makers when it starts (SetJPXStreamMakers); until then asking for them throws
// GASimpleException kUnknownFilter (the adopting forms delete what they adopted first).
//
// In each pair of like-named creators the first borrows the source, the second adopts it. The
// encode flag asks for an encoder. The result is a new stream owned by the caller, or null for a
// predictor no creator supports.
class GADocFactory {
public:
    // Filter lists longer than this are refused: no real file chains more filters, and every
    // filter of a chain costs a buffer and a level of nested reads.
    static constexpr int32_t kMaxFilterChainLength = 32;

    GADocFactory();
    virtual ~GADocFactory();
    GADocFactory(const GADocFactory&) = delete;
    GADocFactory& operator=(const GADocFactory&) = delete;

    virtual GADoc OpenDocument(const GPathName& path, const GBuffer& password, bool writable) = 0;
    virtual GADoc NewDocument() = 0;

    virtual GInStream* CreateHexStream(GInStream& source, bool encode);
    virtual GInStream* CreateHexStream(GInStream* source, bool encode);
    virtual GInStream* CreateASCII85Stream(GInStream& source, bool encode);
    virtual GInStream* CreateASCII85Stream(GInStream* source, bool encode);
    virtual GInStream* CreateRunLengthStream(GInStream& source, bool encode);
    virtual GInStream* CreateRunLengthStream(GInStream* source, bool encode);
    // An encoder asked for with predictor 15 sets predictor to 1 and encodes without one.
    virtual GInStream* CreateLZWStream(GInStream& source, bool encode, int32_t& predictor,
                                       int32_t colors, int32_t bitsPerComponent, int32_t columns,
                                       int32_t earlyChange);
    virtual GInStream* CreateLZWStream(GInStream* source, bool encode, int32_t& predictor,
                                       int32_t colors, int32_t bitsPerComponent, int32_t columns,
                                       int32_t earlyChange);
    virtual GInStream* CreateFlateStream(GInStream& source, bool encode, int32_t& predictor,
                                         int32_t colors, int32_t bitsPerComponent, int32_t columns);
    virtual GInStream* CreateFlateStream(GInStream* source, bool encode, int32_t& predictor,
                                         int32_t colors, int32_t bitsPerComponent, int32_t columns);
    virtual GInStream* CreateCCITTStream(GInStream& source, bool encode, int32_t k, bool endOfLine,
                                         bool encodedByteAlign, int32_t columns, int32_t rows,
                                         bool endOfBlock, bool blackIs1,
                                         int32_t damagedRowsBeforeError);
    virtual GInStream* CreateCCITTStream(GInStream* source, bool encode, int32_t k, bool endOfLine,
                                         bool encodedByteAlign, int32_t columns, int32_t rows,
                                         bool endOfBlock, bool blackIs1,
                                         int32_t damagedRowsBeforeError);
    // JBIG2 data is encoded as Flate data. The globals are borrowed by the second form and
    // adopted (with the source) by the third.
    virtual GInStream* CreateJBIG2Stream(GInStream& source, bool encode);
    virtual GInStream* CreateJBIG2Stream(GInStream& source, bool encode, GInStream* globals);
    virtual GInStream* CreateJBIG2Stream(GInStream* source, bool encode, GInStream* globals);
    virtual GInStream* CreateDCTStream(GInStream& source, bool encode, int32_t colorTransform,
                                       int32_t columns, int32_t rows, int32_t colors,
                                       int32_t quality);
    virtual GInStream* CreateDCTStream(GInStream* source, bool encode, int32_t colorTransform,
                                       int32_t columns, int32_t rows, int32_t colors,
                                       int32_t quality);
    virtual GInStream* CreateJPXDecoder(GInStream& source);
    virtual GInStream* CreateJPXDecoder(GInStream* source);
    virtual GInStream* CreateJPXEncoder(GInStream& source, std::pair<int32_t, int32_t> size,
                                        int32_t colors, int32_t bitsPerComponent,
                                        int32_t colorSpace, const GBuffer& iccProfile,
                                        double quality, bool lossless);
    virtual GInStream* CreateJPXEncoder(GInStream* source, std::pair<int32_t, int32_t> size,
                                        int32_t colors, int32_t bitsPerComponent,
                                        int32_t colorSpace, const GBuffer& iccProfile,
                                        double quality, bool lossless);

    // The stream dictionary's filters in decoding order (first applied first to the raw data).
    // A name the layer does not know gives an unknown descriptor in its place. An image filter
    // of a dictionary without a numeric width or height gets 0 for it: the list is still made.
    virtual void GetFilters(const GADict& dict, GTable<GAFilter>& out);
    // Writes a list given in encoding order. A list holding an unknown descriptor (or an empty
    // handle) is refused with GASimpleException kUnknownFilter before anything changes: its
    // filter name is not known, and dropping it would corrupt the data.
    virtual void SetFilters(const GADict& dict, const GTable<GAFilter>& filters);
    // Write a list given in decoding order into an in-memory dictionary (Filter, DecodeParms)
    // or into the external-file keys (FFilter, FDecodeParms).
    virtual void SetInlineFilters(const GADict& dict, const GTable<GAFilter>& filters);
    virtual void SetFileFilters(const GADict& dict, const GTable<GAFilter>& filters);

    const GACompressionDefaults& GetCompressionDefaults() const { return *mDefaults; }
    void SetCompressionDefaults(const GACompressionDefaults& defaults);

    // Null until the layer installs a factory.
    static GADocFactory* GetDefault();
    // Deletes the installed factory and installs the given one (null installs none).
    static void SetDefault(GADocFactory* factory);

    // Makers of the JPEG 2000 streams; each returns a new stream owned by the caller. The
    // borrowing forms leave the source to the caller, the adopting forms own it.
    struct JPXStreamMakers {
        GInStream* (*mBorrowingDecoder)(GInStream& source);
        GInStream* (*mAdoptingDecoder)(GInStream* source);
        GInStream* (*mBorrowingEncoder)(GInStream& source, const GJPXImageInfo& info,
                                        const GJPXEncodeParams& params);
        GInStream* (*mAdoptingEncoder)(GInStream* source, const GJPXImageInfo& info,
                                       const GJPXEncodeParams& params);
    };
    // Null removes the makers.
    static void SetJPXStreamMakers(const JPXStreamMakers* makers);
    static const JPXStreamMakers* GetJPXStreamMakers();

    // The filter code a name in a stream dictionary stands for: the full filter names and the
    // inline-image abbreviations (AHx, A85, CCF, DCT, Fl, LZW, RL), compared whole; any other
    // name (and Crypt, which has no code) is the unknown code.
    static int32_t GetFilterTypeFromName(const GBuffer& name);
    // The name the chain writer uses for a code; null for the unknown code.
    static const char* GetFilterName(int32_t code);
    static bool IsModernCompression(int32_t code);

private:
    void AppendFilter(const GADict& dict, const GBuffer& name, const GADict* parms,
                      GTable<GAFilter>& out);
    // Compares with the value under currentKey; new values go to filterKey.
    void WriteFilterList(const GADict& dict, const GName& currentKey, const GName& filterKey,
                         const GName& parmsKey, const GTable<GAFilter>& filters, bool inMemory);

    std::unique_ptr<GACompressionDefaults> mDefaults;
};

// Wraps raw stream data in the decoders of a list in decoding order; the result owns the whole
// chain, source included. An empty list returns the source itself.
GInStream* ApplyFilterChain(GADocFactory& factory, GInStream* source,
                            const GTable<GAFilter>& filters);
// Wraps plain data in the encoders of a list in encoding order; the caller keeps the source. An
// empty list returns a clone of the source.
GInStream* ApplyEncoderChain(GADocFactory& factory, GInStream& source,
                             const GTable<GAFilter>& filters);
