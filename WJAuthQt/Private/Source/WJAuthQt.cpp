#include "WJAuthQt/WJAuthQt.h"

#include "QJServer/A_TProxy.h"
#include "QJServer/qj_module.h"
#include "RIZAror/zqm_module.h"
#include "WJAuthQt/AuthDialog.h"
#include "WJAuthQt/AuthInterface.h"
#include "WJAuthQt/RetrieveAuthenticationMethodsWorker.h"
#include "WJAuthQt/SignInError.h"
#include "ZQTypes/LumSys/PackageRegistry.h"
#include "ZQTypes/zq_initialization.h"

#include <QApplication>
#include <QDebug>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <cstdlib>
#include <system_error>

extern "C" bool __ZQ_INITIALIZATION_FUNCTION_WJAuthQt__() {
    static bool initialized = false;
    if (initialized) {
        return true;
    }
    initialized = __ZQ_INITIALIZATION_FUNCTION_qjserver_c__() &&
                  __ZQ_INITIALIZATION_FUNCTION_zqtypes__() &&
                  __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    return initialized;
}

namespace WJAuthQt {

namespace {

const QString kCataloguePrefix = QStringLiteral(":/Strings/WJAuthQt_");

// An application made here stays for the rest of the process, with the arguments it was given
// (or the library's name when there are none: the toolkit needs one).
void EnsureApplication(int argc, char** argv) {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static char name[] = "WJAuthQt";
    static char* fallback[] = {name, nullptr};
    static int count = 0;
    if (argc > 0 && argv != nullptr) {
        count = argc;
    } else {
        count = 1;
        argv = fallback;
    }
    new QApplication(count, argv);
}

// The catalogue of the language asked for, or of the system's; false when none loads.
bool LoadLanguage(QTranslator& translator, const std::string& language) {
    if (!language.empty()) {
        const QString asked = QString::fromUtf8(language.c_str());
        if (translator.load(kCataloguePrefix + asked) ||
            translator.load(kCataloguePrefix + QLocale(asked).name())) {
            return true;
        }
        qWarning().noquote() << QStringLiteral("Failed to load translations for ") + asked;
        return false;
    }
    if (translator.load(kCataloguePrefix + QLocale::system().name()) ||
        translator.load(QLocale(), QStringLiteral("WJAuthQt"), QStringLiteral("_"),
                        QStringLiteral(":/Strings"), QString())) {
        return true;
    }
    QString name = QLocale().bcp47Name();
    while (!name.isEmpty()) {
        const int cut = name.lastIndexOf(QLatin1Char('_'));
        name = cut < 0 ? QString() : name.left(cut);
        if (translator.load(kCataloguePrefix + name)) {
            return true;
        }
    }
    return false;
}

QIcon ProgramIcon() {
    std::u16string path;
    if (!LumSys::Packages::GetExecutablePath(path)) {
        throw std::system_error(errno, std::system_category(), "the program's path");
    }
    return QFileIconProvider().icon(
        QFileInfo(QString::fromUtf16(path.data(), static_cast<int>(path.size()))));
}

} // namespace

A_TProxy* CreateProxy(const std::string& host, int mode) {
    if (mode == 0) {
        mode = ZQM_TClient::IsPrivateNetworkHost(ZQ_TString(host.c_str())) ? 1 : 2;
    }
    ZQM_TClient::SetUseTunnel(mode == 2);
    ZQM_TClient::SetUserAgent(ZQM_TClient::MakeUserAgent(ZQ_TString(), ZQ_TString()));
    auto proxy = std::make_unique<A_TProxy>();
    std::string target = host;
    if (target.empty()) {
        if (const char* server = std::getenv("ZQ_SERVER")) {
            target = server;
        }
    }
    proxy->SetServer(ZQ_TString(target.c_str()), ZQ_TString("QJServer"), 0, 0);
    return proxy.release();
}

WJAuthQt::WJAuthQt(A_TProxy* proxy, const std::string& serverName)
    : m_interface(std::make_unique<AuthInterface>(proxy, serverName)) {}

WJAuthQt::~WJAuthQt() = default;

std::optional<std::string> WJAuthQt::SignIn(int argc, char** argv, const std::string& language) {
    EnsureApplication(argc, argv);
    qRegisterMetaType<AuthMethodList>("QVector<QMap<QString, QString>>");
    qRegisterMetaType<SignInError>("WJAuthQt::SignInError");

    // English stays installed beneath the language's catalogue: a text the language lacks, or a
    // language without a catalogue, shows English rather than the bare key.
    QTranslator english;
    if (!english.load(kCataloguePrefix + QStringLiteral("en"))) {
        qWarning() << "Failed to load english translations";
    }
    QTranslator translator;
    QCoreApplication::installTranslator(&english);
    if (LoadLanguage(translator, language)) {
        QCoreApplication::installTranslator(&translator);
    }

    m_interface->ClearSessionId();
    AuthDialog dialog(nullptr, m_interface->GetProxy(),
                      QString::fromUtf8(m_interface->GetServerName().c_str()));
    dialog.setIcon(ProgramIcon());
    QObject::connect(&dialog, &AuthDialog::emitSessionID, m_interface.get(),
                     &AuthInterface::receiveSessionID);
    dialog.exec();
    QCoreApplication::processEvents();
    return m_interface->GetSessionId();
}

} // namespace WJAuthQt
