#include "pdf/native/OpenSSLException.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "pdf/native/GCertificateLayer.h"

namespace {

GString FillWithQueuedError(const GString& message) {
    GString text = GetLocalizedString(kCertMessageWithOpenSSLError);
    text.ReplaceArgs(message, TakeOpenSSLErrorText());
    return text;
}

} // namespace

OpenSSLException::OpenSSLException(const GString& message)
    : GCustomException(kGeneral, FillWithQueuedError(message)) {}

OpenSSLException::~OpenSSLException() = default;
