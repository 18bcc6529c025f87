#include "WJAuthQt/ValidateSSOWorker.h"

#include "QJServer/A_TProxy.h"
#include "WJAuthQt/Private/Source/SignInFailure.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tdict.h"

#include <QDebug>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <sstream>

namespace WJAuthQt {

namespace {

constexpr const char* kSourceAuthInterface = "WJAuthQt/Private/Source/AuthInterface";
constexpr ZQ_TUInt32 kUnexpectedStatusLine = 258;
constexpr ZQ_TUInt32 kInsecureAddressLine = 259;
constexpr const char* kFailedToLogin = "Failed to login: ";

// The exchange carries the key that yields a session, and the browser is sent to the address
// the server names: both go over TLS only.
void RequireHttps(const QString& scheme, const char* what) {
    if (scheme != QLatin1String("https")) {
        ZQ_EException failure{ZQ_TString(what)};
        failure.SetOrigin(kInsecureAddressLine, kSourceAuthInterface).Throw();
    }
}

QString ParameterText(const QMap<QString, QVariant>& method, const char* key) {
    return method.value(QString::fromLatin1(key)).toString();
}

} // namespace

ValidateSSOWorker::ValidateSSOWorker(A_TProxy* proxy, const QString& serverHost,
                                     const QVariant& method)
    : m_proxy(proxy), m_serverHost(serverHost), m_method(method.toMap()) {}

ValidateSSOWorker::~ValidateSSOWorker() = default;

void ValidateSSOWorker::setMethod(const QVariant& method) {
    m_method = method.toMap();
    m_cancelled = false;
}

void ValidateSSOWorker::cancel() {
    m_cancelled = true;
    // Leaves the wait for the address (every event loop of the thread ends).
    quit();
}

void ValidateSSOWorker::sslErrorOccured(QNetworkReply* /*reply*/, QList<QSslError> errors) {
    for (const QSslError& error : errors) {
        if (error.error() != QSslError::NoError) {
            qWarning() << "SSL error:" << error.errorString()
                       << "(certificate:" << error.certificate() << ")";
        }
    }
}

std::optional<QString> ValidateSSOWorker::RequestProviderAddress(const QString& key) {
    const QString scheme = m_method.contains(QStringLiteral("prot"))
                               ? ParameterText(m_method, "prot")
                               : QStringLiteral("http");
    RequireHttps(scheme, "The identity provider's request needs https");

    QString query = ParameterText(m_method, "query");
    query.replace(QStringLiteral("{idp}"), ParameterText(m_method, "name"));
    query.replace(QStringLiteral("{id}"), key);
    query.replace(QStringLiteral("{mod}"), QStringLiteral("tnl"));
    const QString path = ParameterText(m_method, "path");
    QUrl address;
    address.setScheme(scheme);
    address.setHost(m_serverHost, QUrl::DecodedMode);
    address.setPath(path, QUrl::DecodedMode);
    address.setQuery(query, QUrl::TolerantMode);
    qDebug() << "authRequest:" << path;

    QNetworkRequest request(address);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::SecureProtocols);
    request.setSslConfiguration(tls);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("WJAuthQt"));
    request.setRawHeader("User-Agent", "WJAuthQt");

    m_network = std::make_unique<QNetworkAccessManager>();
    connect(m_network.get(), &QNetworkAccessManager::sslErrors, this,
            &ValidateSSOWorker::sslErrorOccured, Qt::DirectConnection);
    QNetworkReply* reply = m_network->get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(m_authRequestTimeout);
    if (!m_cancelled) {
        loop.exec();
    }
    if (!reply->isFinished()) {
        // Timed out or cut short: nothing is reported, the thread's end tells the dialog.
        disconnect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        reply->abort();
        m_network.reset();
        return std::nullopt;
    }
    timer.stop();
    if (reply->error() != QNetworkReply::NoError) {
        const QMetaEnum errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
        qInfo() << "HTTP GET: reply error:" << errors.valueToKey(reply->error());
        m_network.reset();
        emit emitFailure(FatalError);
        return std::nullopt;
    }
    const QString target = QString::fromUtf8(reply->readAll());
    m_network.reset();
    return target;
}

void ValidateSSOWorker::run() {
    try {
        const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const std::optional<QString> target = RequestProviderAddress(key);
        if (!target || m_cancelled) {
            return;
        }
        const QUrl provider(target->trimmed(), QUrl::TolerantMode);
        RequireHttps(provider.scheme(), "The identity provider's address needs https");
        QDesktopServices::openUrl(provider);

        const QString name =
            m_method.contains(QStringLiteral("name")) ? ParameterText(m_method, "name") : QString();
        const ZQ_TDict answer = m_proxy->LoginIdp(ZQ_TString(key.toUtf8().constData()),
                                                  ZQ_TString(name.toUtf8().constData()),
                                                  [this] { return m_cancelled.load(); });
        if (m_cancelled) {
            // The dialog has closed: a session that came in meanwhile is nobody's to take.
            return;
        }
        if (const ZQ_TAny* error = answer.Find("err")) {
            std::ostringstream message;
            message << "Unexpected status code : ";
            answer.Get("status").Print(message) << "\n";
            error->Print(message);
            ZQ_EException failure(ZQ_TString(message.str().c_str()));
            failure.SetOrigin(kUnexpectedStatusLine, kSourceAuthInterface).Throw();
        }
        const auto& session = *static_cast<const ZQ_TString*>(
            ZQ_IInterface::CastChecked(&answer.Get("session.id"), "ZQ_TString"));
        emit emitSessionID(QString::fromUtf8(session.GetUTF8()));
    } catch (...) {
        m_network.reset();
        emit emitFailure(
            MapSignInFailure(std::current_exception(), true, kFailedToLogin, kFailedToLogin));
    }
}

} // namespace WJAuthQt
