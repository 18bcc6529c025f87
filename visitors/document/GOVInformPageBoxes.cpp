/*
 * Logs seven values for each page it is given: five boxes from a fixed table, the rotation and the
 * user unit. InformPage does all the reading and passes each value through one local function that
 * checks the configuration and the key. The visitor holds no state between pages and has no
 * settings to store.
 */
#include "visitors/document/GOVInformPageBoxes.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace informpageboxes {

const int32_t kGOVInformPageBoxesNameMessage = 433190;
const int32_t kGOVInformPageBoxesRecordMessage = 4311240;
const int32_t kCategory = 12;
const int32_t kSubID = 3;
const int32_t kGOVInformPageBoxesPageKind = 3;
const int32_t kGOVInformPageBoxesPageContentKind = 6;
const int32_t kGOVInformPageBoxesSoftMaskContentKind = 10;

// Pairs a record key with the GOPage constant that selects the box, so InformPage can handle all
// boxes in one loop.
struct Box {
    const char* mKey;
    int32_t mKind;
};
// In the order of the record's keys.
const Box kBoxes[] = {{"ArtBox", GOPage::kArtBox},
                      {"BleedBox", GOPage::kBleedBox},
                      {"CropBox", GOPage::kCropBox},
                      {"MediaBox", GOPage::kMediaBox},
                      {"TrimBox", GOPage::kTrimBox}};

} // namespace informpageboxes
} // namespace

GOVInformPageBoxes::GOVInformPageBoxes() {
    using namespace informpageboxes;
    // Leaves pages as the kind of interest and drops the two content kinds, as nothing here looks
    // at page content.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVInformPageBoxesPageContentKind) |
                                     GOObjectKindSet(kGOVInformPageBoxesSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVInformPageBoxesPageKind));
    SetID(kVisitorID);
    SetSubID(kSubID);
}

GOVInformPageBoxes::GOVInformPageBoxes(const GOVInformPageBoxes& other) = default;

GOVInformPageBoxes::~GOVInformPageBoxes() = default;

GOVisitorBase* GOVInformPageBoxes::Clone() const {
    return new GOVInformPageBoxes(*this);
}

void GOVInformPageBoxes::GetName(GString& out) const {
    LookupLocalizedString(informpageboxes::kGOVInformPageBoxesNameMessage, out);
}

void GOVInformPageBoxes::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformPageBoxes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformPageBoxes::InformPage(GOPage* page) {
    static const GName kRotate("Rotate");
    static const GName kPageScalingFactor("PageScalingFactor");
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The value is put into a GrValueRef first, so returning early does not leave it without a
    // holder. An instance is added for every call that gets past the check, even if its key is
    // disabled.
    const auto log = [&](const GName& key, GrValue* value) {
        const GrValueRef held(value);
        if (!HasRecordConfiguration() || !IsRecordEnabled(configuration))
            return;
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, key))
            AddValue(configuration, key, held);
    };
    // A box the page lacks is still logged, as an empty text, so every enabled key receives one
    // value per page.
    for (const informpageboxes::Box& box : informpageboxes::kBoxes) {
        const GName key(box.mKey);
        // As stored: neither clipped to the media box nor turned by the rotation.
        if (page->HasBox(box.mKind))
            log(key, new GrValueWithUnit(new GrValueRect(page->GetBox(box.mKind, false, 0))));
        else
            log(key, new GrValueString(GString()));
    }
    log(kRotate, new GrValueNumber(page->GetRotate()));
    // The unit is set back to 1.0 when the read fails, so whatever the call may have left in the
    // variable is not reported. A page without a user unit therefore shows a factor of 1, the PDF
    // default, meaning 1/72 inch per unit.
    double unit = 1.0;
    if (!page->ReadUserUnit(unit))
        unit = 1.0;
    log(kPageScalingFactor, new GrValueNumber(unit));
}

void GOVInformPageBoxes::ConfigurationCreated() {
    SetMessage(informpageboxes::kGOVInformPageBoxesRecordMessage);
}

int32_t GOVInformPageBoxes::GetCategory() const {
    return informpageboxes::kCategory;
}

void CreateInformPageBoxes(GOVisitorRegistration&) {
    Register(new GOVInformPageBoxes());
}
