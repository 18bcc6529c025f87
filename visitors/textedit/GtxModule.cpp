/*
 * Starts and stops the text editing module by count. The first start brings up the edit visitors,
 * registers the texts and then the three visitors; the last stop takes down the registrations, the
 * layout factory and the edit visitors. Starts and stops in between just change the count, so each
 * start needs its own stop.
 */
#include "visitors/textedit/GtxModule.h"

#include "core/localization/GStringTable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/textedit/GtxFindAndReplaceText.h"
#include "visitors/textedit/GtxLayoutFactory.h"
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"
#include "visitors/textedit/GtxSelectFindText.h"

#include <memory>
#include <vector>

namespace {

int32_t gStartCount = 0;
// Whether the first start started the edit visitors, so that the last stop ends only its own.
bool gEditVisitorsStarted = false;

// The list is created on first use, so it does not depend on the order in which static objects are
// initialized.
std::vector<std::unique_ptr<GOVisitorRegistration>>& Registrations() {
    static std::vector<std::unique_ptr<GOVisitorRegistration>> registrations;
    return registrations;
}

const GStringTableBuiltInEntry kTextEditTexts[] = {
    {4510000, "Insert text"},
    {4510001, "Move text"},
    {4510002, "Stop text editing"},
    {4510050, "Find and replace text"},
    {4510051, "Replace \"%1\" with \"%2\""},
    {4510052, "Replaced text with \"%Replacement%\""},
    {4510053, "Find and replace text: Failed to encode \"%Replacement%\" with font %[]FontName%"},
    {4510054, "Find and replace text: Font %[]FontName% does not contain all characters needed "
              "for \"%Replacement%\""},
    {4510055, "Find and replace text: Font license of %[]FontName% does not allow editing"},
};

// Fills the second argument of the registrations, which have nothing of their own to undo here.
void NoUnregister(GOVisitorRegistration&) {}

} // namespace

bool GtxModuleStart() {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    const bool started = GOVEditVisitorsStartup();
    gEditVisitorsStarted = started;
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTextEditTexts,
                        int32_t(sizeof kTextEditTexts / sizeof kTextEditTexts[0]), false);
    Registrations().push_back(
        std::make_unique<GOVisitorRegistration>(&CreateFindAndReplaceText, &NoUnregister));
    Registrations().push_back(
        std::make_unique<GOVisitorRegistration>(&CreateSelectFindText, &NoUnregister));
    Registrations().push_back(
        std::make_unique<GOVisitorRegistration>(&CreateMergeIntoTextLines, &NoUnregister));
    // The module counts as started even if the edit visitors did not start, so a stop is due
    // whatever the result was.
    gStartCount = 1;
    return started;
}

void GtxModuleStop() {
    // The zero test comes first, so a surplus stop cannot push the count below 0. After two starts
    // the first stop goes from 2 to 1 and returns; the second reaches 0 and takes everything down.
    if (gStartCount == 0 || --gStartCount > 0)
        return;
    auto& registrations = Registrations();
    // Taking from the back removes the registrations in the reverse of the order in which they
    // were made.
    while (!registrations.empty())
        registrations.pop_back();
    GtxLayoutFactory::DestroyInstance();
    if (gEditVisitorsStarted)
        GOVEditVisitorsShutdown();
    gEditVisitorsStarted = false;
}

int32_t GtxGetModuleStartCount() {
    return gStartCount;
}
