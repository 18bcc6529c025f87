#include "visitors/document/GOVChangePageBoxDefaults.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVChangePageBoxDefaultsName = 473940;
const int32_t kGOVChangePageBoxDefaultsVersion = 1;

struct GOVChangePageBoxDefaultsTag {
    int32_t tag;
    int32_t box;
};

const GOVChangePageBoxDefaultsTag kGOVChangePageBoxDefaultsTags[] = {
    {GOVChangePageBoxDefaults::kCropTag, GOPage::kCropBox},
    {GOVChangePageBoxDefaults::kArtTag, GOPage::kArtBox},
    {GOVChangePageBoxDefaults::kTrimTag, GOPage::kTrimBox},
    {GOVChangePageBoxDefaults::kBleedTag, GOPage::kBleedBox},
};

// The current document goes back to the initial record.
void GOVChangePageBoxDefaultsResetDocument() {
    // Without a current document there is nothing to reset, so the hooks may run outside one.
    if (GODocument* document = GOContextStack::CurrentDocument())
        document->SetPageBoxFallbacks(GOPageBoxFallbacks());
}

void GOVChangePageBoxDefaultsDropPageCopy() {
    if (GOPage* page = GOContextStack::TopPage())
        page->ClearBoxFallbacks();
}

} // namespace

GOVChangePageBoxDefaults::GOVChangePageBoxDefaults() {
    SetID(kVisitorID);
    SetFlags(0);
}

GOVChangePageBoxDefaults::GOVChangePageBoxDefaults(const GOVChangePageBoxDefaults& other) = default;

GOVChangePageBoxDefaults::~GOVChangePageBoxDefaults() = default;

GOVisitorBase* GOVChangePageBoxDefaults::Clone() const {
    return new GOVChangePageBoxDefaults(*this);
}

int32_t GOVChangePageBoxDefaults::GetVersion() const {
    return kGOVChangePageBoxDefaultsVersion;
}

void GOVChangePageBoxDefaults::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangePageBoxDefaultsName, out);
}

void GOVChangePageBoxDefaults::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePageBoxDefaults::WriteSettings(const GOTaggedRecord& record) const {
    for (const GOVChangePageBoxDefaultsTag& entry : kGOVChangePageBoxDefaultsTags)
        record.WriteLong(entry.tag, mDefaults.GetDefault(entry.box));
}

bool GOVChangePageBoxDefaults::ReadSettings(const GOTaggedRecord& record) {
    // Starts from an initial record, so nothing set earlier on this visitor survives the read.
    mDefaults = GOPageBoxFallbacks();
    for (const GOVChangePageBoxDefaultsTag& entry : kGOVChangePageBoxDefaultsTags) {
        // Set to the media box again for each entry, so none inherits the value read before it.
        int32_t fallback = GOPage::kMediaBox;
        record.ReadLong(entry.tag, fallback);
        mDefaults.SetDefault(entry.box, fallback);
    }
    return true;
}

void GOVChangePageBoxDefaults::VisitDocument(GODocument* document) {
    document->SetPageBoxFallbacks(mDefaults);
}

void GOVChangePageBoxDefaults::VisitPage(GOPage* page) {
    page->SetBoxFallbacks(mDefaults);
}

// The record is set before the base class runs its own leave step.
void GOVChangePageBoxDefaults::LeaveDocument(GODocument* document) {
    document->SetPageBoxFallbacks(mDefaults);
    GOVSettings::LeaveDocument(document);
}

void GOVChangePageBoxDefaults::PrepareRun() {
    GOVChangePageBoxDefaultsResetDocument();
}

void GOVChangePageBoxDefaults::ResetRunState() {
    GOVChangePageBoxDefaultsResetDocument();
    GOVChangePageBoxDefaultsDropPageCopy();
}

// The document's record stays as it is here; only the page copy goes.
void GOVChangePageBoxDefaults::BeginDocument() {
    GOVChangePageBoxDefaultsDropPageCopy();
}

void GOVChangePageBoxDefaults::FinishRun() {
    GOVChangePageBoxDefaultsResetDocument();
}

void CreateChangePageBoxDefaults(GOVisitorRegistration&) {
    Register(new GOVChangePageBoxDefaults());
}
