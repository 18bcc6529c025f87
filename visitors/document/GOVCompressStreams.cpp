/*
 * Works once, at the end of the document, in two passes: a compressing walk collects pairs of old
 * and new streams, then a replacing walk puts the new ones in place. Both start at the document
 * root and are repeated for the info dictionary where needed. The collected pairs are then the
 * source of the report, one record per pair. The four options are fixed for the whole pass and
 * come from the constructor or ReadSettings.
 */
#include "visitors/document/GOVCompressStreams.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "visitors/document/GAVCompressStreams.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace compressstreams {

const int32_t kNameMessage = 410615;
const int32_t kRecordMessage = 4308178;
const uint32_t kWorkflowFlags = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

// The shape of the value follows the filter count: an empty string for none, a message id for one,
// a table in filter order for several. ZIP alone gives 4309575; ASCII85 followed by ZIP gives a
// table of 4300511 and 4309575. An invalid filter is passed on as -1 and gets the fallback text.
GrValueRef FilterTypeValueOfStream(const GAStream& stream) {
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    if (filters.GetCount() == 0)
        return GrValueRef(new GrValueString(GString()));
    if (filters.GetCount() == 1)
        return GrValueRef(new GrValueStringID(GOVCompressStreams::FilterMessageOfKind(
            filters[0].IsValid() ? filters[0].GetFilterType() : -1)));
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        table->Append(new GrValueStringID(GOVCompressStreams::FilterMessageOfKind(
            filters[i].IsValid() ? filters[i].GetFilterType() : -1)));
    return GrValueRef(table.Get());
}

} // namespace compressstreams
} // namespace

GOVCompressStreams::GOVCompressStreams(bool keepASCII, bool addASCII85, bool convertASCIIHex,
                                       bool skipUnfiltered)
    : mKeepASCII(keepASCII), mAddASCII85(addASCII85), mConvertASCIIHex(convertASCIIHex),
      mSkipUnfiltered(skipUnfiltered) {
    // The work is done in EndOfDocument, so the strategy needs the document and not the page or
    // soft-mask contents.
    mStrategy.RemoveKinds(GOObjectKindSet(compressstreams::kPageContentKind) |
                          GOObjectKindSet(compressstreams::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(compressstreams::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(compressstreams::kWorkflowFlags);
}

GOVCompressStreams::GOVCompressStreams(const GOVCompressStreams& other) = default;

GOVCompressStreams::~GOVCompressStreams() = default;

int32_t GOVCompressStreams::FilterMessageOfKind(int32_t kind) {
    // ASCIIHex, ASCII85, CCITT, JPEG, ZIP, LZW, RunLength, JBIG2, JPEG2000.
    static const int32_t kMessages[] = {4300510, 4300511, 4300515, 4309574, 4309575,
                                        4300512, 4300514, 4308600, 4309576};
    // The range test keeps the index inside the nine entries: 4 gives 4309575, while -1 or 9 gives
    // the fallback 4300517.
    return kind >= 0 && kind <= 8 ? kMessages[kind] : 4300517;
}

GOVisitorBase* GOVCompressStreams::Clone() const {
    return new GOVCompressStreams(*this);
}

void GOVCompressStreams::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kKeepASCIITag, mKeepASCII);
    record.WriteBool(kASCII85OutputTag, mAddASCII85);
    record.WriteBool(kHexToASCII85Tag, mConvertASCIIHex);
    record.WriteBool(kSkipUnfilteredTag, mSkipUnfiltered);
}

bool GOVCompressStreams::ReadSettings(const GOTaggedRecord& record) {
    // Cleared before reading, as an option switched on in the constructor would otherwise survive
    // a record that lacks its tag.
    mKeepASCII = false;
    mAddASCII85 = false;
    mConvertASCIIHex = false;
    mSkipUnfiltered = false;
    record.ReadBool(kKeepASCIITag, mKeepASCII);
    record.ReadBool(kASCII85OutputTag, mAddASCII85);
    record.ReadBool(kHexToASCII85Tag, mConvertASCIIHex);
    record.ReadBool(kSkipUnfilteredTag, mSkipUnfiltered);
    return true;
}

int32_t GOVCompressStreams::EndOfDocument(GODocument* document) {
    static const GName kMetadata("Metadata");
    static const GName kFilterType("FilterType");
    const GADoc& doc = document->GetPDFDoc();
    GAVCompressStreams compress(mKeepASCII, mAddASCII85, mConvertASCIIHex, mSkipUnfiltered);
    // Each walk has its own strategy because a strategy remembers the objects it visited: sharing
    // one would keep the replacing walk out of objects the compressing walk had already seen.
    GAPartialProcessingStrategy rewriting(false, false);
    rewriting.AddKey(kMetadata);
    GAPartialProcessingStrategy replacing(false, false);
    replacing.AddKey(kMetadata);
    GAVReplaceObjects replace(compress.GetReplacements());

    const GADict root = doc.GetRoot();
    root.Process(compress, rewriting);
    // Replacing has to wait until the compressing walk has collected its pairs, and is skipped
    // when there are none.
    if (!compress.GetReplacements().IsEmpty())
        root.Process(replace, replacing);
    if (doc.HasInfo()) {
        const GAObject info = doc.GetInfo();
        // The info dictionary may already have been reached from the root; it is then not
        // compressed a second time.
        if (!rewriting.IsVisited(info) && rewriting.AcceptEntry(GName("Info"), info)) {
            // The map still holds the pairs found from the root, so growth is tested and not
            // emptiness. With 5 pairs before and 5 after, the info dictionary needs no replacing
            // walk; with 7 after, it gets one.
            const int32_t before = compress.GetReplacements().GetCount();
            info.Process(compress, rewriting);
            if (compress.GetReplacements().GetCount() > before)
                info.Process(replace, replacing);
        }
    }

    const GAVReplacementMap& pairs = compress.GetReplacements();
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        // By now the streams have been replaced, so leaving the loop cuts short the report and not
        // the change.
        if (!HasRecordConfiguration() || !IsRecordEnabled(configuration))
            break;
        UseUniqueObjectID();
        AddInstance(configuration);
        // The filters are read from the new stream of the pair, so the report shows the state
        // after rewriting.
        if (IsKeyEnabled(configuration, kFilterType))
            AddValue(configuration, kFilterType,
                     compressstreams::FilterTypeValueOfStream(GAStream(pairs.GetNew(i))));
    }
    // Depends on the pairs and not on the records: with reporting switched off, a document with
    // rewritten streams still returns 3.
    return pairs.IsEmpty() ? 0 : 3;
}

void GOVCompressStreams::GetName(GString& out) const {
    LookupLocalizedString(compressstreams::kNameMessage, out);
}

void GOVCompressStreams::ConfigurationCreated() {
    SetMessage(compressstreams::kRecordMessage);
}

void CreateCompressStreams(GOVisitorRegistration&) {
    Register(new GOVCompressStreams(false, false, false, false));
}
