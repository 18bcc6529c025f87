/*
 * Answers the selection question once per page and repeats that answer for whatever object is
 * asked about next. SelectPage stores its result in mPageFlag and SelectObject only reads it, so a
 * page has to be asked before its objects. There are no settings: nothing is written, and reading
 * accepts any record.
 */
#include "visitors/structure/GOVSelectPieceInfo.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <vector>

namespace {
namespace selectpieceinfo {

const int32_t kNameMessage = 410586;
const uint32_t kWorkflowFlags = 0x200000;

} // namespace selectpieceinfo
} // namespace

GOVSelectPieceInfo::GOVSelectPieceInfo() : mPageFlag(false) {
    SetID(kVisitorID);
    SetFlags(selectpieceinfo::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectPieceInfo::GOVSelectPieceInfo(const GOVSelectPieceInfo& other) = default;

GOVSelectPieceInfo::~GOVSelectPieceInfo() = default;

GOVisitorBase* GOVSelectPieceInfo::Clone() const {
    return new GOVSelectPieceInfo(*this);
}

int32_t GOVSelectPieceInfo::GetVersion() const {
    return 1;
}

void GOVSelectPieceInfo::GetName(GString& out) const {
    LookupLocalizedString(selectpieceinfo::kNameMessage, out);
}

void GOVSelectPieceInfo::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectPieceInfo::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectPieceInfo::SelectPage(GOPage* page) {
    // Cleared before the keys are fetched, so that if the fetch throws, the objects do not inherit
    // the previous page's answer.
    mPageFlag = false;
    std::vector<GName> keys;
    page->GetPieceInfoKeys(keys);
    mPageFlag = !keys.empty();
    return mPageFlag;
}

bool GOVSelectPieceInfo::SelectObject(GOObject*) {
    return mPageFlag;
}

void CreateSelectPieceInfo(GOVisitorRegistration&) {
    Register(new GOVSelectPieceInfo);
}
