/*
 * Makes, recognises, deletes and sweeps the temporary files of action lists. A process-wide set of
 * absolute paths ties the functions together: creating adds a path, deleting takes it out, and the
 * sweep spares what is in it.
 */
#include "ui/profileeditor/GpevTemporaryActionLists.h"

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace {

constexpr int32_t kPrivateTemporaryFolder = -2;
// The core's "no unique name could be made".
constexpr int32_t kNoFileMade = 40063;

QSet<QString>& MadeFiles() {
    static QSet<QString> files;
    return files;
}

// Makes the path absolute, so that relative and absolute spellings give one key. Links are not
// resolved.
QString Key(const GPathName& path) {
    return QFileInfo(QStringFromGPathName(path)).absoluteFilePath();
}

} // namespace

void GpevCreateTemporaryActionList(GPathName& created) {
    GPathName pattern(kPrivateTemporaryFolder);
    if (pattern.IsEmpty())
        throw GSimpleException(kNoFileMade);
    pattern.Append(GPathName(GStringFromQString(QStringLiteral("ActionList_XXXXXXX.tmp"), false)));
    pattern.CreateUniqueFile(created);
    // Recorded only after the file exists, so an exception from CreateUniqueFile leaves the set as
    // it was.
    MadeFiles().insert(Key(created));
}

bool GpevIsTemporaryActionList(const GPathName& path) {
    return MadeFiles().contains(Key(path));
}

bool GpevDeleteTemporaryActionList(const GPathName& path) {
    const QString key = Key(path);
    // The path leaves the set before the file is touched, so a second call for it answers false
    // whatever became of the file.
    if (!MadeFiles().remove(key))
        return false;
    QFileInfo info(key);
    // Something put in its place is not ours to delete.
    if (info.isSymLink() || !info.isFile())
        return false;
    return QFile::remove(key);
}

int32_t GpevSweepTemporaryActionLists() {
    const GPathName folder(kPrivateTemporaryFolder);
    if (folder.IsEmpty())
        return 0;
    const QDir dir(QStringFromGPathName(folder));
    // Exactly seven digits must stand where the template has its X's: ActionList_0000042.tmp
    // matches, ActionList_42.tmp does not.
    static const QRegularExpression pattern(QStringLiteral("^ActionList_[0-9]{7}\\.tmp$"));
    int32_t count = 0;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.isSymLink() || !info.isFile() || !pattern.match(info.fileName()).hasMatch())
            continue;
        if (MadeFiles().contains(info.absoluteFilePath()))
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            ++count;
    }
    return count;
}
