/*
 * Flattens form widgets by chaining other visitors and does no drawing itself. ExpandInto narrows
 * the selection to widgets, lets a clone of this visitor report each of them, and then hands the
 * same selection to the annotation flattening and the form-field removal. ChangeAnnotation is just
 * the reporting step.
 */
#include "visitors/structure/GOVChangeFlattenFormFields.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVChangeFlattenAnnotations.h"
#include "visitors/structure/GOVRemoveFormFields.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {
namespace flattenformfields {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x1f000;
const int32_t kModificationFlags = 8;
const int32_t kNameMessage = 492480;
const int32_t kRecordMessage = 4309790;
const int32_t kWidgetKind = 0x40000;
const int32_t kChanged = 3;

} // namespace flattenformfields
} // namespace

GOVChangeFlattenFormFields::GOVChangeFlattenFormFields() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(flattenformfields::kWorkflowFlags);
    // The widget is gone when the report is read: its findings are known by its rectangle.
    SetCustomObjectID(true);
}

// A plain member copy will do, as this class adds no record pointers of its own.
GOVChangeFlattenFormFields::GOVChangeFlattenFormFields(const GOVChangeFlattenFormFields& other) =
    default;

GOVChangeFlattenFormFields::~GOVChangeFlattenFormFields() = default;

GOVisitorBase* GOVChangeFlattenFormFields::Clone() const {
    return new GOVChangeFlattenFormFields(*this);
}

int32_t GOVChangeFlattenFormFields::GetVersion() const {
    return flattenformfields::kVersion;
}

void GOVChangeFlattenFormFields::GetName(GString& out) const {
    LookupLocalizedString(flattenformfields::kNameMessage, out);
}

int32_t GOVChangeFlattenFormFields::ModificationFlags() const {
    return flattenformfields::kModificationFlags;
}

void GOVChangeFlattenFormFields::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeFlattenFormFields::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeFlattenFormFields::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // The duplicate keeps the incoming selection underneath. The widget selection goes on top, AND
    // merges the two upper ones into the selected widgets, and the last step drops that result,
    // which uncovers the incoming selection again.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    GOVSelectAnnotation(flattenformfields::kWidgetKind).ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    // Reporting comes before the flattening, while the widgets and their rectangles still exist.
    runList.Append(Clone());
    // The print and hidden rules of the annotation flattening hold here too: a selected widget
    // that does not print is removed without being drawn. The fields go afterwards, because the
    // drawing needs the widgets' appearances.
    GOVChangeFlattenAnnotations().ExpandInto(runList);
    GOVRemoveFormFields().ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVChangeFlattenFormFields::ConfigurationCreated() {
    SetMessage(flattenformfields::kRecordMessage);
}

int32_t GOVChangeFlattenFormFields::ChangeAnnotation(GOAnnotation*) {
    // The pointer is not used, so a null annotation would be counted like any other.
    AddOwnInstance();
    return flattenformfields::kChanged;
}

void CreateChangeFlattenFormFields(GOVisitorRegistration&) {
    Register(new GOVChangeFlattenFormFields);
}
