/*
 * Turns each output intent of the document or of a page into one set of record values.
 * InformDocument and InformPage both fetch a list and pass it to ReportIntents, which stores the
 * position in mIndex and calls ReportIntent for each non-null entry. ReportIntent first gathers
 * the entries it finds into parallel lists of labels and texts, then logs those lists as tables.
 * CurrentObjectID reads mIndex, so the index has to be stored before an intent is reported.
 */
#include "visitors/document/GOVInformOutputIntent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrUniqueObjectID.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace informoutputintent {

const int32_t kGOVInformOutputIntentNameMessage = 433195;
const int32_t kGOVInformOutputIntentRecordMessage = 4310585;
const int32_t kNothingFoundMessage = 4309874;
const int32_t kCategory = 13;
const int32_t kSubID = 3;
const int32_t kGOVInformOutputIntentDocumentKind = 2;
const int32_t kGOVInformOutputIntentPageKind = 3;
const int32_t kGOVInformOutputIntentPageContentKind = 6;
const int32_t kGOVInformOutputIntentSoftMaskContentKind = 10;

// Entry labels.
const int32_t kSubtypeLabel = 4309702;
const int32_t kConditionLabel = 4309703;
const int32_t kIdentifierLabel = 4309704;
const int32_t kRegistryLabel = 4309705;
const int32_t kInfoLabel = 4309706;
const int32_t kProfileLabel = 4309707;
const int32_t kProfileReferenceLabel = 4309717;
const int32_t kURLLabel = 4309718;

// The description of the embedded profile; empty when the stream holds no usable profile.
GString DescriptionOfProfileStream(const GAObject& object) {
    // Stays empty on every path that yields no description, so the caller needs a single IsEmpty
    // test and no separate error result.
    GString description;
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    // The type is tested before GAStream wraps the object; an intent without an embedded profile
    // stops here too.
    if (!map || object.GetType() != GAObjectImp::kStream)
        return description;
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    map->GetProfileForStream(profile, GAStream(object));
    if (!profile.IsNull() && profile->IsValid())
        profile->GetDescription(description);
    return description;
}

} // namespace informoutputintent
} // namespace

GOVInformOutputIntent::GOVInformOutputIntent() : mIndex(0) {
    using namespace informoutputintent;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVInformOutputIntentPageContentKind) |
                                     GOObjectKindSet(kGOVInformOutputIntentSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVInformOutputIntentDocumentKind) | GOObjectKindSet(kGOVInformOutputIntentPageKind));
    SetID(kVisitorID);
    SetSubID(kSubID);
}

// The copy starts with the index of its source; ReportIntents overwrites it before the first
// report.
GOVInformOutputIntent::GOVInformOutputIntent(const GOVInformOutputIntent& other)
    : GOVInformLogWhenRun(other), mIndex(other.mIndex) {}

GOVInformOutputIntent::~GOVInformOutputIntent() = default;

GOVisitorBase* GOVInformOutputIntent::Clone() const {
    return new GOVInformOutputIntent(*this);
}

void GOVInformOutputIntent::WriteSettings(const GOTaggedRecord&) const {}

// There are no settings to restore, so any record is accepted.
bool GOVInformOutputIntent::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformOutputIntent::InformDocument(GODocument* document) {
    GTable<GOOutputIntent*> intents;
    document->GetOutputIntents(intents);
    ReportIntents(intents, -1);
}

void GOVInformOutputIntent::InformPage(GOPage* page) {
    GTable<GOOutputIntent*> intents;
    page->GetOutputIntents(intents);
    ReportIntents(intents, page->GetPageIndex());
}

void GOVInformOutputIntent::ReportIntents(const GTable<GOOutputIntent*>& intents,
                                          int32_t pageIndex) {
    // The position in the list is the index, not the count of intents reported: a list of intent,
    // null, intent reports indexes 0 and 2.
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        // A null entry keeps its place in the numbering.
        if (!intents[i])
            continue;
        // Must precede the report, because CurrentObjectID builds the id from this field.
        mIndex = i;
        ReportIntent(*intents[i], pageIndex);
    }
}

void GOVInformOutputIntent::ReportIntent(GOOutputIntent& intent, int32_t pageIndex) {
    using namespace informoutputintent;
    static const GName kSubType("SubType");
    static const GName kPageIndex("PageIndex");
    static const GName kKeys("Keys");
    static const GName kValues("Values");
    static const GName kRequiredEmptyKeys("RequiredEmptyKeys");
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // Takes a newly made value and hands it to a GrValueRef before anything can return, so the
    // early exit needs no cleanup of its own. The configuration pointer is used only after
    // HasRecordConfiguration has confirmed there is one.
    const auto log = [&](const GName& key, GrValue* value) {
        const GrValueRef held(value);
        if (!HasRecordConfiguration() || !IsRecordEnabled(configuration))
            return;
        // Runs even when the key is switched off; only AddValue depends on the key.
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, key))
            AddValue(configuration, key, held);
    };

    GTable<int32_t> labels;
    GTable<GString> texts;
    GTable<int32_t> missing;
    // Appending to both lists in one place keeps them equally long, so entry n of Keys always
    // describes entry n of Values.
    const auto found = [&](int32_t label, const GString& text) {
        labels.Append(label);
        texts.Append(text);
    };

    GBuffer subtype;
    // A subtype is logged either way, as an empty text if absent, and the gap is also noted for
    // RequiredEmptyKeys.
    if (intent.GetSubtype(subtype)) {
        log(kSubType, new GrValueBuffer(subtype));
    } else {
        log(kSubType, new GrValueString(GString()));
        missing.Append(kSubtypeLabel);
    }
    MarkLogged();
    log(kPageIndex, new GrValueNumber(pageIndex));

    // One string serves all the getters below. Each use depends on the getter's result, so text
    // left over from an earlier entry is not reported again under another label.
    GString text;
    if (intent.GetOutputCondition(text))
        found(kConditionLabel, text);
    // Besides the subtype, this is the only entry whose absence is noted as missing; the others
    // are simply left out of the pairs.
    if (intent.GetOutputConditionIdentifier(text))
        found(kIdentifierLabel, text);
    else
        missing.Append(kIdentifierLabel);
    if (intent.GetRegistryName(text))
        found(kRegistryLabel, text);
    if (intent.GetInfo(text))
        found(kInfoLabel, text);
    // The result of the getter is not tested here, since the helper checks the object's type
    // itself.
    GAObject profile;
    intent.GetDestOutputProfile(profile);
    const GString description = DescriptionOfProfileStream(profile);
    // A profile that is absent, unusable or without a description adds no pair, and none of these
    // cases counts as a missing entry.
    if (!description.IsEmpty())
        found(kProfileLabel, description);
    GAObject reference;
    intent.GetDestOutputProfileRef(reference);
    // The profile name and the URLs are looked up only when the reference is a dictionary.
    if (reference.GetType() == GAObjectImp::kDict) {
        const GAObject name = GADict(reference).Get("ProfileName");
        if (name.GetType() == GAObjectImp::kString) {
            const GString profileName = GAString(name).GetText();
            if (!profileName.IsEmpty())
                found(kProfileReferenceLabel, profileName);
        }
        GTable<GString> urls;
        intent.GetProfileURLs(urls);
        // Each URL becomes a pair of its own, so the same label can occur several times in Keys.
        for (int32_t i = 0; i < urls.GetCount(); ++i)
            found(kURLLabel, urls[i]);
    }

    // Both tables are logged even when empty. An intent with a condition, an identifier and two
    // URLs gives four keys and four values, the last two keys being kURLLabel.
    GrValueTable* keys = new GrValueTable;
    for (int32_t i = 0; i < labels.GetCount(); ++i)
        keys->Append(new GrValueStringID(labels[i]));
    log(kKeys, keys);
    GrValueTable* values = new GrValueTable;
    for (int32_t i = 0; i < texts.GetCount(); ++i)
        values->Append(new GrValueString(texts[i]));
    log(kValues, values);
    // The shape of the value follows the count: an empty text for none, the bare label for one, a
    // table for more. Only the subtype and the identifier can be missing, so a table holds exactly
    // those two labels, in that order.
    if (missing.GetCount() == 0) {
        log(kRequiredEmptyKeys, new GrValueString(GString()));
    } else if (missing.GetCount() == 1) {
        log(kRequiredEmptyKeys, new GrValueStringID(missing[0]));
    } else {
        GrValueTable* table = new GrValueTable;
        for (int32_t i = 0; i < missing.GetCount(); ++i)
            table->Append(new GrValueStringID(missing[i]));
        log(kRequiredEmptyKeys, table);
    }
}

int32_t GOVInformOutputIntent::NothingFoundMessageID() const {
    return informoutputintent::kNothingFoundMessage;
}

void GOVInformOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(informoutputintent::kGOVInformOutputIntentNameMessage, out);
}

void GOVInformOutputIntent::ConfigurationCreated() {
    SetMessage(informoutputintent::kGOVInformOutputIntentRecordMessage);
}

// Wraps the inherited id together with the index, which keeps intents of one list apart even
// though they share the same document or page.
GrObjectIDPtr GOVInformOutputIntent::CurrentObjectID() {
    GrObjectIDPtr inner = GOVInformLogWhenRun::CurrentObjectID();
    return GrObjectIDPtr(new GrUniqueObjectID(inner, mIndex));
}

int32_t GOVInformOutputIntent::GetCategory() const {
    return informoutputintent::kCategory;
}

void CreateInformOutputIntent(GOVisitorRegistration&) {
    Register(new GOVInformOutputIntent());
}
