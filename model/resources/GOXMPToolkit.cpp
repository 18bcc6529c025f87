#include "model/resources/GOXMPToolkit.h"

#include "model/GOException.h"
#include "model/resources/GOXMPString.h"

#include <exempi/xmp.h>

namespace {

bool gStartFailure = false;
// Starts of the toolkit made here and not yet ended.
int32_t gGOXMPToolkitStartCount = 0;

struct NamespaceEntry {
    const char* mURI;
    const char* mPrefix;
};

// The URIs their standards publish: ISO 16612-2 (PDF/VT), the XML namespace recommendation,
// ISO 24517-1 (PDF/E) and ISO 14289-1 (PDF/UA).
const NamespaceEntry kNamespaces[] = {
    {"http://www.npes.org/pdfvt/ns/id/", "pdfvtid:"},
    {"http://www.w3.org/XML/1998/namespace", "xml:"},
    {"http://www.aiim.org/pdfe/ns/id/", "pdfe:"},
    {"http://www.aiim.org/pdfua/ns/id/", "pdfuaid:"},
};

} // namespace

bool InitializeXMPLayer() {
    if (!xmp_init())
        return false;
    ++gGOXMPToolkitStartCount;
    return true;
}

void TerminateXMPLayer() {
    xmp_terminate();
    --gGOXMPToolkitStartCount;
}

void InitializeXMP() {
    if (gStartFailure || !xmp_init())
        throw GOSimpleException(1119501);
    GOXMPString registered;
    for (const NamespaceEntry& entry : kNamespaces) {
        // A namespace the toolkit knows already keeps its prefix: false without an error.
        if (!xmp_register_namespace(entry.mURI, entry.mPrefix, registered.Get()) &&
            GetLastXMPError() != 0) {
            xmp_terminate();
            throw GOSimpleException(1119501);
        }
    }
    ++gGOXMPToolkitStartCount;
}

void TerminateXMP() {
    try {
        xmp_terminate();
    } catch (...) {
        throw GOSimpleException(1119502);
    }
    --gGOXMPToolkitStartCount;
}

int32_t GetXMPStartCount() {
    return gGOXMPToolkitStartCount;
}

void SetXMPStartFailure(bool fail) {
    gStartFailure = fail;
}

int32_t GetLastXMPError() {
    const int error = xmp_get_error();
    return error < 0 ? -error : error;
}

int32_t XMPErrorToModelError(int32_t toolkitError) {
    switch (toolkitError) {
    case kXMPErrorBadSchema:
        return 1119503;
    case kXMPErrorBadValue:
        return 1119504;
    default:
        return 1119500;
    }
}

void ThrowLastXMPError() {
    throw GOSimpleException(XMPErrorToModelError(GetLastXMPError()));
}
