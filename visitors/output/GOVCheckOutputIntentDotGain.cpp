/*
 * Looks for dot-gain data in output intents, both those of the document and those of a page.
 * CheckDocument and CheckPage differ just in where they get the intents; both pass them to
 * ReportIntents, which asks HasDotGain about them and logs the findings. The check keeps no
 * settings, so reading and writing them does nothing.
 */
#include "visitors/output/GOVCheckOutputIntentDotGain.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <optional>

namespace {
namespace checkoutputintentdotgain {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 4096;
const int32_t kNameMessage = 476900;
const int32_t kRecordMessage = 4313600;

} // namespace checkoutputintentdotgain
} // namespace

GOVCheckOutputIntentDotGain::GOVCheckOutputIntentDotGain() {
    SetID(kVisitorID);
    SetFlags(checkoutputintentdotgain::kWorkflowFlags);
}

GOVCheckOutputIntentDotGain::GOVCheckOutputIntentDotGain(const GOVCheckOutputIntentDotGain& other) =
    default;

GOVCheckOutputIntentDotGain::~GOVCheckOutputIntentDotGain() = default;

GOVisitorBase* GOVCheckOutputIntentDotGain::Clone() const {
    return new GOVCheckOutputIntentDotGain(*this);
}

int32_t GOVCheckOutputIntentDotGain::GetVersion() const {
    return checkoutputintentdotgain::kClassVersion;
}

void GOVCheckOutputIntentDotGain::GetName(GString& out) const {
    LookupLocalizedString(checkoutputintentdotgain::kNameMessage, out);
}

void GOVCheckOutputIntentDotGain::WriteSettings(const GOTaggedRecord&) const {}

// Accepts any record, because there is nothing in it to reject.
bool GOVCheckOutputIntentDotGain::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVCheckOutputIntentDotGain::HasDotGain(const GOOutputIntent& intent) {
    // A broken MixingHints entry raises GAException; catching it here lets the loop in
    // ReportIntents go on to the remaining intents.
    try {
        std::optional<GADict> hints;
        intent.GetMixingHints(hints);
        // The presence test must come first, as the optional may be empty. A DotGain entry of
        // another type, such as a number, does not count.
        return hints.has_value() && hints->Get("DotGain").GetType() == GAObjectImp::kDict;
    } catch (const GAException&) {
        return false;
    }
}

// Null entries are skipped. Given a null, an intent with a DotGain dictionary and one without, it
// logs one finding.
void GOVCheckOutputIntentDotGain::ReportIntents(const GTable<GOOutputIntent*>& intents) {
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        if (intents[i] == nullptr || !HasDotGain(*intents[i]))
            continue;
        AddOwnInstance();
        SetViolated();
    }
}

void GOVCheckOutputIntentDotGain::CheckDocument(GODocument* document) {
    if (document == nullptr)
        return;
    GTable<GOOutputIntent*> intents;
    document->GetOutputIntents(intents);
    ReportIntents(intents);
}

void GOVCheckOutputIntentDotGain::CheckPage(GOPage* page) {
    if (page == nullptr)
        return;
    // Intents are fetched per page, so one that several pages return is reported for each of them.
    GTable<GOOutputIntent*> intents;
    page->GetOutputIntents(intents);
    ReportIntents(intents);
}

void GOVCheckOutputIntentDotGain::ConfigurationCreated() {
    // Document and page findings share this one message.
    SetMessage(checkoutputintentdotgain::kRecordMessage);
}

void CreateCheckOutputIntentDotGain(GOVisitorRegistration&) {
    Register(new GOVCheckOutputIntentDotGain);
}
