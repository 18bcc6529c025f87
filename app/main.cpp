/*
 * Initializes the module, creates the Qt application, installs the translation for the system
 * locale and runs the event loop between Start and Shutdown; an exception from Start gives exit
 * code 1.
 */
#include "app/Application.h"
#include "app/ModuleInitialization.h"

#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    __ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__();
    Application application(argc, argv);
    QTranslator translator;
    translator.load(
        QStringLiteral("qzv_") + QLocale::system().name(),
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources")),
        QString(), QString());
    // Qt keeps only the pointer, so the translator has to live as long as the event loop runs.
    QCoreApplication::installTranslator(&translator);
    try {
        application.Start();
    } catch (const std::exception& error) {
        std::cerr << "start-up failed: " << error.what() << std::endl;
        return 1;
    }
    const int result = QApplication::exec();
    application.Shutdown();
    return result;
}
