#include "ui/GQUIFileChoosers.h"

#include "core/containers/GTable.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

constexpr int32_t kAllFilesText = 2021;

QString StartFolderText(const GPathName& startFolder) {
    return startFolder.IsEmpty() ? QDir::homePath() : QStringFromGPathName(startFolder);
}

GPathName PathOfChosenText(const QString& text) {
    GPathName path;
    path.SetNativePath(GStringFromQString(text, false));
    return path;
}

GTable<const FileTypeEntry*> ListOfOne(const FileTypeEntry* type) {
    GTable<const FileTypeEntry*> types;
    if (type)
        types.Append(type);
    return types;
}

} // namespace

void BuildFileTypeFilter(const GTable<const FileTypeEntry*>& types, QString& filter) {
    filter.clear();
    std::vector<std::pair<QString, QStringList>> names;
    for (int32_t i = 0; i < types.GetCount(); ++i) {
        if (!types[i])
            continue;
        const QString name = QStringFromGString(types[i]->GetName());
        const QString pattern =
            QStringLiteral("*.") + QStringFromGString(types[i]->GetExtension());
        auto found = names.begin();
        while (found != names.end() && found->first != name)
            ++found;
        if (found == names.end())
            names.emplace_back(name, QStringList(pattern));
        else
            found->second.append(pattern);
    }
    for (const auto& entry : names) {
        if (!filter.isEmpty())
            filter += QStringLiteral(";;");
        filter += entry.first + QStringLiteral(" (") + entry.second.join(QLatin1Char(' ')) +
                  QLatin1Char(')');
    }
    if (!filter.isEmpty())
        filter += QStringLiteral(";;");
    filter += GetLocalizedQString(kAllFilesText) + QLatin1String(kAllFilesPattern);
}

bool ChooseFolder(GPathName& path, const QString& title, const GPathName& startFolder) {
    const QString chosen = QFileDialog::getExistingDirectory(
        GetDialogParent(), title, StartFolderText(startFolder), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) {
        path.Clear();
        return false;
    }
    path = PathOfChosenText(chosen);
    return true;
}

bool ChooseFolderWithOptions(GPathName& path, const QString& title, QFileDialog::Options options,
                             const GPathName& startFolder) {
    const QString chosen = QFileDialog::getExistingDirectory(
        GetDialogParent(), title, StartFolderText(startFolder), options);
    if (chosen.isEmpty())
        return false;
    path = PathOfChosenText(chosen);
    return true;
}

bool ChooseFilesToOpen(GTable<GPathName>& paths, const QString& title,
                       const GTable<const FileTypeEntry*>& types, const GPathName& startFolder) {
    QString filter;
    BuildFileTypeFilter(types, filter);
    const QStringList chosen = QFileDialog::getOpenFileNames(
        GetDialogParent(), title, StartFolderText(startFolder), filter, nullptr);
    if (chosen.isEmpty())
        return false;
    for (const QString& text : chosen)
        paths.Append(PathOfChosenText(text));
    return true;
}

bool ChooseFilesToOpenOfType(GTable<GPathName>& paths, const QString& title,
                             const FileTypeEntry* type, const GPathName& startFolder) {
    return ChooseFilesToOpen(paths, title, ListOfOne(type), startFolder);
}

bool ChooseFileToOpenOfTypes(GPathName& path, const QString& title,
                             const GTable<const FileTypeEntry*>& types,
                             const GPathName& startFolder) {
    QString filter;
    BuildFileTypeFilter(types, filter);
    const QString chosen = QFileDialog::getOpenFileName(
        GetDialogParent(), title, StartFolderText(startFolder), filter, nullptr);
    if (chosen.isEmpty())
        return false;
    path = PathOfChosenText(chosen);
    return true;
}

bool ChooseFileToOpen(GPathName& path, const QString& title, const FileTypeEntry* type,
                      const GPathName& startFolder) {
    return ChooseFileToOpenOfTypes(path, title, ListOfOne(type), startFolder);
}

bool ChooseFileToSave(GPathName& path, const QString& title, const QString& proposedName,
                      const GPathName& startFolder, const FileTypeEntry* type) {
    QString name = proposedName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    path.Clear();
    QString start;
    if (startFolder.IsEmpty())
        start = QDir::homePath() + QLatin1Char('/') + name;
    else
        start = QStringFromGPathName(
            GPathName(startFolder, GPathName(GStringFromQString(name, false))));
    QString filter;
    BuildFileTypeFilter(ListOfOne(type), filter);
    const QString chosen =
        QFileDialog::getSaveFileName(GetDialogParent(), title, start, filter, nullptr);
    if (chosen.isEmpty())
        return false;
    path = PathOfChosenText(chosen);
    return true;
}

bool ChooseFileToSaveFromHome(GPathName& path, const QString& title, const QString& proposedName,
                              const FileTypeEntry* type) {
    return ChooseFileToSave(path, title, proposedName, GPathName(), type);
}

void PathTextOrEmpty(GString& text, const GPathName& path) {
    if (path.IsEmpty())
        text.Clear();
    else
        text = path.GetString();
}

QString PathQStringOrEmpty(const GPathName& path) {
    return path.IsEmpty() ? QString() : QStringFromGPathName(path);
}

QModelIndex FindModelIndexOfText(const QAbstractItemModel& model, const QString& text, int role) {
    const QModelIndex first = model.index(0, 0);
    if (!first.isValid())
        return QModelIndex();
    const QModelIndexList hits =
        model.match(first, role, QVariant(text), 2, Qt::MatchExactly | Qt::MatchRecursive);
    return hits.size() == 1 ? hits.first() : QModelIndex();
}

QModelIndex FindModelIndexOfPath(const QAbstractItemModel& model, const GPathName& path,
                                 int role) {
    return FindModelIndexOfText(model, QStringFromGPathName(path), role);
}

bool TextOfModelIndex(const QModelIndex& index, int role, QString& text) {
    if (!index.isValid())
        return false;
    const QVariant data = index.data(role);
    if (data.type() != QVariant::String)
        return false;
    text = data.toString();
    return true;
}

bool PathOfModelIndex(const QModelIndex& index, int role, GPathName& path) {
    QString text;
    if (!TextOfModelIndex(index, role, text))
        return false;
    path = GPathNameFromQString(text, true);
    return true;
}
