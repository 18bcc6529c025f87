#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class GBuffer;
class GName;
class GPathName;
class GString;
template <typename T>
class GTable;

// The one bridge between the toolkit's strings and the core's texts, and the way the user
// interface gets its visible texts. Text from the core is cut at its first NUL and has its line
// ends made single LFs; text going to the core is passed as it is. None of these fail.

// The text of a message id (neutral table, current language, English); empty when unknown.
QString GetLocalizedQString(int32_t id);
// The texts of firstId, firstId + 1, ... up to the first id no table holds.
QStringList GetLocalizedQStringList(int32_t firstId);
// GetLocalizedQString through WrapMessageText, for message boxes.
QString GetLocalizedQStringWrapped(int32_t id);

QString QStringFromGString(const GString& text);
QStringList QStringListFromGStringList(const GTable<GString>& texts);
// The bytes are UTF-8.
QString QStringFromGBuffer(const GBuffer& bytes);
// The null name gives an empty string.
QString QStringFromGName(const GName& name);
QString QStringFromGPathName(const GPathName& path);
// UTF-16 units of the platform's wide strings; an empty one gives a null QString.
QString QStringFromWString(const std::u16string& text);

// Exactly the string's UTF-16 units (embedded NULs kept); check has the encoding check them.
GString GStringFromQString(const QString& text, bool check);
GTable<GString> GStringListFromQStringList(const QStringList& texts);
GPathName GPathNameFromQString(const QString& text, bool check);
// UTF-8.
GBuffer GBufferFromQString(const QString& text);
// A null string gives the null name, an empty one the interned empty name.
GName GNameFromQString(const QString& text);
