#include "app/ApplicationResources.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace {

// A first line of 127 characters takes at most 4 bytes each; reading a little more than that
// finds its end without ever taking in a large file.
constexpr qint64 kVersionReadLimit = kVersionTextMaxCharacters * 4 + 4;

QString FirstLineCut(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    const int end = text.indexOf(QRegExp(QStringLiteral("[\\r\\n]")));
    if (end >= 0)
        text.truncate(end);
    const QVector<uint> characters = text.toUcs4();
    if (characters.size() <= kVersionTextMaxCharacters)
        return text;
    return QString::fromUcs4(characters.constData(), kVersionTextMaxCharacters);
}

} // namespace

// The splash screen looks here before the foundation runs, so the program's folder comes from
// the toolkit rather than from the special folders.
namespace {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

} // namespace

GPathName GetResourcesFolder() {
    const QString folder = QDir::cleanPath(ProgramFolder() + QStringLiteral("/../Resources"));
    return GPathName(GStringFromQString(folder, false));
}

QStringList GetResourceFolders() {
    return {QDir::cleanPath(ProgramFolder() + QStringLiteral("/../Resources")),
            QDir::cleanPath(ProgramFolder() + QStringLiteral("/Resources"))};
}

QString FindResourceFile(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QFileInfo file(QDir(folder), name);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

QString LoadSplashPicture() {
    return FindResourceFile(QStringLiteral("SplashScreen.png"), GetResourceFolders());
}

QString ReadVersionText() {
    return ReadVersionText(GetResourceFolders());
}

QString ReadVersionText(const QStringList& folders) {
    const QString path = FindResourceFile(QStringLiteral("Version.txt"), folders);
    if (path.isEmpty())
        return QString::fromLatin1(kBuiltInVersionText);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString::fromLatin1(kBuiltInVersionText);
    return FirstLineCut(file.read(kVersionReadLimit));
}
