/*
 * Removes empty pages by expanding into a short sequence of visitors instead of searching for the
 * pages itself. ExpandInto builds the empty-page selection from mSettings and puts a clone of this
 * visitor behind it, so the removal inherited from the base works on the narrowed selection.
 * mSettings also does the storing, declaring and loading of the three options.
 */
#include "visitors/document/GOVRemoveEmptyPages.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/document/GOVSelectEmptyPageObj.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removeemptypages {

const int32_t kNameMessage = 410043;
const uint32_t kFlags = 4;
const int32_t kVersion = 3;
const int32_t kRemovedMessage = 4301022;
const int32_t kVisuallyRemovedMessage = 4313800;

} // namespace removeemptypages
} // namespace

namespace rep = removeemptypages;

GOVRemoveEmptyPages::GOVRemoveEmptyPages(bool ignoreObjectsOutsidePageBox, int32_t pageBox,
                                         bool ignoreWhiteAndInvisibleObjects)
    : mSettings{ignoreObjectsOutsidePageBox, pageBox, ignoreWhiteAndInvisibleObjects} {
    SetID(kVisitorID);
    SetFlags(rep::kFlags);
    // Must follow the initialisation of mSettings, whose values are declared here as the defaults.
    PublishDefaults();
}

GOVRemoveEmptyPages::GOVRemoveEmptyPages(const GOVRemoveEmptyPages& other) = default;

GOVRemoveEmptyPages::~GOVRemoveEmptyPages() = default;

GOVisitorBase* GOVRemoveEmptyPages::Clone() const {
    return new GOVRemoveEmptyPages(*this);
}

int32_t GOVRemoveEmptyPages::GetVersion() const {
    return rep::kVersion;
}

void GOVRemoveEmptyPages::GetName(GString& out) const {
    LookupLocalizedString(rep::kNameMessage, out);
}

void GOVRemoveEmptyPages::GetDescription(GString& out) const {
    GetName(out);
}

void GOVRemoveEmptyPages::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // With S on top of the selection stack, the steps give S S, then S S E once the empty pages E
    // are selected, then S (S and E) for the removal, and finally S again. Without the copy, the
    // AND would use up the caller's own selection.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    GOVSelectEmptyPageObj(mSettings.mIgnoreOutside, mSettings.mPageBox, mSettings.mIgnoreWhite)
        .ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    // The clone carries the current settings, and ConfigurationCreated later picks its message
    // from them.
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVRemoveEmptyPages::WriteSettings(const GOTaggedRecord& record) const {
    mSettings.Write(record);
}

bool GOVRemoveEmptyPages::ReadSettings(const GOTaggedRecord& record) {
    mSettings.Read(record, ReadVersions(record), false);
    // Publishing after the read keeps the declared settings in step with the members.
    PublishValues();
    return true;
}

void GOVRemoveEmptyPages::PublishDefaults() {
    mSettings.Declare(*this);
}

void GOVRemoveEmptyPages::PublishValues() {
    mSettings.Publish(*this);
}

void GOVRemoveEmptyPages::LoadSettings() {
    mSettings.Load(*this);
}

void GOVRemoveEmptyPages::ConfigurationCreated() {
    // The message follows the white-and-invisible option alone: 4313800 when it is on, 4301022
    // when it is off. The page box has no influence.
    CreateRecordConfigurations(mSettings.mIgnoreWhite ? rep::kVisuallyRemovedMessage
                                                      : rep::kRemovedMessage);
}

void CreateRemoveEmptyPages(GOVisitorRegistration&) {
    Register(new GOVRemoveEmptyPages(false, GOPage::kMediaBox, false));
}
