#include "pdf/native/XmlErrorSilencer.h"

#include <libxml/globals.h>
#include <libxml/xmlerror.h>

namespace {

void IgnoreXmlError(void*, const char*, ...) {}

} // namespace

XmlErrorSilencer::XmlErrorSilencer()
    : mSavedHandler(xmlGenericError), mSavedContext(xmlGenericErrorContext) {
    xmlGenericErrorFunc silent = IgnoreXmlError;
    initGenericErrorDefaultFunc(&silent);
    xmlSetGenericErrorFunc(nullptr, IgnoreXmlError);
}

XmlErrorSilencer::~XmlErrorSilencer() {
    xmlSetGenericErrorFunc(mSavedContext, mSavedHandler);
}
