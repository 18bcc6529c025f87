/*
 * Strips up to two chosen keys from output intents while leaving the intents themselves in place.
 * ChangeDocument and ChangePage each collect the intents of their level and pass them to
 * RemoveKeys, which does the removal and the reporting for both. The findings go to a table of
 * four records indexed by level and key, which ConfigurationCreated fills. The two flags travel
 * through the same kind of helper that serves document and page switches elsewhere, although here
 * they select keys and not levels.
 */
#include "visitors/conformance/GOVChangeRemoveSpecificOutputIntentKeys.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "visitors/conformance/GOVOutputIntentLevels.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovespecificintentkeys {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kNameMessage = 476660;
const int32_t kNothingChosenMessage = 476661;
// By level, then by key.
const int32_t kMessages[2][2] = {{4313000, 4313002}, {4313001, 4313003}};
const GBuffer kRemoveMixingHintsKey("RemoveMixingHints");
const GBuffer kRemoveSpectralDataKey("RemoveSpectralData");
// Takes the flags in a fixed order, mixing hints first and spectral data second; the calls below
// pass the fields in that same order, and swapping them would exchange the two settings.
const GOVOutputIntentLevels
    kLevels(kRemoveMixingHintsKey, GOVChangeRemoveSpecificOutputIntentKeys::kRemoveMixingHintsTag,
            kRemoveSpectralDataKey,
            GOVChangeRemoveSpecificOutputIntentKeys::kRemoveSpectralDataTag);

} // namespace changeremovespecificintentkeys
} // namespace

GOVChangeRemoveSpecificOutputIntentKeys::GOVChangeRemoveSpecificOutputIntentKeys(
    bool removeMixingHints, bool removeSpectralData)
    : mRemoveMixingHints(removeMixingHints),
      mRemoveSpectralData(removeSpectralData), mRecords{{nullptr, nullptr}, {nullptr, nullptr}} {
    GOVOutputIntentLevels::VisitDocumentAndPages(mStrategy);
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changeremovespecificintentkeys::kWorkflowFlags);
}

// The four record pointers are reset instead of copied, so a clone passes null until its own
// ConfigurationCreated has run.
GOVChangeRemoveSpecificOutputIntentKeys::GOVChangeRemoveSpecificOutputIntentKeys(
    const GOVChangeRemoveSpecificOutputIntentKeys& other)
    : GOVDefaultChange(other), mRemoveMixingHints(other.mRemoveMixingHints),
      mRemoveSpectralData(other.mRemoveSpectralData), mRecords{{nullptr, nullptr},
                                                               {nullptr, nullptr}} {}

GOVChangeRemoveSpecificOutputIntentKeys::~GOVChangeRemoveSpecificOutputIntentKeys() = default;

GOVisitorBase* GOVChangeRemoveSpecificOutputIntentKeys::Clone() const {
    return new GOVChangeRemoveSpecificOutputIntentKeys(*this);
}

int32_t GOVChangeRemoveSpecificOutputIntentKeys::GetVersion() const {
    return changeremovespecificintentkeys::kClassVersion;
}

void GOVChangeRemoveSpecificOutputIntentKeys::GetName(GString& out) const {
    LookupLocalizedString(changeremovespecificintentkeys::kNameMessage, out);
}

bool GOVChangeRemoveSpecificOutputIntentKeys::Validate(GString& why) const {
    return GOVOutputIntentLevels::EitherChosen(
        mRemoveMixingHints, mRemoveSpectralData,
        changeremovespecificintentkeys::kNothingChosenMessage, why);
}

void GOVChangeRemoveSpecificOutputIntentKeys::WriteSettings(const GOTaggedRecord& record) const {
    changeremovespecificintentkeys::kLevels.Write(record, mRemoveMixingHints, mRemoveSpectralData);
}

bool GOVChangeRemoveSpecificOutputIntentKeys::ReadSettings(const GOTaggedRecord& record) {
    changeremovespecificintentkeys::kLevels.Read(record, mRemoveMixingHints, mRemoveSpectralData);
    // The flags have just been read into the fields, and this brings the published settings into
    // line with them.
    PublishValues();
    return true;
}

void GOVChangeRemoveSpecificOutputIntentKeys::PublishDefaults() {
    changeremovespecificintentkeys::kLevels.Declare(*this, mRemoveMixingHints, mRemoveSpectralData);
}

void GOVChangeRemoveSpecificOutputIntentKeys::PublishValues() {
    changeremovespecificintentkeys::kLevels.Publish(*this, mRemoveMixingHints, mRemoveSpectralData);
}

void GOVChangeRemoveSpecificOutputIntentKeys::LoadSettings() {
    changeremovespecificintentkeys::kLevels.Load(*this, mRemoveMixingHints, mRemoveSpectralData);
}

// Handles all intents of one level and reports afterwards. With three intents, two holding mixing
// hints and one holding spectral data, and both flags on, the loop removes three entries, but only
// two instances are added, one per key, and the result is 3.
int32_t GOVChangeRemoveSpecificOutputIntentKeys::RemoveKeys(const GTable<GOOutputIntent*>& intents,
                                                            Level level) {
    bool removedHints = false;
    bool removedSpectralData = false;
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        GOOutputIntent* intent = intents[i];
        // The table may hold null entries; they are passed over and the rest are still handled.
        if (intent == nullptr)
            continue;
        // Presence is tested before the removal so that the flag for the report is set only when
        // an intent really had the key.
        if (mRemoveMixingHints && intent->HasMixingHints()) {
            intent->RemoveMixingHints();
            removedHints = true;
        }
        if (mRemoveSpectralData && intent->HasSpectralData()) {
            intent->RemoveSpectralData();
            removedSpectralData = true;
        }
    }
    if (removedHints)
        AddInstance(mRecords[level][kMixingHintsKey]);
    if (removedSpectralData)
        AddInstance(mRecords[level][kSpectralDataKey]);
    // The conditional operator binds more loosely than ||, so this reads as 3 if either key was
    // removed and 0 otherwise.
    return removedHints || removedSpectralData ? 3 : 0;
}

int32_t GOVChangeRemoveSpecificOutputIntentKeys::ChangeDocument(GODocument* document) {
    if (document == nullptr)
        return 0;
    GTable<GOOutputIntent*> intents;
    // The flags are not looked at here: with both off, or with an empty table, RemoveKeys changes
    // nothing and returns 0.
    document->GetOutputIntents(intents);
    return RemoveKeys(intents, kDocumentLevel);
}

int32_t GOVChangeRemoveSpecificOutputIntentKeys::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    GTable<GOOutputIntent*> intents;
    page->GetOutputIntents(intents);
    return RemoveKeys(intents, kPageLevel);
}

void GOVChangeRemoveSpecificOutputIntentKeys::ConfigurationCreated() {
    using namespace changeremovespecificintentkeys;
    // All four records are created, whatever the flags say. The key is the outer loop, so the
    // messages come in ascending order: 4313000 and 4313001 for mixing hints on document and page,
    // then 4313002 and 4313003 for spectral data.
    for (int32_t key = 0; key < 2; ++key) {
        for (int32_t level = 0; level < 2; ++level) {
            // A reference to the pointer, so that the assignment below lands in the member table
            // and not in a local copy.
            GrRecordConfiguration*& record = mRecords[level][key];
            record = CreateDefaultRecordConfiguration(GetSeverity());
            // If no configuration was created, the entry stays null and gets no message.
            if (record)
                SetRecordMessage(record, kMessages[level][key]);
        }
    }
}

void CreateChangeRemoveSpecificOutputIntentKeys(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveSpecificOutputIntentKeys(true, true));
}
