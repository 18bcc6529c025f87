/*
 * Carries the signing data to the save and overwrites its password copy when that is taken or the
 * request ends.
 */
#include "model/GOSigningRequest.h"

#include <openssl/crypto.h>

GOSigningRequest::Sink::~Sink() = default;

GOSigningRequest::GOSigningRequest(const GPathName& credentials, const GBuffer& password,
                                   const GString& fieldName, Sink* sink)
    : mCredentials(credentials), mPassword(password.Data(), password.Length()),
      mFieldName(fieldName), mDigestName("SHA-256"), mSink(sink) {}

GOSigningRequest::~GOSigningRequest() {
    Wipe(mPassword);
}

void GOSigningRequest::TakeCredentials(GPathName& credentials, GBuffer& password) {
    credentials = mCredentials;
    password.Assign(mPassword.Data(), mPassword.Length());
    // A later call still yields the path, but an empty password.
    Wipe(mPassword);
}

void GOSigningRequest::Notify(const GString& text) const {
    if (mSink)
        mSink->Notify(text);
}

void GOSigningRequest::Wipe(GBuffer& bytes) {
    // A plain fill of bytes about to be dropped could be optimised away; OPENSSL_cleanse is not.
    if (bytes.Length() > 0)
        OPENSSL_cleanse(bytes.WritableCStr(), static_cast<size_t>(bytes.Length()));
    bytes.SetLength(0);
}
