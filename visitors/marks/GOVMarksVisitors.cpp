/*
 * Lists the creator functions of the marks visitors with their registration list and place, and
 * passes that one table to the library for both installing and removing. Adding a visitor here
 * means including its header and adding a row; the count follows from the table's size.
 */
#include "visitors/marks/GOVMarksVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/marks/GOVAddBackground.h"
#include "visitors/marks/GOVAddBarcode.h"
#include "visitors/marks/GOVAddColorBar.h"
#include "visitors/marks/GOVAddOverlayPDF.h"
#include "visitors/marks/GOVAddRegistrationMarks.h"
#include "visitors/marks/GOVAddSeparationNames.h"
#include "visitors/marks/GOVChangeCopyToNamedClipboard.h"
#include "visitors/marks/GOVChangeSetBoxFromMarks.h"
#include "visitors/marks/GOVCheckCropMarks.h"
#include "visitors/marks/GOVCheckTolvaBarcodeType.h"
#include "visitors/marks/GOVCheckTolvaBarcodeValue.h"
#include "visitors/marks/GOVPasteFromNamedClipboard.h"
#include "visitors/marks/GOVSelectColorBars.h"
#include "visitors/marks/GOVSelectCropMarks.h"
#include "visitors/marks/GOVSelectRegistrationMarks.h"
#include "visitors/marks/GOVSelectTolvaBarcode.h"
#include "visitors/marks/GOVSelectTolvaBarcodeType.h"

#include <cstdint>
#include <vector>

namespace {

// The places are the creator column of the visitor id table.
const std::vector<GOVFamilyCreator>& Creators() {
    // A place is unique only within its list: 133 occurs under both kChange and kCheck. The rows
    // needn't be in order of place, as 113 after 170 shows. Being a local static, the table is
    // built on the first call and then stays at one address, so the pointer handed to the library
    // remains valid after the call.
    static const std::vector<GOVFamilyCreator> creators = {
        {GOVRegistrationList::kChange, 133, CreateChangeSetBoxFromMarks},
        {GOVRegistrationList::kCheck, 133, CreateCheckCropMarks},
        {GOVRegistrationList::kSelect, 78, CreateSelectCropMarks},
        {GOVRegistrationList::kSelect, 88, CreateSelectColorBars},
        {GOVRegistrationList::kSelect, 89, CreateSelectRegistrationMarks},
        {GOVRegistrationList::kChange, 146, CreateAddRegistrationMarks},
        {GOVRegistrationList::kChange, 168, CreateAddColorBar},
        {GOVRegistrationList::kChange, 170, CreateAddSeparationNames},
        {GOVRegistrationList::kChange, 113, CreateAddBackground},
        {GOVRegistrationList::kChange, 177, CreateChangeCopyToNamedClipboard},
        {GOVRegistrationList::kChange, 178, CreatePasteFromNamedClipboard},
        {GOVRegistrationList::kChange, 195, CreateAddBarcode},
        {GOVRegistrationList::kChange, 205, CreateAddOverlayPDF},
        {GOVRegistrationList::kCheck, 159, CreateCheckTolvaBarcodeValue},
        {GOVRegistrationList::kCheck, 161, CreateCheckTolvaBarcodeType},
        {GOVRegistrationList::kSelect, 115, CreateSelectTolvaBarcode},
        {GOVRegistrationList::kSelect, 117, CreateSelectTolvaBarcodeType},
    };
    return creators;
}

} // namespace

void GOVInstallMarksVisitors() {
    GOVInstallFamilyCreators(Creators().data(), int32_t(Creators().size()));
}

// Passes the same rows as the installation, so the two can't drift apart when the table changes.
void GOVRemoveMarksVisitors() {
    GOVRemoveFamilyCreators(Creators().data(), int32_t(Creators().size()));
}
