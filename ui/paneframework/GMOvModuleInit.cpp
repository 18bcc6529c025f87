/*
 * Starts and ends the layers below the panes under a use counter. The first start brings them up
 * in order and registers the texts, later ones only count, and the last end takes the layers down
 * in reverse.
 */
#include "ui/paneframework/GMOvModuleInit.h"

#include "core/localization/GStringTable.h"
#include "profiles/veriform/GvfModule.h"
#include "ui/GovInitialize.h"
#include "ui/paneframework/GMOvModuleTexts.h"
#include "ui/paneframework/widgets/GMOvGraphicElementTexts.h"
#include "visitors/library/GOVLibraryStartup.h"

namespace {

// Stays 0 until a start has fully succeeded, so a failed start can be tried again.
int32_t gGMOvModuleInitStartCount = 0;

} // namespace

bool GMOvModuleInit() {
    if (gGMOvModuleInitStartCount > 0) {
        ++gGMOvModuleInitStartCount;
        return true;
    }
    // The panes show the actions' own texts, which come with the visitor library.
    if (!GOVLibraryStartup())
        return false;
    // From here on a failure undoes the steps already done, newest first, so that nothing stays
    // half started.
    if (!GovInitialize()) {
        GOVLibraryShutdown();
        return false;
    }
    // The Veriform check is one of the actions the panes configure.
    if (!GvfModuleInit()) {
        GovTerminate();
        GOVLibraryShutdown();
        return false;
    }
    // Each text getter overwrites count with the size of its own table, so the registration has to
    // follow its getter directly.
    int32_t count = 0;
    const GStringTableBuiltInEntry* texts = GetPaneTexts(count);
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", texts, count, false);
    texts = GetGraphicElementTexts(count);
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", texts, count, false);
    gGMOvModuleInitStartCount = 1;
    return true;
}

void GMOvModuleTerm() {
    // The first test returns before the decrement, which keeps the counter from going below 0.
    // With two starts, the first end takes it from 2 to 1 and returns; the second reaches 0 and
    // shuts down.
    if (gGMOvModuleInitStartCount == 0 || --gGMOvModuleInitStartCount > 0)
        return;
    GvfModuleTerm();
    GovTerminate();
    GOVLibraryShutdown();
}

int32_t GMOvGetStartCount() {
    return gGMOvModuleInitStartCount;
}
