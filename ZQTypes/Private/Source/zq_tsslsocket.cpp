/*
 * Runs TLS over a socket whose descriptor stays with the base class ZQ_TSocket. Connect notes the
 * peer's name or address beside the base connection, and Handshake builds a verified OpenSSL
 * session from it. Until that has succeeded, ReceiveOnce and SendOnce go straight to the base;
 * afterwards they use the session and leave the error text of a failure in the shared TlsState,
 * where FailureText collects it. Close and EndTls send the closing notice before the base gets its
 * turn with the descriptor. The OpenSSL error queue is emptied before each operation that reports
 * errors, so that old entries do not appear in its text.
 */
#include "ZQTypes/zq_tsslsocket.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <string>

// A null ssl is what sends reads and writes to the plain socket. Once set, it is owned here
// together with one reference to its context, and ZQTSSLSocketFree gives back both.
struct ZQ_TSSLSocket::TlsState {
    SSL* ssl = nullptr;
    std::string host;       // the name connected to, or the address in dotted form
    bool hostIsAddress = false;
    mutable std::string failure; // the error text of the last failed read or write
};

namespace {

ZQ_TObject* ZQTSSLSocketFactory() {
    return new ZQ_TSSLSocket;
}

bool ZQTSSLSocketInitialize() {
    return OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
                            nullptr) == 1;
}

// The library writes to the socket with plain writes: a peer gone away must give a write error,
// not end the process with SIGPIPE. The signal is held back on this thread for the call and a
// pending one taken away.
class ZQTSSLSocketNoPipeSignal {
public:
    ZQTSSLSocketNoPipeSignal() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // Noted before the signal is blocked: a SIGPIPE that was pending already is not ours, and
        // the destructor then leaves it pending.
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ZQTSSLSocketNoPipeSignal(const ZQTSSLSocketNoPipeSignal&) = delete;
    ZQTSSLSocketNoPipeSignal& operator=(const ZQTSSLSocketNoPipeSignal&) = delete;
    ~ZQTSSLSocketNoPipeSignal() {
        if (!m_wasPending) {
            const int saved = errno;
            const timespec none{0, 0};
            // Must run before the old mask is restored, or the pending signal would be delivered
            // at that moment. The zero time-out makes this a poll; with no signal left it fails
            // and sets errno, which is why errno is saved around the loop.
            while (sigtimedwait(&m_pipe, nullptr, &none) == SIGPIPE) {
            }
            errno = saved;
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }

private:
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_wasPending;
};

// SSL_new takes its own reference to the context while Handshake keeps the one from SSL_CTX_new,
// so both are released. The context must be fetched first, because the session may not be used
// after SSL_free.
void ZQTSSLSocketFree(SSL* ssl) {
    SSL_CTX* context = SSL_get_SSL_CTX(ssl);
    SSL_free(ssl);
    SSL_CTX_free(context);
}

// Gives the first common name that is not empty, or an empty string when there is none. It raises
// when an entry cannot be converted to UTF-8, so a caller holding OpenSSL objects must free them
// on that path too.
ZQ_TString ZQTSSLSocketCommonName(X509_NAME* name) {
    if (name == nullptr) {
        return ZQ_TString();
    }
    for (int at = X509_NAME_get_index_by_NID(name, NID_commonName, -1); at >= 0;
         at = X509_NAME_get_index_by_NID(name, NID_commonName, at)) {
        unsigned char* text = nullptr;
        const int length =
            ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at)));
        if (length < 0) {
            ZQ_EIllegalUTF8Character failure(ZQ_TString("UTF8 conversion error"),
                                             ZQ_TAny(static_cast<ZQ_TInt32>(length)));
            failure.SetOrigin(__LINE__, kZQ_SourceTSSLSocket).Throw();
        }
        ZQ_TString result(reinterpret_cast<const char*>(text), length);
        OPENSSL_free(text);
        if (length > 0) {
            return result;
        }
    }
    return ZQ_TString();
}

// Counts seconds from the start of 1970: a time one day and one hour later gives days 1 and
// seconds 3600, so 90000. Earlier times come out negative, and a time OpenSSL cannot compare gives
// 0.
ZQ_TInt64 ZQTSSLSocketSeconds(const ASN1_TIME* time) {
    ASN1_TIME* epoch = ASN1_TIME_set(nullptr, 0);
    int days = 0;
    int seconds = 0;
    const int ok = ASN1_TIME_diff(&days, &seconds, epoch, time);
    ASN1_TIME_free(epoch);
    return ok == 1 ? static_cast<ZQ_TInt64>(days) * 86400 + seconds : 0;
}

} // namespace

// Drains this thread's error queue, oldest entry first, one line for each. SSL_get_error looks at
// the same queue, so it has to be asked before this is called.
ZQ_TString ZQ_TSSLSocket::TakeErrorText() {
    std::string text;
    for (unsigned long code = ERR_get_error(); code != 0; code = ERR_get_error()) {
        char line[256];
        ERR_error_string_n(code, line, sizeof(line));
        text += line;
        text += "\n";
    }
    return ZQ_TString(text.c_str(), static_cast<ZQ_TInt64>(text.size()));
}

ZQ_TSSLSocket::ZQ_TSSLSocket() : m_tls(new TlsState) {
    StaticClassInfo()->Initialize();
}

ZQ_TSSLSocket::~ZQ_TSSLSocket() {
    EndTls();
    delete m_tls;
}

// Sends the closing notice without waiting for the peer's answer. The destructor and Renew call it
// first, while the base still has its descriptor; without a session it just clears the error
// queue.
void ZQ_TSSLSocket::EndTls() {
    if (m_tls->ssl != nullptr) {
        {
            ZQTSSLSocketNoPipeSignal quiet;
            SSL_shutdown(m_tls->ssl);
        }
        ZQTSSLSocketFree(m_tls->ssl);
        m_tls->ssl = nullptr;
    }
    ERR_clear_error();
}

bool ZQ_TSSLSocket::HasTls() const {
    return m_tls->ssl != nullptr;
}

ZQ_TSocket& ZQ_TSSLSocket::Renew() {
    EndTls();
    m_tls->host.clear();
    return ZQ_TSocket::Renew();
}

bool ZQ_TSSLSocket::Connect(ZQ_TUInt32 address, ZQ_TUInt16 port) {
    char dotted[INET_ADDRSTRLEN] = {};
    // The address comes in host byte order, while inet_ntop expects network order. Handshake later
    // checks the dotted text against the addresses in the certificate.
    const in_addr raw{htonl(address)};
    inet_ntop(AF_INET, &raw, dotted, sizeof(dotted));
    m_tls->host = dotted;
    m_tls->hostIsAddress = true;
    return ZQ_TSocket::Connect(address, port);
}

bool ZQ_TSSLSocket::Connect(const ZQ_TString& host, ZQ_TUInt16 port) {
    const char* name = host.GetLength() == 0 ? "localhost" : host.GetUTF8();
    // The base resolves the name and connects by address; the name is what is verified.
    const bool connected = ZQ_TSocket::Connect(host, port);
    // Stored after the base call, so that an address noted by the other overload in the meantime
    // gives way to the name.
    m_tls->host = name;
    m_tls->hostIsAddress = false;
    return connected;
}

// Needs a connected socket. On failure it raises and m_tls->ssl stays null; on a live session it
// returns at once.
void ZQ_TSSLSocket::Handshake() {
    if (m_tls->ssl != nullptr) {
        return;
    }
    ERR_clear_error();
    SSL_CTX* context = SSL_CTX_new(TLS_method());
    if (context == nullptr) {
        ZQ_Raise<ZQ_ESSLHandshakeException>(TakeErrorText(), kZQ_SourceTSSLSocket, __LINE__);
    }
    SSL_CTX_set_default_verify_paths(context);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL* ssl = SSL_new(context);
    if (ssl == nullptr) {
        SSL_CTX_free(context);
        ZQ_Raise<ZQ_ESSLHandshakeException>(TakeErrorText(), kZQ_SourceTSSLSocket, __LINE__);
    }
    SSL_set_mode(ssl, SSL_MODE_AUTO_RETRY);
    // The session only borrows the descriptor: freeing it does not close the socket, which the
    // base does.
    SSL_set_fd(ssl, GetHandle());
    bool named = false;
    if (m_tls->hostIsAddress) {
        named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), m_tls->host.c_str()) == 1;
    } else if (!m_tls->host.empty()) {
        // The first call sets the name the certificate must match; the second sends the name to
        // the server, which may need it to choose a certificate.
        named = SSL_set1_host(ssl, m_tls->host.c_str()) == 1 &&
                SSL_set_tlsext_host_name(ssl, m_tls->host.c_str()) == 1;
    }
    // Without a name to check the handshake is refused rather than trusting any name.
    int shaken = 0;
    if (named) {
        ZQTSSLSocketNoPipeSignal quiet;
        shaken = SSL_connect(ssl);
    }
    if (shaken <= 0) {
        // The error text and the verify result are read while the session exists. It is then freed
        // before the raise, since m_tls does not own it yet.
        ZQ_TString text = TakeErrorText();
        const long verified = SSL_get_verify_result(ssl);
        if (verified != X509_V_OK) {
            text += ZQ_TString(X509_verify_cert_error_string(verified)) + "\n";
        } else if (!named) {
            text += "no host name to verify\n";
        }
        ZQTSSLSocketFree(ssl);
        ZQ_Raise<ZQ_ESSLHandshakeException>(text, kZQ_SourceTSSLSocket, __LINE__);
    }
    m_tls->ssl = ssl;
}

long ZQ_TSSLSocket::ReceiveOnce(void* destination, ZQ_TUInt32 count, bool peek) {
    if (m_tls->ssl == nullptr) {
        return ZQ_TSocket::ReceiveOnce(destination, count, peek);
    }
    ERR_clear_error();
    errno = 0;
    const int result = peek ? SSL_peek(m_tls->ssl, destination, static_cast<int>(count))
                            : SSL_read(m_tls->ssl, destination, static_cast<int>(count));
    if (result > 0) {
        return result;
    }
    const int savedErrno = errno;
    const int kind = SSL_get_error(m_tls->ssl, result);
    m_tls->failure = TakeErrorText().GetUTF8();
    // The receive time-out of the socket shows as a read that wants more: a time-out, as on the
    // plain socket, so that a caller does not take it for a broken connection.
    const bool timedOut = (kind == SSL_ERROR_WANT_READ ||
                           (kind == SSL_ERROR_SYSCALL &&
                            (savedErrno == EAGAIN || savedErrno == EWOULDBLOCK)));
    // The caller gets -1 and a reason in errno: EAGAIN for a time-out, otherwise the system's
    // error, or ECONNRESET when there was none, as when the peer ends the session in an orderly
    // way.
    errno = timedOut ? EAGAIN : (savedErrno != 0 ? savedErrno : ECONNRESET);
    return -1;
}

long ZQ_TSSLSocket::SendOnce(const void* source, ZQ_TUInt32 count) {
    if (m_tls->ssl == nullptr) {
        return ZQ_TSocket::SendOnce(source, count);
    }
    ERR_clear_error();
    int result;
    {
        ZQTSSLSocketNoPipeSignal quiet;
        result = SSL_write(m_tls->ssl, source, static_cast<int>(count));
    }
    if (result > 0) {
        return result;
    }
    m_tls->failure = TakeErrorText().GetUTF8();
    return -1;
}

ZQ_TString ZQ_TSSLSocket::FailureText() const {
    // Hands the text out once: a further call without a new failure gets an empty string.
    const std::string text = m_tls->failure;
    m_tls->failure.clear();
    return ZQ_TString(text.c_str(), static_cast<ZQ_TInt64>(text.size()));
}

ZQ_TUInt32 ZQ_TSSLSocket::Send(const void* source, ZQ_TUInt32 count) {
    // Sending nothing counts as success; a result of 0 from SendOnce would be raised as a failure
    // below.
    if (count == 0) {
        return 0;
    }
    const long result = SendOnce(source, count);
    if (result < 1) {
        ZQ_Raise<ZQ_ECouldNotWriteToSocket>(FailureText(), kZQ_SourceTSSLSocket, __LINE__);
    }
    return static_cast<ZQ_TUInt32>(result);
}

ZQ_TSSLSocket::CertificateInfo ZQ_TSSLSocket::GetPeerCertificate() const {
    CertificateInfo info{ZQ_TString(), ZQ_TString(), 0, 0};
    if (m_tls->ssl == nullptr) {
        return info;
    }
    // This call adds a reference, so every way out from here must free the certificate, including
    // the one through the catch block.
    X509* certificate = SSL_get1_peer_certificate(m_tls->ssl);
    if (certificate == nullptr) {
        return info;
    }
    try {
        info.subjectName = ZQTSSLSocketCommonName(X509_get_subject_name(certificate));
        info.issuerName = ZQTSSLSocketCommonName(X509_get_issuer_name(certificate));
    } catch (...) {
        X509_free(certificate);
        throw;
    }
    info.validFrom = ZQTSSLSocketSeconds(X509_get0_notBefore(certificate));
    info.validUntil = ZQTSSLSocketSeconds(X509_get0_notAfter(certificate));
    X509_free(certificate);
    return info;
}

// The notice needs the open descriptor, so it goes out before the base closes it. The session is
// freed after that, and the host is kept, unlike in Renew.
bool ZQ_TSSLSocket::Close() {
    if (m_tls->ssl != nullptr) {
        ZQTSSLSocketNoPipeSignal quiet;
        SSL_shutdown(m_tls->ssl);
    }
    const bool closed = ZQ_TSocket::Close();
    if (m_tls->ssl != nullptr) {
        ZQTSSLSocketFree(m_tls->ssl);
        m_tls->ssl = nullptr;
    }
    ERR_clear_error();
    return closed;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TSSLSocket, ZQ_TSocket, &ZQTSSLSocketFactory, &ZQTSSLSocketInitialize,
                       nullptr)

void* ZQ_TSSLSocket::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TSSLSocket")) {
        return const_cast<ZQ_TSSLSocket*>(this);
    }
    return ZQ_TSocket::QueryInterface(name);
}
