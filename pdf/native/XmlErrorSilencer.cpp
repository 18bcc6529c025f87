#include "pdf/native/XmlErrorSilencer.h"

#include <libxml/globals.h>
#include <libxml/xmlerror.h>

namespace {

void IgnoreXmlError(void*, const char*, ...) {}

void IgnoreStructuredXmlError(void*, xmlErrorPtr) {}

} // namespace

XmlErrorSilencer::XmlErrorSilencer()
    : mSavedHandler(xmlGenericError), mSavedContext(xmlGenericErrorContext),
      mSavedStructuredHandler(xmlStructuredError),
      mSavedStructuredContext(xmlStructuredErrorContext) {
    xmlGenericErrorFunc silent = IgnoreXmlError;
    initGenericErrorDefaultFunc(&silent);
    xmlSetGenericErrorFunc(nullptr, IgnoreXmlError);
    xmlSetStructuredErrorFunc(nullptr, IgnoreStructuredXmlError);
}

XmlErrorSilencer::~XmlErrorSilencer() {
    xmlSetStructuredErrorFunc(mSavedStructuredContext, mSavedStructuredHandler);
    xmlSetGenericErrorFunc(mSavedContext, mSavedHandler);
}
