#pragma once

// A TCP socket that carries TLS once the client handshake ran: the server's chain is verified
// against the default trust store (SSL_CERT_FILE applies) and must name the host connected to.

#include "ZQTypes/zq_tsocket.h"

class ZQ_TSSLSocket : public ZQ_TSocket {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    struct TlsState;
    // Times are whole seconds after 1 January 1970 UTC.
    struct CertificateInfo {
        ZQ_TString issuerName;
        ZQ_TString subjectName;
        ZQ_TInt64 validFrom;
        ZQ_TInt64 validUntil;
    };

    ZQ_TSSLSocket();
    ZQ_TSSLSocket(const ZQ_TSSLSocket&) = delete;
    ZQ_TSSLSocket& operator=(const ZQ_TSSLSocket&) = delete;
    // Sends the close notification when a TLS connection exists.
    ~ZQ_TSSLSocket() override;

    ZQ_TSocket& Renew() override;
    // Remembers the name the handshake verifies.
    bool Connect(ZQ_TUInt32 address, ZQ_TUInt16 port) override;
    bool Connect(const ZQ_TString& host, ZQ_TUInt16 port) override;
    // One TLS write; never buffered.
    ZQ_TUInt32 Send(const void* source, ZQ_TUInt32 count) override;
    // Nothing when a TLS connection exists; ZQ_ESSLHandshakeException with the library's error
    // texts, one per line.
    virtual void Handshake();
    // Empty names and times 0 before the handshake.
    virtual CertificateInfo GetPeerCertificate() const;
    bool HasTls() const;

    bool Close() override;
    bool Flush() override { return true; }

    // The texts of the calling thread's queued library errors, each followed by "\n".
    static ZQ_TString TakeErrorText();

protected:
    long ReceiveOnce(void* destination, ZQ_TUInt32 count, bool peek) override;
    long SendOnce(const void* source, ZQ_TUInt32 count) override;
    ZQ_TString FailureText() const override;

private:
    void EndTls();

    TlsState* m_tls;
};
