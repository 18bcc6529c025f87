#pragma once

#include <QFileDialog>
#include <QModelIndex>
#include <QString>

class FileTypeEntry;
class GPathName;
class GString;
class QAbstractItemModel;
template <typename T>
class GTable;

// The platform's file dialogs with filters made from the core's file types. Every chooser
// answers true when something was chosen; an empty start folder starts in the home folder.

bool ChooseFolder(GPathName& path, const QString& title, const GPathName& startFolder);
// Keeps path when cancelled.
bool ChooseFolderWithOptions(GPathName& path, const QString& title, QFileDialog::Options options,
                             const GPathName& startFolder);
// Appends the chosen files.
bool ChooseFilesToOpen(GTable<GPathName>& paths, const QString& title,
                       const GTable<const FileTypeEntry*>& types, const GPathName& startFolder);
bool ChooseFilesToOpenOfType(GTable<GPathName>& paths, const QString& title,
                             const FileTypeEntry* type, const GPathName& startFolder);
bool ChooseFileToOpenOfTypes(GPathName& path, const QString& title,
                             const GTable<const FileTypeEntry*>& types,
                             const GPathName& startFolder);
bool ChooseFileToOpen(GPathName& path, const QString& title, const FileTypeEntry* type,
                      const GPathName& startFolder);
// Empties path first; a "/" in the proposed name becomes "-".
bool ChooseFileToSave(GPathName& path, const QString& title, const QString& proposedName,
                      const GPathName& startFolder, const FileTypeEntry* type);
bool ChooseFileToSaveFromHome(GPathName& path, const QString& title, const QString& proposedName,
                              const FileTypeEntry* type);

// "Text Files (*.txt *.log);;All Files(*)": one entry per display name, in the order the names
// first occur. The All Files entry matches every name, also names without a dot.
void BuildFileTypeFilter(const GTable<const FileTypeEntry*>& types, QString& filter);
constexpr const char* kAllFilesPattern = "(*)";

void PathTextOrEmpty(GString& text, const GPathName& path);
QString PathQStringOrEmpty(const GPathName& path);
// The one row whose data for the role equals the text, searched through the whole tree; an
// invalid index when none or several rows hold it.
QModelIndex FindModelIndexOfText(const QAbstractItemModel& model, const QString& text, int role);
QModelIndex FindModelIndexOfPath(const QAbstractItemModel& model, const GPathName& path,
                                 int role);
bool TextOfModelIndex(const QModelIndex& index, int role, QString& text);
bool PathOfModelIndex(const QModelIndex& index, int role, GPathName& path);
