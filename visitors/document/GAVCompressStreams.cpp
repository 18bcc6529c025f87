#include "visitors/document/GAVCompressStreams.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/document/GAVStreamFilterEntries.h"

#include <memory>
#include <vector>

namespace {

// One filter of the chain being rebuilt: a filter of the stream (its place in the old chain) or
// one added here (place -1, written with its name and no parameters).
struct GAVCompressLayer {
    GAFilter filter;
    int32_t original;
    const char* addedName;
};

// The data of the stream as the rebuilt chain needs it, opened only when a layer is decoded or
// added, so that a stream that stays costs only the reading of its chain.
class GAVCompressData {
public:
    explicit GAVCompressData(const GAStream& stream) : mStream(stream) {}

    void Decode(const GAFilter& filter) { Wrap(filter.GetImp()->CreateDecoder(Release())); }
    void Encode(const GAFilter& filter) { Wrap(filter.GetImp()->CreateEncoder(Release())); }
    GInStream& Get() {
        Open();
        return *mData;
    }

private:
    void Open() {
        if (!mData)
            mData.reset(mStream.OpenData(false));
        if (!mData)
            throw GSimpleException(GFilterStream::kInvalidDataToDecode);
    }
    GInStream* Release() {
        Open();
        return mData.release();
    }
    void Wrap(GInStream* next) {
        // The filter took the stream it was given, also when it made none.
        if (!next)
            throw GSimpleException(GFilterStream::kInvalidDataToDecode);
        mData.reset(next);
    }

    const GAStream& mStream;
    std::unique_ptr<GInStream> mData;
};

} // namespace

GAVCompressStreams::GAVCompressStreams(bool keepASCII, bool addASCII85, bool convertASCIIHex,
                                       bool skipUnfiltered)
    : mReplacements(5), mAddASCII85(addASCII85), mKeepASCII(keepASCII),
      mConvertASCIIHex(convertASCIIHex), mSkipUnfiltered(skipUnfiltered) {}

GAVCompressStreams::~GAVCompressStreams() = default;

void GAVCompressStreams::VisitStream(const GAStream& stream) {
    if (mReplacements.Contains(stream))
        return;
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    if (filters.GetCount() == 0 && mSkipUnfiltered)
        return;
    // A filter the layer does not know is never decoded, and nothing goes in front of it.
    if (filters.GetCount() > 0 &&
        (!filters[0].IsValid() || filters[0].GetFilterType() == GAFilterImp::kUnknown))
        return;
    GAVStreamFilterEntries entries;
    // Entries that do not line up with the chain could not be written back faithfully.
    if (!entries.Read(stream.GetDict(), filters.GetCount()))
        return;

    std::vector<GAVCompressLayer> layers;
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        layers.push_back({filters[i], i, nullptr});

    GAVCompressData data(stream);
    const bool stripASCII = !mKeepASCII && !mAddASCII85;
    // The pending layers are always the first of the chain, the ASCII one before the Flate one.
    bool pendingASCII = false;
    bool pendingFlate = false;
    bool changed = false;
    bool stopped = false;
    auto decodeFirst = [&]() {
        data.Decode(layers.front().filter);
        layers.erase(layers.begin());
        changed = true;
    };
    auto decodePending = [&]() {
        if (pendingASCII) {
            decodeFirst();
            pendingASCII = false;
        }
        if (pendingFlate) {
            decodeFirst();
            pendingFlate = false;
        }
    };

    while (!stopped) {
        // Every layer in front of the one examined is pending: the others were decoded.
        const size_t index = size_t(pendingASCII) + size_t(pendingFlate);
        if (index >= layers.size())
            break;
        const int32_t type = layers[index].filter.IsValid() ? layers[index].filter.GetFilterType()
                                                            : GAFilterImp::kUnknown;
        switch (type) {
        case GAFilterImp::kASCIIHex:
        case GAFilterImp::kASCII85:
            decodePending();
            if (stripASCII) {
                decodeFirst();
            } else if (mConvertASCIIHex && type == GAFilterImp::kASCIIHex) {
                decodeFirst();
                const GAFilter ascii85 = MakeASCII85Filter();
                data.Encode(ascii85);
                layers.insert(layers.begin(), GAVCompressLayer{ascii85, -1, "ASCII85Decode"});
                pendingASCII = true;
            } else {
                pendingASCII = true;
            }
            break;
        case GAFilterImp::kFlate:
            if (pendingFlate)
                decodePending();
            pendingFlate = true;
            break;
        case GAFilterImp::kLZW:
        case GAFilterImp::kRunLength:
            decodePending();
            decodeFirst();
            break;
        case GAFilterImp::kCCITT:
        case GAFilterImp::kDCT:
        case GAFilterImp::kJBIG2:
        case GAFilterImp::kJPX:
            if (pendingFlate)
                decodePending();
            stopped = true;
            break;
        default:
            stopped = true;
            break;
        }
    }
    if (!pendingFlate && !stopped) {
        if (pendingASCII) {
            decodeFirst();
            pendingASCII = false;
        }
        const GAFilter flate = MakeFlateFilter(1, 1, 1, 8);
        data.Encode(flate);
        layers.insert(layers.begin(), GAVCompressLayer{flate, -1, "FlateDecode"});
        changed = true;
    }
    if (mAddASCII85 && !pendingASCII) {
        const GAFilter ascii85 = MakeASCII85Filter();
        data.Encode(ascii85);
        layers.insert(layers.begin(), GAVCompressLayer{ascii85, -1, "ASCII85Decode"});
        changed = true;
    }
    if (!changed)
        return;

    const GADoc doc = stream.GetDoc();
    const GADict copy = GAVStreamFilterEntries::ShallowCopy(stream.GetDict());
    GAVStreamFilterEntries copied;
    copied.Read(copy, filters.GetCount());
    GAVStreamFilterEntries rebuilt;
    for (const GAVCompressLayer& layer : layers) {
        if (layer.original >= 0)
            rebuilt.Append(copied.GetName(layer.original), copied.GetParms(layer.original));
        else
            rebuilt.Append(GAName(doc, GBuffer(layer.addedName), GAObjectImp::kCreateDirect),
                           GAObject());
    }
    const GTable<GAFilter> none;
    const GAStream replacement(doc, copy, data.Get(), true, none);
    rebuilt.Write(replacement.GetDict());
    mReplacements.Set(stream, replacement);
}
