#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class GPathName;

// "Resources" beside the program's folder: the application's own resources, the same folder
// main loads the translation from.
GPathName GetResourcesFolder();
// The folders searched for a resource by name: the application's resources, then the engine's
// ("Resources" beside the program, the default of special folder 11).
QStringList GetResourceFolders();
// The first file of the name in the folders, or the empty text.
QString FindResourceFile(const QString& name, const QStringList& folders);

// The path of "SplashScreen.png", empty when there is none.
QString LoadSplashPicture();

constexpr const char* kBuiltInVersionText = "22.1.0 - Build 158";
constexpr int kVersionTextMaxCharacters = 127;
// The built-in text, or the first line of "Version.txt" cut to 127 characters.
QString ReadVersionText();
QString ReadVersionText(const QStringList& folders);

// Where the version and the progress message are drawn, in pixels of the picture.
const QRect kVersionTextRect(455, 28, 230, 26);
const QRect kMessageTextRect(170, 263, 515, 22);
