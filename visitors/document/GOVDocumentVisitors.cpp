#include "visitors/document/GOVDocumentVisitors.h"

#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/library/GOVFamilyCreators.h"

namespace {

const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kControl, 6, CreateSetReportContext},
    {GOVRegistrationList::kControl, 7, CreateResetReportContext},
    {GOVRegistrationList::kCheck, 26, CreateCheckNumPages},
};

} // namespace

void GOVInstallDocumentVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

void GOVRemoveDocumentVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
