/*
 * Cleans file specifications in a single pass over the PDF object graph and reports what was taken
 * out. ChangeDocument gives a local table to a walker, sends the walker down from the catalog and
 * then reads the table: an empty one means no change, otherwise its entries become the one logged
 * list. The class has no settings, so the methods that write and read them leave the record alone.
 */
#include "visitors/conformance/GOVChangeRemoveFilespecKeys.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVRemoveFilespecKeys.h"

namespace {
namespace changeremovefilespeckeys {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kAllKinds = 82;
const int32_t kExtraKind = 50;
const int32_t kNameMessage = 476330;
const int32_t kRecordMessage = 4312495;

} // namespace changeremovefilespeckeys
} // namespace

GOVChangeRemoveFilespecKeys::GOVChangeRemoveFilespecKeys() {
    using namespace changeremovefilespeckeys;
    mStrategy.AddKinds(GOObjectKindSet(kAllKinds) | GOObjectKindSet(kExtraKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveFilespecKeys::GOVChangeRemoveFilespecKeys(const GOVChangeRemoveFilespecKeys& other) =
    default;

GOVChangeRemoveFilespecKeys::~GOVChangeRemoveFilespecKeys() = default;

GOVisitorBase* GOVChangeRemoveFilespecKeys::Clone() const {
    return new GOVChangeRemoveFilespecKeys(*this);
}

int32_t GOVChangeRemoveFilespecKeys::GetVersion() const {
    return changeremovefilespeckeys::kVersion;
}

void GOVChangeRemoveFilespecKeys::GetName(GString& out) const {
    LookupLocalizedString(changeremovefilespeckeys::kNameMessage, out);
}

void GOVChangeRemoveFilespecKeys::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveFilespecKeys::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemoveFilespecKeys::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    // A stop the user asked for ends the hook here.
    const GProgressSection section(0);
    // The walker fills this table during the walk, so the table is declared first and outlives the
    // walker. Its count means something only once RunDeepWalk has returned.
    GTable<GString> keys;
    GAVRemoveFilespecKeys walker(keys);
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    if (keys.GetCount() == 0)
        return 0;
    GTable<GBuffer> names;
    // The log takes byte buffers, so each key name is encoded as UTF-8 first; the order of the
    // table is kept.
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        names.Append(keys[i].Encode(GUtf8EncodingGet()));
    LogBufferTable(GName("Keys"), names);
    return 3;
}

void GOVChangeRemoveFilespecKeys::ConfigurationCreated() {
    SetMessage(changeremovefilespeckeys::kRecordMessage);
}

void CreateChangeRemoveFilespecKeys(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveFilespecKeys);
}
