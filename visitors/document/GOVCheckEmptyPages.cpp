/*
 * Reports pages that an attached GOVSelectEmptyPageObj has found to be empty. The three options
 * live in one GOVEmptyPageSettings object, which does its own reading, writing and publishing, and
 * the selection is built from the same values. ConfigurationCreated prepares the messages for a
 * run, with a second record for findings that name a page box. CheckPage then only decides which
 * of the two records a page goes to.
 */
#include "visitors/document/GOVCheckEmptyPages.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVSelectEmptyPageObj.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkemptypages {

const int32_t kNameMessage = 410497;
const uint32_t kEmptyPagesFlags = 0x1F020;
const int32_t kVersion = 3;
const int32_t kEmptyPagesPageKind = 3;
const int32_t kPlainMessage = 4301021;
const int32_t kVisuallyPlainMessage = 4301187;
const int32_t kBoxMessage = 4301185;
const int32_t kVisuallyBoxMessage = 4301188;
// "media box" ... "bleed box" follow at this id plus the box kind.
const int32_t kBoxNames = 4308604;

} // namespace checkemptypages
} // namespace

namespace cep = checkemptypages;

GOVCheckEmptyPages::GOVCheckEmptyPages(bool ignoreObjectsOutsidePageBox, int32_t pageBox,
                                       bool ignoreWhiteAndInvisibleObjects)
    : mSettings{ignoreObjectsOutsidePageBox, pageBox, ignoreWhiteAndInvisibleObjects},
      mBoxRecord(nullptr) {
    SetID(kVisitorID);
    SetFlags(cep::kEmptyPagesFlags);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(cep::kEmptyPagesPageKind));
    BuildSelection();
    PublishDefaults();
}

// The record pointer belongs to the configuration of the original, so the copy holds null until
// its own ConfigurationCreated runs.
GOVCheckEmptyPages::GOVCheckEmptyPages(const GOVCheckEmptyPages& other)
    : GOVDefaultCheck(other), mSettings(other.mSettings), mBoxRecord(nullptr) {}

GOVCheckEmptyPages::~GOVCheckEmptyPages() = default;

void GOVCheckEmptyPages::BuildSelection() {
    SetSelectVisitor(new GOVSelectEmptyPageObj(mSettings.mIgnoreOutside, mSettings.mPageBox,
                                               mSettings.mIgnoreWhite));
}

GOVisitorBase* GOVCheckEmptyPages::Clone() const {
    return new GOVCheckEmptyPages(*this);
}

int32_t GOVCheckEmptyPages::GetVersion() const {
    return cep::kVersion;
}

void GOVCheckEmptyPages::GetName(GString& out) const {
    LookupLocalizedString(cep::kNameMessage, out);
}

void GOVCheckEmptyPages::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckEmptyPages::WriteSettings(const GOTaggedRecord& record) const {
    mSettings.Write(record);
}

bool GOVCheckEmptyPages::ReadSettings(const GOTaggedRecord& record) {
    // The settings have to be read first, because both the new selection and the published values
    // are made from them.
    mSettings.Read(record, ReadVersions(record), true);
    BuildSelection();
    PublishValues();
    return true;
}

void GOVCheckEmptyPages::PublishDefaults() {
    mSettings.Declare(*this);
}

void GOVCheckEmptyPages::PublishValues() {
    mSettings.Publish(*this);
}

void GOVCheckEmptyPages::LoadSettings() {
    mSettings.Load(*this);
}

void GOVCheckEmptyPages::ConfigurationCreated() {
    using namespace checkemptypages;
    // mIgnoreWhite switches the wording of both records together, so the plain and the box finding
    // describe the same kind of test.
    SetMessage(mSettings.mIgnoreWhite ? kVisuallyPlainMessage : kPlainMessage);
    mBoxRecord = CreateRecordConfiguration(GetSeverity(), GetCategory());
    // A null record is tolerated here, and CheckPage then uses the check's own record instead.
    if (mBoxRecord)
        SetRecordMessage(mBoxRecord, mSettings.mIgnoreWhite ? kVisuallyBoxMessage : kBoxMessage);
}

void GOVCheckEmptyPages::CheckPage(GOPage* page) {
    static const GName kPageBox("PageBox");
    // The box wording needs all three: the restriction to a box, a page that has this box, and the
    // extra record. If one is missing, the page is still reported, but without naming a box.
    if (!mSettings.mIgnoreOutside || !page->HasBox(mSettings.mPageBox) || !mBoxRecord) {
        AddOwnInstance();
        return;
    }
    // The box kind is used as an offset into consecutive text ids, so kind 2 logs 4308604 + 2 =
    // 4308606 as the value of "PageBox". The ids must stay in the order of the box kinds.
    LogStringID(mBoxRecord, kPageBox, cep::kBoxNames + mSettings.mPageBox);
}

void CreateCheckEmptyPages(GOVisitorRegistration&) {
    Register(new GOVCheckEmptyPages(false, GOPage::kMediaBox, false));
}
