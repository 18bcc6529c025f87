#include "WJAuthQt/AuthDialog.h"

#include "WJAuthQt/ClickableLabel.h"
#include "WJAuthQt/ForgotPasswordDialog.h"
#include "WJAuthQt/Private/Source/XkbCapsLock.h"
#include "WJAuthQt/RetrieveAuthenticationMethodsWorker.h"
#include "WJAuthQt/ValidatePasswordWorker.h"
#include "WJAuthQt/ValidateSSOWorker.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <mutex>

namespace WJAuthQt {

namespace {

constexpr int kMinimumWidth = 375;
constexpr int kSeparatorRowHeight = 20;
constexpr int kLogoSize = 48;

std::mutex& ProbeMutex() {
    static std::mutex mutex;
    return mutex;
}

AuthDialog::CapsLockProbe& Probe() {
    static AuthDialog::CapsLockProbe probe;
    return probe;
}

int CapsLockState() {
    AuthDialog::CapsLockProbe probe;
    {
        std::lock_guard<std::mutex> lock(ProbeMutex());
        probe = Probe();
    }
    return probe ? probe() : AuthDialog::SystemCapsLockState();
}

// The SSO worker's parameters: exactly these five entries, empty where the method has none.
QVariant SignOnParameters(const QMap<QString, QString>& method) {
    QMap<QString, QVariant> parameters;
    for (const char* key : {"query", "path", "prot", "meth", "name"}) {
        const QString name = QString::fromLatin1(key);
        parameters.insert(name, method.value(name));
    }
    return parameters;
}

template <class Worker>
void StopAndWait(Worker* worker) {
    if (worker != nullptr) {
        worker->quit();
        worker->wait();
    }
}

} // namespace

AuthDialog::AuthDialog(QWidget* parent, A_TProxy* proxy, const QString& server)
    : QDialog(parent), m_proxy(proxy), m_server(server) {
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    CreateWidgets();
    setWindowTitle(tr("applications.logon.title.signin"));
    setModal(false);
    ConnectToServer(server);
    raise();
    activateWindow();
}

AuthDialog::~AuthDialog() {
    StopWorkers();
    delete m_busy;
}

void AuthDialog::SetCapsLockProbe(CapsLockProbe probe) {
    std::lock_guard<std::mutex> lock(ProbeMutex());
    Probe() = std::move(probe);
}

int AuthDialog::SystemCapsLockState() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return 0;
    }
    return XkbCapsLockState();
}

void AuthDialog::CreateWidgets() {
    auto* grid = new QGridLayout;
    m_logo = new QLabel(this);
    m_logo->setPixmap(QPixmap(QStringLiteral(":/Resources/QuarrandHub_48.png")));
    m_messageLabel = new QLabel(tr("applications.logon.message.signintowj"), this);
    m_messageLabel->setWordWrap(false);
    m_infoLabel = new QLabel(this);
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("AUTH DIALOG USER NAME"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("AUTH DIALOG PASSWORD"));
    m_password->setEchoMode(QLineEdit::Password);
    m_userNameLabel = new QLabel(tr("applications.logon.username"), this);
    m_userNameLabel->setBuddy(m_userName);
    m_passwordLabel = new QLabel(tr("applications.logon.password"), this);
    m_passwordLabel->setBuddy(m_password);
    m_forgotPassword = new ClickableLabel(this);
    m_forgotPassword->setText(tr("applications.button.FORGOT_PASSWORD"));
    m_forgotPassword->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("applications.logon.button.signin"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("applications.caption.CANCEL"));
    m_busyLabel = new QLabel(this);
    m_busy = new QMovie(QStringLiteral(":/Resources/busy.gif"));
    m_busyLabel->setMovie(m_busy);

    connect(m_buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &QWidget::close);
    connect(m_buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &AuthDialog::slotAcceptLogin);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
    connect(m_forgotPassword, &ClickableLabel::clicked, this, &AuthDialog::slotForgotPassword);
    connect(m_userName, &QLineEdit::textChanged, this, &AuthDialog::enableOKButton);

    auto* emptyLabel = new QLabel(this);
    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_ssoGroup = new QWidget;
    m_ssoGroup->setObjectName(QStringLiteral("AUTH DIALOG SSO GROUP"));

    grid->addWidget(m_logo, 0, 0, 7, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_messageLabel, 0, 2, 1, -1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_infoLabel, 2, 2, 2, -1);
    grid->addWidget(m_ssoGroup, 4, 2, 1, -1, Qt::AlignLeft);
    grid->addWidget(m_separator, 5, 2, 1, -1);
    grid->addWidget(m_userNameLabel, 6, 2, 1, 1);
    grid->addWidget(m_userName, 6, 3, 1, 1);
    grid->addWidget(m_passwordLabel, 7, 2, 1, 1);
    grid->addWidget(m_password, 7, 3, 1, 1);
    grid->addWidget(m_forgotPassword, 8, 1, 1, -1, Qt::AlignRight);
    grid->addWidget(m_busyLabel, 7, 0, 1, 1);
    grid->addWidget(emptyLabel, 9, 0, 1, -1);
    grid->addWidget(m_buttons, 10, 0, 1, -1);
    grid->setRowMinimumHeight(5, kSeparatorRowHeight);

    ShowSignOn(false);
    ShowForm(false);
    setLayout(grid);
    m_password->installEventFilter(this);
    setMinimumWidth(kMinimumWidth);
}

void AuthDialog::ShowForm(bool visible) {
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_userNameLabel, m_userName, m_passwordLabel, m_password, m_forgotPassword}) {
        widget->setVisible(visible);
    }
}

void AuthDialog::ShowSignOn(bool visible) {
    m_ssoGroup->setVisible(visible);
    m_separator->setVisible(visible);
}

void AuthDialog::StartBusy() {
    m_busyLabel->show();
    m_busy->start();
}

void AuthDialog::setIcon(const QIcon& icon) {
    // A program without an icon of its own keeps the built-in logo rather than none.
    if (icon.isNull()) {
        return;
    }
    m_logo->setPixmap(icon.pixmap(kLogoSize, kLogoSize, QIcon::Normal, QIcon::Off));
}

void AuthDialog::ConnectToServer(const QString& server) {
    m_server = server;
    m_infoLabel->setText(tr("applications.logon.info.connectingtoserver").arg(server));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    ShowSignOn(false);
    ShowForm(false);
    if (m_methodsWorker != nullptr) {
        m_methodsWorker->quit();
        m_methodsWorker->wait();
    } else {
        m_methodsWorker = new RetrieveAuthenticationMethodsWorker(m_proxy, server);
        m_methodsWorker->setParent(this);
        connect(m_methodsWorker, &RetrieveAuthenticationMethodsWorker::emitAuthMethods, this,
                &AuthDialog::addAuthMethods);
        connect(m_methodsWorker, &QThread::finished, this, &AuthDialog::busyOff);
        connect(m_methodsWorker, &RetrieveAuthenticationMethodsWorker::emitFailure, this,
                &AuthDialog::slotConnectionFailed);
    }
    StartBusy();
    m_methodsWorker->start(QThread::InheritPriority);
}

void AuthDialog::addAuthMethods(QVector<QMap<QString, QString>> authenticationFlavors) {
    if (m_closed) {
        return;
    }
    bool password = false;
    bool signOn = false;
    for (int index = 0; index < authenticationFlavors.size(); ++index) {
        const QMap<QString, QString>& method = authenticationFlavors.at(index);
        const auto found = method.find(QStringLiteral("signon-method"));
        if (found == method.end()) {
            password = password || method.value(QStringLiteral("type")) == QLatin1String("usr-pw");
            continue;
        }
        if (found.value() != QLatin1String("oidc")) {
            continue;
        }
        signOn = true;
        const QVariant parameters = SignOnParameters(method);
        auto* link = new ClickableLabel(this);
        m_ssoLinks.push_back(link);
        link->setText(tr("applications.logon.button.signinwithsso")
                          .arg(method.value(QStringLiteral("name"))));
        link->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        link->setObjectName(QStringLiteral("AUTH DIALOG SSO ENTRY ") + QString::number(index));
        connect(link, &ClickableLabel::clicked, this, [this, parameters] { ssoLogin(parameters); });
    }
    if (signOn) {
        auto* links = new QVBoxLayout;
        links->setContentsMargins(0, 0, 0, 0);
        for (ClickableLabel* link : m_ssoLinks) {
            links->addWidget(link);
        }
        delete m_ssoGroup->layout();
        m_ssoGroup->setLayout(links);
    }
    if (password && signOn) {
        m_infoLabel->setText(tr("applications.logon.info.basicorssoauth").arg(m_server));
    } else if (signOn) {
        m_infoLabel->setText(tr("applications.logon.info.ssoauth").arg(m_server));
    } else if (password) {
        m_infoLabel->setText(tr("applications.logon.info.basicauth").arg(m_server));
    } else {
        m_infoLabel->setText(QStringLiteral(" "));
    }
    ShowForm(password);
    ShowSignOn(signOn);
    if (m_userName->isVisibleTo(this)) {
        QLineEdit* focus = m_userName->text().isEmpty() ? m_userName : m_password;
        focus->setFocus(Qt::OtherFocusReason);
    }
}

void AuthDialog::busyOff() {
    m_busy->stop();
    m_busyLabel->hide();
    enableOKButton();
    if (m_ssoGroup->isVisibleTo(this)) {
        m_ssoGroup->setEnabled(true);
    }
}

void AuthDialog::enableOKButton(const QString& /*username*/) {
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(m_userName->isVisibleTo(this) && !m_userName->text().isEmpty());
}

void AuthDialog::slotAcceptLogin() {
    const QString userName = m_userName->text();
    const QString password = m_password->text();
    if (m_passwordWorker != nullptr) {
        m_passwordWorker->quit();
        m_passwordWorker->wait();
        m_passwordWorker->setUserName(userName);
        m_passwordWorker->setPassword(password);
    } else {
        m_passwordWorker = new ValidatePasswordWorker(m_proxy, userName, password);
        m_passwordWorker->setParent(this);
        connect(m_passwordWorker, &ValidatePasswordWorker::emitSessionID, this,
                &AuthDialog::receiveSessionID);
        connect(m_passwordWorker, &QThread::finished, this, &AuthDialog::busyOff);
        connect(m_passwordWorker, &ValidatePasswordWorker::emitFailure, this,
                &AuthDialog::slotSignInFailed);
    }
    StartBusy();
    m_passwordWorker->start(QThread::InheritPriority);
}

void AuthDialog::ssoLogin(QVariant meth) {
    if (m_ssoWorker != nullptr) {
        m_ssoWorker->quit();
        m_ssoWorker->wait();
        m_ssoWorker->setMethod(meth);
    } else {
        m_ssoWorker = new ValidateSSOWorker(m_proxy, m_server, meth);
        m_ssoWorker->setParent(this);
        connect(m_ssoWorker, &ValidateSSOWorker::emitSessionID, this,
                &AuthDialog::receiveSessionID);
        connect(m_ssoWorker, &QThread::finished, this, &AuthDialog::busyOff);
        connect(m_ssoWorker, &ValidateSSOWorker::emitFailure, this, &AuthDialog::slotSSOFailed);
    }
    m_ssoGroup->setEnabled(false);
    StartBusy();
    m_ssoWorker->start(QThread::InheritPriority);
}

void AuthDialog::receiveSessionID(const QString& sessionid) {
    if (m_closed) {
        return;
    }
    emit emitSessionID(sessionid);
    m_busy->stop();
    m_busyLabel->hide();
    close();
}

void AuthDialog::ShowFailure(const QString& text, const QString& informative) {
    QMessageBox box;
    box.setWindowTitle(QStringLiteral(" "));
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.setText(text);
    box.setInformativeText(informative);
    box.exec();
}

void AuthDialog::slotConnectionFailed() {
    if (m_closed) {
        return;
    }
    ShowFailure(tr("applications.logon.message.connectingfailed"),
                tr("applications.logon.info.connectingfailed").arg(m_server));
    m_infoLabel->setText(tr("applications.logon.message.connectingfailed2").arg(m_server));
}

void AuthDialog::slotSignInFailed(SignInError error) {
    if (m_closed) {
        return;
    }
    QString informative;
    switch (error) {
    case LoginFailed:
        informative = tr("applications.logon.info.logonfailed");
        break;
    case MaxSessionsReached:
        informative = tr("applications.logon.info.maxsessions");
        break;
    case NeedToBeMemberOf:
        informative = tr("applications.logon.info.notrequiredmembership");
        break;
    default:
        informative = tr("applications.logon.info.fatalerror");
        break;
    }
    ShowFailure(tr("applications.logon.message.logonfailed").arg(m_userName->text()), informative);
}

void AuthDialog::slotSSOFailed(SignInError error) {
    if (m_closed) {
        return;
    }
    QString informative;
    switch (error) {
    case LoginFailed:
        informative = tr("applications.logon.info.logonfailed");
        break;
    case MaxSessionsReached:
        informative = tr("applications.logon.info.maxsessions");
        break;
    case NeedToBeMemberOf:
        informative = tr("applications.logon.info.notrequiredmembership");
        break;
    default:
        informative = tr("applications.logon.info.signinwithssofailed");
        break;
    }
    ShowFailure(tr("applications.logon.message.signinwithssofailed"), informative);
    m_ssoGroup->setEnabled(true);
}

void AuthDialog::slotCheckTooltip() {
    const QPoint corner = m_password->mapToGlobal(QPoint(0, 0));
    if (CapsLockState() == 1) {
        QToolTip::showText(corner, tr("applications.logon.capslock"));
    } else {
        QToolTip::showText(corner, QString());
    }
}

bool AuthDialog::eventFilter(QObject* obj, QEvent* e) {
    if (obj == m_password && e->type() == QEvent::KeyPress) {
        slotCheckTooltip();
    }
    return QDialog::eventFilter(obj, e);
}

void AuthDialog::slotForgotPassword() {
    ForgotPasswordDialog forgot(this, m_server);
    forgot.exec();
}

void AuthDialog::StopWorkers() {
    StopAndWait(m_passwordWorker);
    if (m_ssoWorker != nullptr) {
        // Its wait for the identity provider ends at the next look at the cancel check.
        m_ssoWorker->cancel();
        m_ssoWorker->wait();
    }
    StopAndWait(m_methodsWorker);
}

void AuthDialog::closeEvent(QCloseEvent* event) {
    StopWorkers();
    // A result the workers queued meanwhile finds the dialog closed: no box over nothing, no
    // session the user turned down.
    m_closed = true;
    QDialog::closeEvent(event);
}

} // namespace WJAuthQt
