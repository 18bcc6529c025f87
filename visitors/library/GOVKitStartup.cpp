/*
 * Brings up five engine layers and, on the first start only, the kit's texts, lookup tables and
 * visitor registrations. StartLayer and EndLayers drive the layer table by step number, and
 * kCountedStart hands them to the shared counting code together with FirstStart and LastEnd. That
 * code decides from gGOVKitStartupStartCount when the first and last work runs, so the public
 * start and end only pass the two on.
 */
#include "visitors/library/GOVKitStartup.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/platform/GFoundationStart.h"
#include "fonts/management/GFFontLayer.h"
#include "graphics/colour/GCColorLibrary.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOLibraryStartup.h"
#include "pdf/GAPDFLayer.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVColorLibraryTables.h"
#include "visitors/library/GOVCountedStart.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSplitActionList.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/PDFAExtensionSchemas.h"

namespace {

int32_t gGOVKitStartupStartCount = 0;
GOVKitStartHook gStartHook = nullptr;
GTable<GOVisitorRegistration*> gRegistrations;

// Colorant letters, colour-space kinds and the PDF/X and PDF/A versions, as the kit's choices
// show them.
const GStringTableBuiltInEntry kKitTexts[] = {
    {45319, "M"},
    {45320, "C"},
    {45321, "T"},
    {45322, "B"},
    {45323, "A"},
    {47000, "Gray"},
    {47001, "RGB"},
    {47002, "CMYK"},
    {47003, "Lab"},
    {47004, "Calibrated Gray"},
    {47005, "Calibrated RGB"},
    {47006, "ICC Based Gray"},
    {47007, "ICC Based RGB"},
    {47008, "ICC Based CMYK"},
    {47009, "ICC Based Lab"},
    {47050, "PDF/X-1a:2001"},
    {47051, "PDF/X-3:2002"},
    {47052, "PDF/X-1a:2003"},
    {47053, "PDF/X-3:2003"},
    {47054, "PDF/X-4"},
    {47055, "PDF/X-4p"},
    {47056, "PDF/X-6"},
    {47057, "PDF/X-6p"},
    {47058, "PDF/X-6n"},
    {47100, "PDF/A-1"},
    {47101, "PDF/A-2"},
};

using StartFunction = bool (*)();
using EndFunction = void (*)();

struct Layer {
    StartFunction start;
    EndFunction end;
};

// The order must follow GOVKitStartStep, because step n uses entry n - 1.
const Layer kLayers[kKitStepCount] = {
    {FoundationStart, FoundationEnd},
    {InitializeFontLayer, TerminateFontLayer},
    {GCColorLibraryStartup, GCColorLibraryShutdown},
    {GAInitializePDFLayer, GATerminatePDFLayer},
    {GOLibraryStartup, GOLibraryShutdown},
};

// Ends the first `started` layers, the last started first.
void EndLayers(int32_t started) {
    // With started at 3 this ends entries 2, 1 and 0, so a refusal at step 4 leaves nothing of
    // that call running.
    for (int32_t step = started; step > 0; --step)
        kLayers[step - 1].end();
}

bool StartLayer(int32_t step) {
    // The hook is asked first, so a layer it refuses is not started and needs no end.
    if (gStartHook && !gStartHook(step))
        return false;
    return kLayers[step - 1].start();
}

// Turns a creator without parameters into a function of the type a registration takes; the creator
// is a template argument, so each one gets a function of its own.
template <void (*Creator)()>
void RegisterWith(GOVisitorRegistration&) {
    Creator();
}

void UnregisterNothing(GOVisitorRegistration&) {}

void DeleteRegistrations() {
    // The last made goes first, and each pointer leaves the table before its object is deleted, so
    // the table never holds a dead one.
    while (gRegistrations.GetCount() > 0) {
        const int32_t last = gRegistrations.GetCount() - 1;
        GOVisitorRegistration* registration = gRegistrations[last];
        gRegistrations.RemoveAt(last);
        delete registration;
    }
}

// The lookup tables of the colour visitors, of the PDF/X support and of the PDF/A extension
// schemas, which the kit owns.
void CreateLookupTables() {
    GOPDFXSupport::CreateICCProfileInfoCache();
    GOICC2GCICCSpaceMap::Startup();
    PDFAExtensionSchemas::StartExtensionSchemas();
}

void ReleaseLookupTables() {
    PDFAExtensionSchemas::StopExtensionSchemas();
    GOICC2GCICCSpaceMap::Terminate();
    GOPDFXSupport::DestroyICCProfileInfoCache();
}

void FirstStart() {
    GOVColorLibraryTablesStartup();
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kKitTexts,
                        int32_t(sizeof(kKitTexts) / sizeof(kKitTexts[0])), false);
    CreateLookupTables();
    gRegistrations.Append(
        new GOVisitorRegistration(RegisterWith<CreateSelectOperators>, UnregisterNothing));
    gRegistrations.Append(
        new GOVisitorRegistration(RegisterWith<CreateSelectLastAdded>, UnregisterNothing));
    gRegistrations.Append(
        new GOVisitorRegistration(RegisterWith<CreateSplitActionList>, UnregisterNothing));
}

// Goes through the work of FirstStart in reverse. GOVCountedStartup also calls it when FirstStart
// throws, so it can run with only some of the registrations made.
void LastEnd() {
    DeleteRegistrations();
    ReleaseLookupTables();
    GOVColorLibraryTablesShutdown();
}

const GOVCountedStart kCountedStart = {kKitStepCount, StartLayer, EndLayers, FirstStart, LastEnd};

} // namespace

bool GOVKitStartup() {
    // A second start starts each layer again but skips FirstStart, because the count is already 1.
    return GOVCountedStartup(kCountedStart, gGOVKitStartupStartCount);
}

void GOVKitShutdown() {
    GOVCountedShutdown(kCountedStart, gGOVKitStartupStartCount);
}

int32_t GOVGetKitStartCount() {
    return gGOVKitStartupStartCount;
}

const GTable<GOVisitorRegistration*>& GOVGetKitRegistrations() {
    return gRegistrations;
}

void SetKitStartHook(GOVKitStartHook hook) {
    gStartHook = hook;
}
