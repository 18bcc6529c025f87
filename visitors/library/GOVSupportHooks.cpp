/*
 * Fills and empties nine static slots through each support class's SetInstance. Installing hands
 * over a new object and keeps no pointer to it, so the slot becomes the owner. Both functions must
 * name the same nine classes, or a hook would stay behind after removal.
 */
#include "visitors/library/GOVSupportHooks.h"

#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVComputerVisionFindAreasOfInterestSupport.h"
#include "visitors/library/GOVComputerVisionFindImageSupport.h"
#include "visitors/library/GOVComputerVisionSupport.h"
#include "visitors/library/GOVComputerVisionTraceImageSupport.h"

// No slot is checked for an earlier object, so a host that wants its own object in place has to
// set it after this call.
void GOVInstallSupportHooks() {
    GOVBarcodeSupport::SetInstance(new GOVBarcodeSupport);
    GOVComputerVisionSupport::SetInstance(new GOVComputerVisionSupport);
    GOVComputerVisionAddBleedAroundContourSupport::SetInstance(
        new GOVComputerVisionAddBleedAroundContourSupport);
    GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(
        new GOVComputerVisionCheckBleedAroundContourSupport);
    GOVComputerVisionCheckBleedSupport::SetInstance(new GOVComputerVisionCheckBleedSupport);
    GOVComputerVisionContourSupport::SetInstance(new GOVComputerVisionContourSupport);
    GOVComputerVisionFindAreasOfInterestSupport::SetInstance(
        new GOVComputerVisionFindAreasOfInterestSupport);
    GOVComputerVisionFindImageSupport::SetInstance(new GOVComputerVisionFindImageSupport);
    GOVComputerVisionTraceImageSupport::SetInstance(new GOVComputerVisionTraceImageSupport);
}

// Passing null is the one way these objects are given up, as no other pointer to them is held
// here. The barcode slot is filled first and emptied last.
void GOVRemoveSupportHooks() {
    GOVComputerVisionTraceImageSupport::SetInstance(nullptr);
    GOVComputerVisionFindImageSupport::SetInstance(nullptr);
    GOVComputerVisionFindAreasOfInterestSupport::SetInstance(nullptr);
    GOVComputerVisionContourSupport::SetInstance(nullptr);
    GOVComputerVisionCheckBleedSupport::SetInstance(nullptr);
    GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(nullptr);
    GOVComputerVisionAddBleedAroundContourSupport::SetInstance(nullptr);
    GOVComputerVisionSupport::SetInstance(nullptr);
    GOVBarcodeSupport::SetInstance(nullptr);
}
