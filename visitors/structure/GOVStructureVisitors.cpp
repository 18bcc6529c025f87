/*
 * Ties the visitors of this family to their places in the change, check and select lists. Each row
 * of kCreators names a list, a place in it and the function that registers one visitor; the row
 * for select place 29, for example, leads to CreateSelectPieceInfo. The two functions at the end
 * pass this one table to the shared install and remove helpers, so a row added to it takes part in
 * both. A visitor without a row, such as GOVSelectStackToUser, is not installed from here.
 */
#include "visitors/structure/GOVStructureVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/structure/GOVChangeAnnotFlags.h"
#include "visitors/structure/GOVChangeAnnotPrintSetting.h"
#include "visitors/structure/GOVChangeBinding.h"
#include "visitors/structure/GOVChangeFlattenAnnotations.h"
#include "visitors/structure/GOVChangeFlattenFormFields.h"
#include "visitors/structure/GOVChangeInitialView.h"
#include "visitors/structure/GOVChangeLayerProcessingStep.h"
#include "visitors/structure/GOVChangeLayerRemoveProcessingStep.h"
#include "visitors/structure/GOVChangeNormalizePageRotateKey.h"
#include "visitors/structure/GOVChangeOCVisibility.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveFromOC.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVChangeRemoveMetaInfo.h"
#include "visitors/structure/GOVChangeRemoveNameFromForm.h"
#include "visitors/structure/GOVChangeRemoveUnusedDests.h"
#include "visitors/structure/GOVChangeRenameLayer.h"
#include "visitors/structure/GOVChangeOC.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVCheckAnnotInArea.h"
#include "visitors/structure/GOVCheckAnnotPrintSetting.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckBinding.h"
#include "visitors/structure/GOVCheckEmptyLayers.h"
#include "visitors/structure/GOVCheckExternalLink.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVCheckMetaData.h"
#include "visitors/structure/GOVCheckOCVisibility.h"
#include "visitors/structure/GOVCheckPdfxidXMPNamespace.h"
#include "visitors/structure/GOVCheckProcessingSteps.h"
#include "visitors/structure/GOVCheckURL.h"
#include "visitors/structure/GOVCheckUnusedDests.h"
#include "visitors/structure/GOVRemoveAttachments.h"
#include "visitors/structure/GOVRemoveEmptyLayers.h"
#include "visitors/structure/GOVRemoveFormFields.h"
#include "visitors/structure/GOVRemoveMarkedContent.h"
#include "visitors/structure/GOVSelectAnnotAppearanceContentsFromAnnot.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"
#include "visitors/structure/GOVSelectAnnotationByPrint.h"
#include "visitors/structure/GOVSelectByBinding.h"
#include "visitors/structure/GOVSelectContentsByLayerName.h"
#include "visitors/structure/GOVSelectContentsFromLayer.h"
#include "visitors/structure/GOVSelectExtLinkAnnot.h"
#include "visitors/structure/GOVSelectHeaderGarbage.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"
#include "visitors/structure/GOVSelectInvalidMetadataType.h"
#include "visitors/structure/GOVSelectLayersByName.h"
#include "visitors/structure/GOVSelectLayersByProcessingStep.h"
#include "visitors/structure/GOVSelectLayersByUsage.h"
#include "visitors/structure/GOVSelectNonRenderingObjects.h"
#include "visitors/structure/GOVSelectPagesWithPageLabel.h"
#include "visitors/structure/GOVSelectPieceInfo.h"
#include "visitors/structure/GOVSelectPostScript3Objects.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kChange, 11, CreateChangeBinding},
    {GOVRegistrationList::kChange, 58, CreateChangeRemoveMetaInfo},
    {GOVRegistrationList::kChange, 67, CreateRemoveMarkedContent},
    {GOVRegistrationList::kChange, 68, CreateChangeRenameLayer},
    {GOVRegistrationList::kChange, 70, CreateRemoveFormFields},
    {GOVRegistrationList::kChange, 77, CreateChangeAnnotPrintSetting},
    {GOVRegistrationList::kChange, 78, CreateChangeAnnotFlags},
    {GOVRegistrationList::kChange, 81, CreateChangeRemoveUnusedDests},
    {GOVRegistrationList::kChange, 90, CreateChangeRemoveJavascript},
    {GOVRegistrationList::kChange, 98, CreateChangeRemoveActions},
    {GOVRegistrationList::kChange, 127, CreateChangeOC},
    {GOVRegistrationList::kChange, 129, CreateChangeOCVisibility},
    {GOVRegistrationList::kChange, 137, CreateChangeRemoveFromOC},
    {GOVRegistrationList::kChange, 143, CreateChangeNormalizePageRotateKey},
    {GOVRegistrationList::kChange, 160, CreateRemoveEmptyLayers},
    {GOVRegistrationList::kChange, 166, CreateChangeFlattenFormFields},
    {GOVRegistrationList::kChange, 171, CreateChangeInitialView},
    {GOVRegistrationList::kChange, 173, CreateChangeFlattenAnnotations},
    {GOVRegistrationList::kChange, 180, CreateRemoveAttachments},
    {GOVRegistrationList::kChange, 182, CreateChangeLayerProcessingStep},
    {GOVRegistrationList::kChange, 184, CreateChangeLayerRemoveProcessingStep},
    {GOVRegistrationList::kChange, 218, CreateChangeRemoveNameFromForm},
    {GOVRegistrationList::kCheck, 42, CreateCheckAnnotationType},
    {GOVRegistrationList::kCheck, 47, CreateCheckBinding},
    {GOVRegistrationList::kCheck, 60, CreateCheckMetaData},
    {GOVRegistrationList::kCheck, 74, CreateCheckAnnotPrintSetting},
    {GOVRegistrationList::kCheck, 75, CreateCheckExternalLink},
    {GOVRegistrationList::kCheck, 77, CreateCheckUnusedDests},
    {GOVRegistrationList::kCheck, 81, CreateCheckJavascript},
    {GOVRegistrationList::kCheck, 84, CreateCheckActions},
    {GOVRegistrationList::kCheck, 95, CreateCheckAnnotInArea},
    {GOVRegistrationList::kCheck, 100, CreateCheckOCVisibility},
    {GOVRegistrationList::kCheck, 113, CreateCheckPdfxidXMPNamespace},
    {GOVRegistrationList::kCheck, 152, CreateCheckURL},
    {GOVRegistrationList::kCheck, 156, CreateCheckEmptyLayers},
    {GOVRegistrationList::kCheck, 162, CreateCheckProcessingSteps},
    {GOVRegistrationList::kSelect, 9, CreateSelectNonRenderingObjects},
    {GOVRegistrationList::kSelect, 12, CreateSelectAnnotation},
    {GOVRegistrationList::kSelect, 21, CreateSelectExtLinkAnnot},
    {GOVRegistrationList::kSelect, 29, CreateSelectPieceInfo},
    {GOVRegistrationList::kSelect, 34, CreateSelectByBinding},
    {GOVRegistrationList::kSelect, 40, CreateSelectAnnotationByPrint},
    {GOVRegistrationList::kSelect, 53, CreateSelectPostScript3Objects},
    {GOVRegistrationList::kSelect, 69, CreateSelectContentsByLayerName},
    {GOVRegistrationList::kSelect, 85, CreateSelectHeaderGarbage},
    {GOVRegistrationList::kSelect, 87, CreateSelectAnnotationByFlags},
    {GOVRegistrationList::kSelect, 93, CreateSelectInvalidMetadataType},
    {GOVRegistrationList::kSelect, 95, CreateSelectAnnotAppearanceContentsFromAnnot},
    {GOVRegistrationList::kSelect, 103, CreateSelectLayersByName},
    {GOVRegistrationList::kSelect, 104, CreateSelectLayersByProcessingStep},
    {GOVRegistrationList::kSelect, 105, CreateSelectLayersByUsage},
    {GOVRegistrationList::kSelect, 106, CreateSelectContentsFromLayer},
    {GOVRegistrationList::kSelect, 124, CreateSelectPagesWithPageLabel},
    {GOVRegistrationList::kSelect, 129, CreateSelectInlineImageSyntax},
};

} // namespace

// Hands over the whole table in one call. A place is unique only within its list: 77 stands for
// CreateChangeAnnotPrintSetting in the change list and for CreateCheckUnusedDests in the check
// list, so list and place must be kept together when a row is edited. In each list the rows run in
// ascending order of place with gaps between them, which makes a doubled place easy to spot. The
// rows hold function addresses, so nothing in this function creates a visitor itself.
void GOVInstallStructureVisitors() {
    // The count comes from the array's size, total bytes divided by the bytes of one row, so it
    // follows the table when rows are added or dropped; the 54 rows give 54. This works only while
    // kCreators is a true array in this scope. Through a pointer the same expression would compile
    // and give a wrong count. The table has static storage, so its address stays valid for the
    // whole run of the program.
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

// Counterpart of GOVInstallStructureVisitors. It passes the same rows with the same count, so the
// set to take out cannot drift from the set that was put in. Neither function records that it has
// run, so keeping the calls paired and in order is up to the caller.
void GOVRemoveStructureVisitors() {
    // The size expression has to match the one used for installing; if the table is ever split,
    // both calls need the same change, or some creators would be installed and not removed.
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
