#include "visitors/document/GOVChangeRemoveLZWCompression.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAVisitor.h"
#include "visitors/document/GAVReplacementMap.h"
#include "visitors/document/GAVStreamFilterEntries.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {
namespace changeremovelzw {

const int32_t kNameMessage = 410616;
const int32_t kRecordMessage = 4308190;
const uint32_t kWorkflowFlags = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

// Filters through which the data may be decoded and encoded again without loss: the ASCII,
// Flate, LZW and RunLength layers. An image codec or a filter the layer does not know ends the
// range that is converted.
bool IsRecodableFilter(int32_t type) {
    return type == GAFilterImp::kASCIIHex || type == GAFilterImp::kASCII85 ||
           type == GAFilterImp::kFlate || type == GAFilterImp::kLZW ||
           type == GAFilterImp::kRunLength;
}

int32_t TypeOfFilter(const GAFilter& filter) {
    return filter.IsValid() ? filter.GetFilterType() : GAFilterImp::kUnknown;
}

// The LZW parameters less EarlyChange, as a new direct dictionary; the null object when none
// is left.
GAObject FlateParmsFromLZW(const GAObject& lzwParms) {
    if (lzwParms.GetType() != GAObjectImp::kDict)
        return GAObject();
    static const GName kEarlyChange("EarlyChange");
    const GADict parms = GAVStreamFilterEntries::ShallowCopy(GADict(lzwParms));
    parms.Remove(kEarlyChange);
    return parms.GetCount() > 0 ? GAObject(parms) : GAObject();
}

// The new stream for an LZW stream, or the null object when the stream has no LZW layer that
// can be converted.
GAObject ConvertLZWStream(const GAStream& stream) {
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    int32_t end = 0;
    while (end < filters.GetCount() && IsRecodableFilter(TypeOfFilter(filters[end])))
        ++end;
    int32_t lastLZW = -1;
    for (int32_t i = 0; i < end; ++i)
        if (TypeOfFilter(filters[i]) == GAFilterImp::kLZW)
            lastLZW = i;
    if (lastLZW < 0)
        return GAObject();
    GAVStreamFilterEntries entries;
    if (!entries.Read(stream.GetDict(), filters.GetCount()))
        return GAObject();

    const GADoc doc = stream.GetDoc();
    const GADict copy = GAVStreamFilterEntries::ShallowCopy(stream.GetDict());
    GAVStreamFilterEntries copied;
    copied.Read(copy, filters.GetCount());

    GTable<GAFilter> encoders;
    GAVStreamFilterEntries rebuilt;
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        if (i <= lastLZW && TypeOfFilter(filters[i]) == GAFilterImp::kLZW) {
            const GAObject parms = FlateParmsFromLZW(copied.GetParms(i));
            encoders.Append(parms.IsNull() ? MakeFlateFilter(1, 1, 1, 8)
                                           : MakeFlateFilter(GADict(parms)));
            rebuilt.Append(GAName(doc, GBuffer("FlateDecode"), GAObjectImp::kCreateDirect), parms);
        } else {
            if (i <= lastLZW)
                encoders.Append(filters[i]);
            rebuilt.Append(copied.GetName(i), copied.GetParms(i));
        }
    }

    std::unique_ptr<GInStream> data(stream.OpenData(false));
    if (!data)
        throw GSimpleException(GFilterStream::kInvalidDataToDecode);
    for (int32_t i = 0; i <= lastLZW; ++i) {
        GInStream* next = filters[i].GetImp()->CreateDecoder(data.release());
        if (!next)
            throw GSimpleException(GFilterStream::kInvalidDataToDecode);
        data.reset(next);
    }
    for (int32_t i = lastLZW; i >= 0; --i) {
        GInStream* next = encoders[i].GetImp()->CreateEncoder(data.release());
        if (!next)
            throw GSimpleException(GFilterStream::kInvalidDataToEncode);
        data.reset(next);
    }
    const GTable<GAFilter> none;
    const GAStream replacement(doc, copy, *data, true, none);
    rebuilt.Write(replacement.GetDict());
    return replacement;
}

// The walk of the document: a stream met as the value of an entry or element is converted (or
// its earlier replacement taken) before the walk goes on into it, so the walk enters the new
// stream's dictionary, and the dictionary of every stream that needs no conversion.
class LZWConversionWalker : public GAVisitor {
public:
    LZWConversionWalker(GOVChangeRemoveLZWCompression& host, GAVReplacementMap& replacements,
                        GAPartialProcessingStrategy& strategy)
        : mHost(host), mReplacements(replacements), mStrategy(strategy) {}

    void VisitDict(const GADict& dict) override {
        GTable<GName> keys;
        GTable<GAObject> replacements;
        {
            GADictIterator entries(dict);
            GName key;
            GAObject value;
            while (entries.Next(key, value)) {
                if (value.GetType() != GAObjectImp::kStream || !mStrategy.AcceptEntry(key, value))
                    continue;
                const GAObject replacement = ReplacementOf(GAStream(value));
                if (!replacement.IsNull()) {
                    keys.Append(key);
                    replacements.Append(replacement);
                }
            }
        }
        for (int32_t i = 0; i < keys.GetCount(); ++i)
            dict.Put(keys[i], replacements[i]);
    }

    void VisitArray(const GAArray& array) override {
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            const GAObject element = array.Get(i);
            if (element.GetType() != GAObjectImp::kStream || !mStrategy.AcceptObject(element))
                continue;
            const GAObject replacement = ReplacementOf(GAStream(element));
            if (!replacement.IsNull())
                array.Put(i, replacement);
        }
    }

private:
    GAObject ReplacementOf(const GAStream& stream) {
        if (const GAObject* known = mReplacements.Find(stream))
            return *known;
        const GAObject replacement = ConvertLZWStream(stream);
        mReplacements.Set(stream, replacement);
        if (!replacement.IsNull()) {
            // A stream made here is never converted again, even when its dictionary still
            // names LZW (a damaged dictionary may hold a key twice): each conversion would make
            // another new stream for the walk to meet, without end.
            mReplacements.Set(replacement, GAObject());
            mHost.StreamConverted();
        }
        return replacement;
    }

    GOVChangeRemoveLZWCompression& mHost;
    GAVReplacementMap& mReplacements;
    GAPartialProcessingStrategy& mStrategy;
};

} // namespace changeremovelzw
} // namespace

GOVChangeRemoveLZWCompression::GOVChangeRemoveLZWCompression()
    : mReplacements(new GAVReplacementMap(5)), mConverted(0) {
    mStrategy.RemoveKinds(GOObjectKindSet(changeremovelzw::kPageContentKind) |
                          GOObjectKindSet(changeremovelzw::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(changeremovelzw::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changeremovelzw::kWorkflowFlags);
}

GOVChangeRemoveLZWCompression::GOVChangeRemoveLZWCompression(
    const GOVChangeRemoveLZWCompression& other)
    : GOVDefaultChange(other), mReplacements(new GAVReplacementMap(5)),
      mConverted(other.mConverted) {}

GOVChangeRemoveLZWCompression::~GOVChangeRemoveLZWCompression() = default;

GOVisitorBase* GOVChangeRemoveLZWCompression::Clone() const {
    return new GOVChangeRemoveLZWCompression(*this);
}

void GOVChangeRemoveLZWCompression::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveLZWCompression::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeRemoveLZWCompression::StreamConverted() {
    if (mConverted == 0)
        AddOwnInstance();
    ++mConverted;
}

int32_t GOVChangeRemoveLZWCompression::EndOfDocument(GODocument* document) {
    mConverted = 0;
    mReplacements->Clear();
    const GADoc& doc = document->GetPDFDoc();
    GAPartialProcessingStrategy strategy(false, false);
    strategy.AddKey(GName("Metadata"));
    changeremovelzw::LZWConversionWalker walker(*this, *mReplacements, strategy);
    try {
        doc.GetRoot().Process(walker, strategy);
        if (doc.HasInfo())
            doc.GetInfo().Process(walker, strategy);
    } catch (...) {
        mReplacements->Clear();
        throw;
    }
    mReplacements->Clear();
    return mConverted >= 1 ? 3 : 0;
}

void GOVChangeRemoveLZWCompression::GetName(GString& out) const {
    LookupLocalizedString(changeremovelzw::kNameMessage, out);
}

void GOVChangeRemoveLZWCompression::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveLZWCompression::ConfigurationCreated() {
    SetMessage(changeremovelzw::kRecordMessage);
}

void CreateChangeRemoveLZWCompression(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveLZWCompression());
}
