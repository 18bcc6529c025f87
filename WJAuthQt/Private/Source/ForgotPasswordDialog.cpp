#include "WJAuthQt/ForgotPasswordDialog.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace WJAuthQt {

namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 150;

} // namespace

ForgotPasswordDialog::ForgotPasswordDialog(QWidget* parent, const QString& server)
    : QDialog(parent), m_server(server) {
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    m_titleLabel = new QLabel(tr("applications.message.RESET_PASSWORD"), this);
    m_titleLabel->setWordWrap(false);
    m_infoLabel = new QLabel(tr("applications.info.RESET_PASSWORD"), this);
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(tr("applications.placeholder.NAME_OR_EMAIL"));
    m_buttons = new QDialogButtonBox(this);
    QPushButton* ok = m_buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = m_buttons->addButton(QDialogButtonBox::Cancel);
    ok->setText(tr("applications.button.RESET_PASSWORD"));
    cancel->setText(tr("applications.caption.CANCEL"));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &ForgotPasswordDialog::slotResetPassword);

    auto* grid = new QGridLayout;
    grid->addWidget(m_titleLabel, 0, 0, 1, -1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_infoLabel, 1, 0, 2, -1);
    grid->addWidget(m_name, 3, 0, 1, -1);
    grid->addWidget(m_buttons, 5, 0, 1, -1, Qt::AlignRight);
    setLayout(grid);
    setWindowTitle(tr("applications.title.RESET_PASSWORD"));
    setWindowModality(Qt::WindowModal);
    resize(kWidth, kHeight);
}

ForgotPasswordDialog::~ForgotPasswordDialog() = default;

QByteArray ForgotPasswordDialog::ResetBody(const QString& nameOrEmail) {
    return QByteArrayLiteral("email=") + QUrl::toPercentEncoding(nameOrEmail) +
           QByteArrayLiteral("&lang=") + QUrl::toPercentEncoding(QStringLiteral("en")) +
           QByteArrayLiteral("&lnk=") + QUrl::toPercentEncoding(QStringLiteral("0"));
}

void ForgotPasswordDialog::sslErrorOccured(QNetworkReply* /*reply*/, QList<QSslError> errors) {
    for (const QSslError& error : errors) {
        if (error.error() != QSslError::NoError) {
            qWarning() << "SSL error:" << error.errorString()
                       << "(certificate:" << error.certificate() << ")";
        }
    }
}

bool ForgotPasswordDialog::SendReset(QString& detail) {
    QUrl address;
    address.setScheme(QStringLiteral("https"));
    address.setHost(m_server, QUrl::DecodedMode);
    address.setPath(QStringLiteral("/wj/auth/forgotpw.idp"), QUrl::DecodedMode);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("WJAuthQt"));
    request.setRawHeader("User-Agent", "WJAuthQt");
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::SecureProtocols);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    QNetworkAccessManager network;
    network.setStrictTransportSecurityEnabled(false);
    connect(&network, &QNetworkAccessManager::sslErrors, this,
            &ForgotPasswordDialog::sslErrorOccured);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&network, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(m_resetTimeout);
    std::unique_ptr<QNetworkReply> reply(network.post(request, ResetBody(m_name->text())));
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (reply->isRunning()) {
        loop.exec();
    }
    if (!timer.isActive() && !reply->isFinished()) {
        disconnect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        reply->abort();
        return false;
    }
    timer.stop();
    if (reply->error() != QNetworkReply::NoError) {
        detail = reply->errorString();
        const QMetaEnum errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
        qInfo().noquote() << "HTTP POST reply error " << errors.valueToKey(reply->error()) << ":"
                          << detail;
        return false;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (status >= 400) {
        qInfo().noquote() << "HTTP POST returns " << status << ":" << reason;
        detail = reason;
        return false;
    }
    return true;
}

void ForgotPasswordDialog::ShowSent() {
    m_titleLabel->setText(tr("applications.message.RESET_PASSWORD_MAIL_SENT"));
    m_infoLabel->setText(tr("applications.info.RESET_PASSWORD_MAIL_SENT"));
    m_name->hide();
    m_buttons->button(QDialogButtonBox::Cancel)->hide();
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("applications.caption.OK"));
    ok->setEnabled(true);
    disconnect(ok, &QPushButton::clicked, this, &ForgotPasswordDialog::slotResetPassword);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void ForgotPasswordDialog::slotResetPassword() {
    if (m_name->text().isEmpty()) {
        QMessageBox box;
        box.setText(tr("applications.message.NAME_OR_EMAIL_REQUIRED"));
        box.setInformativeText(tr("applications.info.NAME_OR_EMAIL_REQUIRED"));
        box.setIcon(QMessageBox::Information);
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        box.exec();
        return;
    }
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    QString detail = tr("applications.info.FAILED_TO_RESET_PASSWORD");
    bool sent = false;
    try {
        sent = SendReset(detail);
    } catch (...) {
        sent = false;
        detail = tr("applications.info.FAILED_TO_RESET_PASSWORD");
    }
    if (sent) {
        ShowSent();
        return;
    }
    QMessageBox box;
    box.setText(tr("applications.message.FAILED_TO_RESET_PASSWORD"));
    box.setInformativeText(detail);
    box.setIcon(QMessageBox::Critical);
    box.exec();
    close();
}

} // namespace WJAuthQt
