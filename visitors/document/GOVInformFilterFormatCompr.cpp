/*
 * Waits for the end of the document, then has a GAVGetFilterFormatCompr gather facts about the
 * PDF's streams in a single walk and logs what it found. The filter kinds become message ids,
 * followed by one value for ASCII or binary data and one for whether any filter occurs. The class
 * adds no fields of its own: what the walk collects lives in locals of EndOfDocument.
 */
#include "visitors/document/GOVInformFilterFormatCompr.h"

#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueStringID.h"
#include "visitors/document/GAVGetFilterFormatCompr.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace informfilterformatcompr {

const int32_t kNameMessage = 410560;
const int32_t kRecordMessage = 4309901;
const int32_t kCategory = 10;
const int32_t kASCIIText = 4300502;
const int32_t kBinaryText = 4300501;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

} // namespace informfilterformatcompr
} // namespace

// Page and soft mask content are taken out of the strategy and the document put in, because only
// the end of the document is acted on.
GOVInformFilterFormatCompr::GOVInformFilterFormatCompr() {
    GetDefaultStrategy().RemoveKinds(
        GOObjectKindSet(informfilterformatcompr::kPageContentKind) |
        GOObjectKindSet(informfilterformatcompr::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(informfilterformatcompr::kDocumentKind));
    SetID(kVisitorID);
}

GOVInformFilterFormatCompr::GOVInformFilterFormatCompr(const GOVInformFilterFormatCompr& other) =
    default;

GOVInformFilterFormatCompr::~GOVInformFilterFormatCompr() = default;

// The kind indexes the table directly, so entries stand in the order of the codes and not of the
// ids: kind 4 gives 4300513, kind 5 gives 4300512. Negative kinds and those above 8 give 4300517.
// The bound 8 must move with the table's length.
int32_t GOVInformFilterFormatCompr::FilterMessageOfKind(int32_t kind) {
    // ASCIIHex, ASCII85, CCITT, JPEG, ZIP, LZW, RunLength, JBIG2, JPEG2000.
    static const int32_t kMessages[] = {4300510, 4300511, 4300515, 4300516, 4300513,
                                        4300512, 4300514, 4308600, 4308601};
    return kind >= 0 && kind <= 8 ? kMessages[kind] : 4300517;
}

GOVisitorBase* GOVInformFilterFormatCompr::Clone() const {
    return new GOVInformFilterFormatCompr(*this);
}

void GOVInformFilterFormatCompr::GetName(GString& out) const {
    LookupLocalizedString(informfilterformatcompr::kNameMessage, out);
}

void GOVInformFilterFormatCompr::GetDescription(GString& out) const {
    GetName(out);
}

void GOVInformFilterFormatCompr::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformFilterFormatCompr::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformFilterFormatCompr::EndOfDocument(GODocument* document) {
    static const GName kFilterTypes("FilterTypes");
    static const GName kDataFormat("DataFormat");
    static const GName kIsCompressed("IsCompressed");
    GAVGetFilterFormatCompr filters(true);
    GAPartialProcessingStrategy strategy(false, false);
    // This key is what keeps metadata streams out of the result.
    strategy.AddKey(GName("Metadata"));
    {
        // The inner block ends the progress section with the walk, before any logging.
        GProgressSection section(0.0);
        document->GetPDFDoc().Process(filters, strategy);
    }
    // Without a configuration there is nothing to write into, and the result of the walk is
    // dropped.
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    GTable<int32_t> kinds;
    filters.GetSeenKinds(kinds);
    GTable<int32_t> messages;
    // Translated one for one, so the messages keep the order of the kinds.
    for (int32_t i = 0; i < kinds.GetCount(); ++i)
        messages.Append(FilterMessageOfKind(kinds[i]));
    LogStringIDTable(configuration, kFilterTypes, messages);
    // Data format and compression each get an instance of their own. The instance is added as soon
    // as the record is enabled, even if the key is switched off; only the value depends on the
    // key.
    if (IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, kDataFormat))
            AddValue(configuration, kDataFormat,
                     GrValueRef(new GrValueStringID(filters.IsASCIIOnly()
                                                        ? informfilterformatcompr::kASCIIText
                                                        : informfilterformatcompr::kBinaryText)));
    }
    if (IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, kIsCompressed))
            AddValue(configuration, kIsCompressed,
                     GrValueRef(GrValueBool::Get(filters.AnyFilterSeen())));
    }
}

void GOVInformFilterFormatCompr::ConfigurationCreated() {
    SetMessage(informfilterformatcompr::kRecordMessage);
}

int32_t GOVInformFilterFormatCompr::GetCategory() const {
    return informfilterformatcompr::kCategory;
}

void CreateInformFilterFormatCompr(GOVisitorRegistration&) {
    Register(new GOVInformFilterFormatCompr());
}
