/*
 * Starts and ends the layers that variables rest on, counting the calls so that only the first
 * start and the matching last end do any work. A start goes from the foundation through the PDF
 * layer, file manager and XML preset layer to the module's own registries, and an end goes the
 * opposite way. The XML preset layer has a count of its own and can be started separately. Both
 * counts are plain integers without a lock.
 */
#include "variables/GvVariablesModule.h"

#include "core/files/GFileTypeTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSmartPtr.h"
#include "core/platform/GFoundationStart.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmModule.h"
#include "pdf/GAPDFLayer.h"
#include "variables/GvAppliedVariableSet.h"
#include "variables/GvEnvironmentDefault.h"
#include "variables/GvEnvironmentRegistry.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorDataChecker.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorSaveImpossible.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvVariableChecker.h"
#include "variables/GvVariableSetFile.h"

#include <utility>

namespace {

constexpr int32_t kGvVariablesModuleVariableSetFileType = 42;

int32_t gModuleCount = 0;
int32_t gXmlPresetCount = 0;

// The checker registry keeps its checkers until the process ends, so a module started again
// after its end must not file a second generic checker.
void RegisterGenericCheckerOnce() {
    static bool registered = false;
    if (registered)
        return;
    GvVariableChecker::RegisterGeneric(GSmartPtr<GvVariableChecker>(new GvOperatorDataChecker()));
    // Set only after the registration, so that a start that throws there leaves the next one free
    // to try again.
    registered = true;
}

void RegisterFileClient() {
    GAutoPtr<GfmFileBaseFactoryClient> client(new GvVariableSetFactoryClient());
    GfmFactoryClientRegistry::Instance().Register(FindFileType(kGvVariablesModuleVariableSetFileType),
                                                  std::move(client), true);
}

// Dereferences both registries, so StartOwnPart must have created them before this runs.
void RegisterBuiltInPrototypes() {
    RegisterPrototype(*GetEnvironmentRegistry(),
                      GAutoPtr<GvEnvironment>(new GvEnvironmentDefault()));
    GvOperatorRegistry& operators = *GetOperatorRegistry();
    RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorConstant()));
    RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorFail()));
    RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorInRange()));
    RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorVariable()));
    RegisterPrototype(operators, GAutoPtr<GvOperator>(new GvOperatorSaveImpossible()));
}

// The module's own part, undone in reverse by EndOwnPart; registries that were not made yet
// are skipped there.
void StartOwnPart() {
    CreateEnvironmentRegistry();
    CreateOperatorRegistry();
    RegisterOperators();
    CreateAppliedVariableSet();
    RegisterFileClient();
    RegisterBuiltInPrototypes();
    RegisterGenericCheckerOnce();
    RegisterVariableMessages();
}

void EndOwnPart() {
    DeleteAppliedVariableSet();
    DestroyOperatorRegistry();
    DestroyEnvironmentRegistry();
}

} // namespace

bool StartVariablesModule() {
    // A nested start only counts: after two starts the first end lowers the count to 1 and
    // everything stays up.
    if (gModuleCount > 0) {
        ++gModuleCount;
        return true;
    }
    if (!FoundationStart())
        return false;
    // These flags record how far the start got, so that the handler ends only the layers that came
    // up. If StartXmlPresetModule throws, for example, the file manager, the PDF layer and the
    // foundation are ended, but not the XML layer.
    bool pdfStarted = false;
    bool fileManagerStarted = false;
    bool xmlStarted = false;
    try {
        pdfStarted = GAInitializePDFLayer();
        if (pdfStarted) {
            GfmModuleInit();
            fileManagerStarted = true;
            StartXmlPresetModule();
            xmlStarted = true;
            StartOwnPart();
            // Counted only when everything is up; after an exception the count is still 0 and the
            // next call starts from the beginning.
            gModuleCount = 1;
            return true;
        }
    } catch (...) {
        // Has no flag because it may run after a partial start of the own part or before any of
        // it.
        EndOwnPart();
        if (xmlStarted)
            EndXmlPresetModule();
        if (fileManagerStarted)
            GfmModuleExit();
        if (pdfStarted)
            GATerminatePDFLayer();
        FoundationEnd();
        throw;
    }
    // Reached when the PDF layer answers false; at that point the foundation is the only thing to
    // undo.
    FoundationEnd();
    return false;
}

void EndVariablesModule() {
    // The first test stops the count from going below 0 on a surplus end. The second lowers it and
    // goes on only when it reaches 0.
    if (gModuleCount <= 0 || --gModuleCount > 0)
        return;
    EndOwnPart();
    EndXmlPresetModule();
    GfmModuleExit();
    GATerminatePDFLayer();
    FoundationEnd();
}

int32_t GetVariablesModuleCount() {
    return gModuleCount;
}

void StartXmlPresetModule() {
    if (gXmlPresetCount > 0) {
        ++gXmlPresetCount;
        return;
    }
    // A use of the file manager separate from the one StartVariablesModule takes, so this layer
    // also works alone. EndXmlPresetModule gives it back.
    GfmModuleInit();
    try {
        RegisterXmlPresetMessages();
    } catch (...) {
        // The count is still 0 here, so no later end would release this use.
        GfmModuleExit();
        throw;
    }
    gXmlPresetCount = 1;
}

void EndXmlPresetModule() {
    if (gXmlPresetCount <= 0 || --gXmlPresetCount > 0)
        return;
    GfmModuleExit();
}

int32_t GetXmlPresetModuleCount() {
    return gXmlPresetCount;
}
