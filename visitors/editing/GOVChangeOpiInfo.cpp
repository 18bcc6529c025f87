/*
 * Applies one OPI record to the OPI dictionaries of images and forms. ChangeImage and ChangeForm
 * differ only in where they fetch the dictionary; Apply checks it, writes the file names, marks
 * the content changed and counts the instance.
 */
#include "visitors/editing/GOVChangeOpiInfo.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changeopiinfo {

const int32_t kNameMessage = 471674;
const int32_t kRecordMessage = 4313786;
const uint32_t kWorkflowFlags = 3825201152u;

} // namespace changeopiinfo

GOVChangeOpiInfo::GOVChangeOpiInfo() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(changeopiinfo::kWorkflowFlags);
}

GOVChangeOpiInfo::~GOVChangeOpiInfo() = default;

GOVisitorBase* GOVChangeOpiInfo::Clone() const {
    return new GOVChangeOpiInfo(*this);
}

void GOVChangeOpiInfo::GetName(GString& out) const {
    LookupLocalizedString(changeopiinfo::kNameMessage, out);
}

void GOVChangeOpiInfo::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeOpiInfo::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeOpiInfo::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeOpiInfo::ConfigurationCreated() {
    SetMessage(changeopiinfo::kRecordMessage);
}

int32_t GOVChangeOpiInfo::ChangeImage(GOImage* image) {
    return Apply(image->GetOPI());
}

int32_t GOVChangeOpiInfo::ChangeForm(GOForm* form) {
    return Apply(form->GetOPI());
}

int32_t GOVChangeOpiInfo::Apply(const GAObject& opi) {
    // An image or form without OPI information, or with an entry that is not a dictionary, is not
    // counted.
    if (!opi.IsValid() || opi.GetType() != GAObjectImp::kDict)
        return 0;
    mInfo.WriteFileNames(GADict(opi));
    // The content on top of the context stack is marked as changed, if there is one. The instance
    // is counted and 3 returned in either case, even when the record had no file name to write.
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    AddOwnInstance();
    return 3;
}

void CreateChangeOpiInfo(GOVisitorRegistration&) {
    Register(new GOVChangeOpiInfo());
}
