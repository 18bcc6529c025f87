#include "app/ApplicationResources.h"

#include "core/files/GPathName.h"
#include "ui/GQUIStringConversion.h"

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

GPathName GetResourcesFolder() {
    GPathName program(int32_t(-6));
    return GPathName(program.GetParent().GetParent(), GPathName("Resources"));
}

QStringList GetResourceFolders() {
    QStringList folders;
    folders << QStringFromGPathName(GetResourcesFolder());
    const QString engine = QStringFromGPathName(GPathName(int32_t(11)));
    if (!engine.isEmpty() && !folders.contains(engine))
        folders << engine;
    return folders;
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
