#pragma once

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <memory>

// A request to sign a signature field at the document's next save: the credentials file (a
// PKCS#12 file) with its password, the field's full name, the digest of the signature and
// where the words of a failure go. The document holds it until that save.
class GOSigningRequest {
public:
    // Receives the text of every failure of the signed save.
    class Sink {
    public:
        virtual ~Sink();
        virtual void Notify(const GString& text) = 0;
    };

    // The sink is borrowed and may be null; it must outlive the save.
    GOSigningRequest(const GPathName& credentials, const GBuffer& password,
                     const GString& fieldName, Sink* sink);
    GOSigningRequest(const GOSigningRequest&) = delete;
    GOSigningRequest& operator=(const GOSigningRequest&) = delete;
    // The password is wiped.
    ~GOSigningRequest();

    // Copies the credentials file and the password out, and wipes the request's own copy of
    // the password: the caller wipes the copy once the credentials are loaded.
    void TakeCredentials(GPathName& credentials, GBuffer& password);
    const GString& GetFieldName() const { return mFieldName; }
    // SHA-256 unless set; SHA-1 only when a caller sets it for a peer that needs it.
    const GString& GetDigestName() const { return mDigestName; }
    void SetDigestName(const GString& digest) { mDigestName = digest; }
    // Passes the text to the sink when there is one.
    void Notify(const GString& text) const;

    // Overwrites the bytes in place before emptying the buffer.
    static void Wipe(GBuffer& bytes);

private:
    GPathName mCredentials;
    GBuffer mPassword;
    GString mFieldName;
    GString mDigestName;
    Sink* mSink;
};
