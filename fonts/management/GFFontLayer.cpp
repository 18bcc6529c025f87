/*
 * Counts starts and ends so that all users share one set of process-wide font objects. The first
 * start brings up the foundation, the PDF layer and the layer objects in that order, since a
 * failure at any step unwinds just the ones before it.
 */
#include "fonts/management/GFFontLayer.h"

#include "core/platform/GFoundationStart.h"
#include "fonts/formats/GFEncodingBaseSymbol.h"
#include "fonts/formats/GFEncodingBaseZapfDingbats.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFontPermissions.h"
#include "fonts/management/GFMacRomanEncodingTT.h"
#include "fonts/management/GFMessages.h"
#include "pdf/GAPDFLayer.h"

#include <cstdint>

namespace {

int32_t gStartCount = 0;

// Safe on a partial start: every step below tolerates what was never installed.
void RemoveLayerObjects() {
    ReleaseMacRomanEncodingTT();
    InstallRestrictedFamilyList(nullptr);
    SetZapfDingbatsEncoding(nullptr);
    SetSymbolEncoding(nullptr);
    GFReleaseFontLoader();
}

void InstallLayerObjects() {
    RegisterFontMessages();
    SetSymbolEncodingOnFirstUse();
    SetZapfDingbatsEncodingOnFirstUse();
    InstallRestrictedFamilyList(new RestrictedFamilyList());
    BuildMacRomanEncodingTT();
}

} // namespace

bool InitializeFontLayer() {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    if (!FoundationStart())
        return false;
    if (!GAInitializePDFLayer()) {
        FoundationEnd();
        return false;
    }
    try {
        InstallLayerObjects();
    } catch (...) {
        RemoveLayerObjects();
        GATerminatePDFLayer();
        FoundationEnd();
        throw;
    }
    // Set only once every step has succeeded, so after a failed start the next call does the whole
    // work again.
    gStartCount = 1;
    return true;
}

void TerminateFontLayer() {
    // The first test stops a surplus end before it can decrement. After two starts the count is 2:
    // one end makes it 1 and returns, the next makes it 0 and tears everything down.
    if (gStartCount <= 0 || --gStartCount > 0)
        return;
    RemoveLayerObjects();
    GATerminatePDFLayer();
    FoundationEnd();
}
