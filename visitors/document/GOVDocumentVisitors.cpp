/*
 * Connects the document visitors to the rest of the program through one constant table of creator
 * functions. GOVInstallDocumentVisitors passes that table to the family installer and then gives
 * the graphics contents a way to make a bounding box visitor. GOVRemoveDocumentVisitors takes both
 * back, using the same table and a null maker. The functions keep no state of their own here: what
 * they change is held by the family registration and by GOGraphicsContentsMakers, so an install is
 * meant to be paired with a remove.
 */
#include "visitors/document/GOVDocumentVisitors.h"

#include "visitors/document/GOVAddPageBoxMarks.h"
#include "visitors/document/GOVAddPages.h"
#include "visitors/document/GOVChangeDocumentDates.h"
#include "visitors/document/GOVChangeDocumentEncoding.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVChangeFlipSelection.h"
#include "visitors/document/GOVChangeImposeDocument.h"
#include "visitors/document/GOVChangeMove.h"
#include "visitors/document/GOVChangeMovePageBox.h"
#include "visitors/document/GOVChangeApplyPageRotation.h"
#include "visitors/document/GOVChangeCloseToPageEdge.h"
#include "visitors/document/GOVChangeFitPageToRowsCols.h"
#include "visitors/document/GOVChangeNormalizeBox.h"
#include "visitors/document/GOVChangePDFInfoDate.h"
#include "visitors/document/GOVChangePageBoxDefaults.h"
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVChangePageLabels.h"
#include "visitors/document/GOVChangePageOrientation.h"
#include "visitors/document/GOVChangePageRotation.h"
#include "visitors/document/GOVChangeRemoveLZWCompression.h"
#include "visitors/document/GOVChangeRemovePageBox.h"
#include "visitors/document/GOVChangeRemovePageLabels.h"
#include "visitors/document/GOVChangeRemoveVWInfo.h"
#include "visitors/document/GOVChangeReorderPages.h"
#include "visitors/document/GOVChangeRotateSelection.h"
#include "visitors/document/GOVChangeRoundingRules.h"
#include "visitors/document/GOVCheckCloseToPageEdge.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocDataFormat.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentDates.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/document/GOVCheckLogSelection.h"
#include "visitors/document/GOVCheckModernCompression.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVCheckNumberOfNodesOnPage.h"
#include "visitors/document/GOVCheckObjectOutsideBox.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVCheckPageBox.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"
#include "visitors/document/GOVCheckPageFormat.h"
#include "visitors/document/GOVCheckSafeTypeZone.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/document/GOVCheckPageRotation.h"
#include "visitors/document/GOVCheckPagesSameSize.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVInformColors.h"
#include "visitors/document/GOVInformFilterFormatCompr.h"
#include "visitors/document/GOVInformFonts.h"
#include "visitors/document/GOVInformImages.h"
#include "visitors/document/GOVInformInks.h"
#include "visitors/document/GOVInformLayers.h"
#include "visitors/document/GOVInformOPI.h"
#include "visitors/document/GOVInformOutputIntent.h"
#include "visitors/document/GOVInformPageBoxes.h"
#include "visitors/document/GOVInformPageColorType.h"
#include "visitors/document/GOVInformPages.h"
#include "visitors/document/GOVNegativeDashPatternPhase.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"
#include "visitors/document/GOVRemoveEmptyPages.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/document/GOVSelectByPageBox.h"
#include "visitors/document/GOVSelectByPageBoxLayout.h"
#include "visitors/document/GOVSelectByPageFormat.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectByPathLength.h"
#include "visitors/document/GOVSelectClippedObjects.h"
#include "visitors/document/GOVSelectCloseToPageEdge.h"
#include "visitors/document/GOVSelectClosedPaths.h"
#include "visitors/document/GOVSelectColorants.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectEmptyPageObj.h"
#include "visitors/document/GOVSelectDiffPageBoxes.h"
#include "visitors/document/GOVSelectFlipped.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSelectMediaBoxOrigin.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/document/GOVSelectOutsideMask.h"
#include "visitors/document/GOVSelectOverlapping.h"
#include "visitors/document/GOVSelectPageByNumberOfElements.h"
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/document/GOVSelectPageRotation.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/document/GOVSelectRestore.h"
#include "visitors/document/GOVSelectRotated.h"
#include "visitors/document/GOVSelectSave.h"
#include "visitors/document/GOVSelectSize.h"
#include "visitors/document/GOVSelectSkewed.h"
#include "visitors/document/GOVSelectSubPathsFromPath.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/services/GOGraphicsContentsMakers.h"

#include <memory>

namespace {

// Each row names a registration list, a number within that list and the function that registers
// the prototype. The number counts per list, so 15 stands in the change, check and select lists
// for three different visitors. It is not the visitor's id: the same-size check has number 28 but
// id 1164, and the stream compression has number 15 but id 2100. Within a list the numbers rise,
// don't repeat and may leave gaps, as from 16 to 21 among the changes. A new row should take a
// number its list does not yet use here.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kControl, 4, CreateChangePageBoxDefaults},
    {GOVRegistrationList::kControl, 5, CreateChangeRoundingRules},
    {GOVRegistrationList::kControl, 6, CreateSetReportContext},
    {GOVRegistrationList::kControl, 7, CreateResetReportContext},
    {GOVRegistrationList::kChange, 12, CreateChangeDocumentInfo},
    {GOVRegistrationList::kChange, 13, CreateChangePDFInfoDate},
    {GOVRegistrationList::kChange, 15, CreateCompressStreams},
    {GOVRegistrationList::kChange, 16, CreateChangeRemoveVWInfo},
    {GOVRegistrationList::kChange, 21, CreateChangePageBox},
    {GOVRegistrationList::kChange, 43, CreateChangeRemoveLZWCompression},
    {GOVRegistrationList::kChange, 59, CreateChangeDocumentDates},
    {GOVRegistrationList::kChange, 60, CreateAddPages},
    {GOVRegistrationList::kChange, 61, CreateRemoveComprObjStreams},
    {GOVRegistrationList::kChange, 64, CreateChangeDocumentEncoding},
    {GOVRegistrationList::kChange, 71, CreateChangePageOrientation},
    {GOVRegistrationList::kChange, 72, CreateChangeApplyPageRotation},
    {GOVRegistrationList::kChange, 73, CreateChangePageRotation},
    {GOVRegistrationList::kChange, 74, CreateChangeFitPageToRowsCols},
    {GOVRegistrationList::kChange, 75, CreateChangePageBoxLayout},
    {GOVRegistrationList::kChange, 86, CreateRemoveEmptyPages},
    {GOVRegistrationList::kChange, 111, CreateChangeMove},
    {GOVRegistrationList::kChange, 112, CreateChangeRotateSelection},
    {GOVRegistrationList::kChange, 130, CreateChangeCloseToPageEdge},
    {GOVRegistrationList::kChange, 139, CreateChangeNormalizeBox},
    {GOVRegistrationList::kChange, 145, CreateAddPageBoxMarks},
    {GOVRegistrationList::kChange, 148, CreateChangeMovePageBox},
    {GOVRegistrationList::kChange, 175, CreateChangeRemovePageBox},
    {GOVRegistrationList::kChange, 176, CreateChangeNegativeDashPatternPhase},
    {GOVRegistrationList::kChange, 186, CreateChangeReorderPages},
    {GOVRegistrationList::kChange, 199, CreateChangeRemovePageLabels},
    {GOVRegistrationList::kChange, 200, CreateChangePageLabels},
    {GOVRegistrationList::kChange, 204, CreateChangeFlipSelection},
    {GOVRegistrationList::kChange, 212, CreateChangeImposeDocument},
    {GOVRegistrationList::kCheck, 2, CreateCheckComprObjStreams},
    {GOVRegistrationList::kCheck, 7, CreateCheckPS},
    {GOVRegistrationList::kCheck, 15, CreateCheckModernCompression},
    {GOVRegistrationList::kCheck, 16, CreateCheckDocDataFormat},
    {GOVRegistrationList::kCheck, 18, CreateCheckDocumentFlags},
    {GOVRegistrationList::kCheck, 19, CreateCheckDocPermissions},
    {GOVRegistrationList::kCheck, 21, CreateCheckInfoString},
    {GOVRegistrationList::kCheck, 24, CreateCheckEmptyPages},
    {GOVRegistrationList::kCheck, 26, CreateCheckNumPages},
    {GOVRegistrationList::kCheck, 27, CreateCheckPageBox},
    {GOVRegistrationList::kCheck, 28, CreateCheckPagesSameSize},
    {GOVRegistrationList::kCheck, 43, CreateCheckLogSelection},
    {GOVRegistrationList::kCheck, 45, CreateCheckObjectOutsideBox},
    {GOVRegistrationList::kCheck, 46, CreateCheckDocumentDates},
    {GOVRegistrationList::kCheck, 48, CreateCheckSafeTypeZone},
    {GOVRegistrationList::kCheck, 51, CreateCheckPageFormat},
    {GOVRegistrationList::kCheck, 67, CreateCheckPageOrientation},
    {GOVRegistrationList::kCheck, 72, CreateCheckPageBoxLayout},
    {GOVRegistrationList::kCheck, 103, CreateCheckPageRotation},
    {GOVRegistrationList::kCheck, 105, CreateCheckCloseToPageEdge},
    {GOVRegistrationList::kCheck, 157, CreateCheckNegativeDashPatternPhase},
    {GOVRegistrationList::kCheck, 158, CreateCheckNumberOfNodesOnPage},
    {GOVRegistrationList::kInform, 0, CreateInformFilterFormatCompr},
    {GOVRegistrationList::kInform, 1, CreateInformFonts},
    {GOVRegistrationList::kInform, 2, CreateInformImages},
    {GOVRegistrationList::kInform, 3, CreateInformColors},
    {GOVRegistrationList::kInform, 4, CreateInformInks},
    {GOVRegistrationList::kInform, 5, CreateInformOPI},
    {GOVRegistrationList::kInform, 6, CreateInformPages},
    {GOVRegistrationList::kInform, 7, CreateInformPageBoxes},
    {GOVRegistrationList::kInform, 8, CreateInformPageColorType},
    {GOVRegistrationList::kInform, 9, CreateInformOutputIntent},
    {GOVRegistrationList::kInform, 10, CreateInformLayers},
    {GOVRegistrationList::kSelect, 13, CreateSelectByPageBoxLayout},
    {GOVRegistrationList::kSelect, 14, CreateSelectByPageFormat},
    {GOVRegistrationList::kSelect, 15, CreateSelectByPageOrientation},
    {GOVRegistrationList::kSelect, 17, CreateSelectByPathLength},
    {GOVRegistrationList::kSelect, 18, CreateSelectByPageBox},
    {GOVRegistrationList::kSelect, 23, CreateSelectInRegion},
    {GOVRegistrationList::kSelect, 26, CreateSelectPages},
    {GOVRegistrationList::kSelect, 27, CreateSelectObjIfPageSel},
    {GOVRegistrationList::kSelect, 28, CreateSelectPageIfObjSel},
    {GOVRegistrationList::kSelect, 30, CreateSelectSize},
    {GOVRegistrationList::kSelect, 32, CreateSelectByDocInfo},
    {GOVRegistrationList::kSelect, 42, CreateSelectEmptyPageObj},
    {GOVRegistrationList::kSelect, 48, CreateSelectByDocDataFormat},
    {GOVRegistrationList::kSelect, 49, CreateSelectRotated},
    {GOVRegistrationList::kSelect, 50, CreateSelectFlipped},
    {GOVRegistrationList::kSelect, 55, CreateSelectDiffPageBoxes},
    {GOVRegistrationList::kSelect, 59, CreateSelectSkewed},
    {GOVRegistrationList::kSelect, 61, CreateSelectOutsideMask},
    {GOVRegistrationList::kSelect, 65, CreateSelectOverlapping},
    {GOVRegistrationList::kSelect, 68, CreateSelectOptionalContent},
    {GOVRegistrationList::kSelect, 74, CreateSelectPageRotation},
    {GOVRegistrationList::kSelect, 75, CreateSelectCloseToPageEdge},
    {GOVRegistrationList::kSelect, 79, CreateSelectMediaBoxOrigin},
    {GOVRegistrationList::kSelect, 92, CreateSelectPageByNumberOfElements},
    {GOVRegistrationList::kSelect, 96, CreateSelectContentsFromForm},
    {GOVRegistrationList::kSelect, 98, CreateSelectClippedObjects},
    {GOVRegistrationList::kSelect, 107, CreateSelectFormFromContents},
    {GOVRegistrationList::kSelect, 108, CreateSelectNegativeDashPatternPhase},
    {GOVRegistrationList::kSelect, 111, CreateSelectSave},
    {GOVRegistrationList::kSelect, 112, CreateSelectRestore},
    {GOVRegistrationList::kSelect, 113, CreateSelectPageByNumberOfNodes},
    {GOVRegistrationList::kSelect, 121, CreateSelectSubPathsFromPath},
    {GOVRegistrationList::kSelect, 122, CreateSelectClosedPaths},
    {GOVRegistrationList::kSelect, 128, CreateSelectColorants},
};

} // namespace

// Hands over creator functions and not finished visitors. A prototype comes into being when its
// creator runs: CreateCompressStreams, for example, makes one object with its four options off and
// passes it to Register, and CreateCheckPagesSameSize makes one for the media box. Default values
// are therefore changed in the creator of the visitor concerned, while this function and the table
// decide under which list and number that creator is offered.
void GOVInstallDocumentVisitors() {
    // The row count is worked out from the array, so a row added to or taken from the table needs
    // no change here: 10 rows of 16 bytes would give 160 / 16 = 10. This holds because kCreators
    // is visible as an array; through a pointer the division would give a wrong count. Families
    // may be installed one after another, and a prototype can need a visitor from another family.
    // The safe type zone check, which looks up its select by id, allows for this by looking again
    // when it is expanded.
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
    // The graphics contents measure every object they hold, selected or not, cut only by its
    // own clip and the forms around it.
    GOGraphicsContentsMakers::SetClippedBoundingBoxMaker([](GRectBase<double>& out) {
        // Each call makes a new visitor and gives its ownership to the caller, so two measurements
        // don't share a visitor. The result goes through the address of out, which means that the
        // caller's rectangle has to stay alive as long as the visitor may write to it. The lambda
        // captures nothing and so has no lifetime of its own to look after: it depends on its
        // argument alone.
        return std::unique_ptr<GOVisitorBase>(new GOVGetClippedBoundingBox(false, false, &out));
    });
}

// Takes back the two things the install function set up, in the same order. The table is constant
// and is not used up by removal, so a later install starts from the same rows. A step added to the
// install function that sets shared state needs its counterpart here, or that state would outlast
// the visitors it belongs to.
void GOVRemoveDocumentVisitors() {
    // Uses the table and count of the install call, so the rows offered for removal are exactly
    // those that were installed. A second, hand-kept list could drift from the first as rows come
    // and go.
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
    // Clears the maker and does not bring back an earlier one, since the install function saves
    // none. From here on the graphics contents have no maker from this family, and the next
    // install sets it again.
    GOGraphicsContentsMakers::SetClippedBoundingBoxMaker(nullptr);
}
