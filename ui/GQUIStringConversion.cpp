/*
 * Converts text between the core types and Qt's strings. GString crosses as UTF-16 units in both
 * directions, while GBuffer and GName cross as UTF-8 bytes. On the way to Qt, the GString and
 * GBuffer routes turn CR and CRLF into LF and cut the text at the first NUL; QStringFromWString
 * makes only the cut. Nothing here turns LF back into CR on the way out.
 */
#include "ui/GQUIStringConversion.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/GQUIMessageText.h"

#include <cstring>

namespace {

// Widgets never see a CR: editors would show it as a box or a second line break.
void NormaliseLineEnds(QString& text) {
    // Pairs go first; otherwise each CRLF would become two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString FromUtf16Units(const char* bytes, int32_t length) {
    // An odd last byte is dropped: 5 bytes give 2 units.
    const int32_t units = length / 2;
    QString text(units, Qt::Uninitialized);
    if (units > 0)
        std::memcpy(text.data(), bytes, static_cast<size_t>(units) * 2);
    const int nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

} // namespace

QString GetLocalizedQString(int32_t id) {
    return QStringFromGString(GetLocalizedString(id));
}

QStringList GetLocalizedQStringList(int32_t firstId) {
    return QStringListFromGStringList(GetLocalizedStringList(firstId));
}

QString GetLocalizedQStringWrapped(int32_t id) {
    return WrapMessageText(GetLocalizedQString(id));
}

QString QStringFromGString(const GString& text) {
    // This buffer has to stay alive while FromUtf16Units copies from its data.
    const GBuffer units = text.Encode(GUnicodeEncodingGet());
    QString result = FromUtf16Units(units.Data(), units.Length());
    NormaliseLineEnds(result);
    return result;
}

QStringList QStringListFromGStringList(const GTable<GString>& texts) {
    QStringList result;
    result.reserve(texts.GetCount());
    for (int32_t i = 0; i < texts.GetCount(); ++i)
        result.append(QStringFromGString(texts[i]));
    return result;
}

QString QStringFromGBuffer(const GBuffer& bytes) {
    QByteArray copy(bytes.Data(), bytes.Length());
    // Works on the raw bytes before decoding, which UTF-8 allows because CR, LF and NUL never
    // occur inside a multi-byte character.
    copy.replace("\r\n", "\n");
    copy.replace('\r', '\n');
    const int nul = copy.indexOf('\0');
    if (nul >= 0)
        copy.truncate(nul);
    return QString::fromUtf8(copy);
}

QString QStringFromGName(const GName& name) {
    // The default name becomes a null string, and GNameFromQString turns a null string back into
    // the default name; an empty string that is not null is assigned as empty text.
    if (name == GName())
        return QString();
    return QStringFromGBuffer(name.Text());
}

QString QStringFromGPathName(const GPathName& path) {
    return QStringFromGString(path.GetString());
}

QString QStringFromWString(const std::u16string& text) {
    if (text.empty())
        return QString();
    QString result = QString::fromUtf16(text.data(), static_cast<int>(text.size()));
    const int nul = result.indexOf(QChar(0));
    if (nul >= 0)
        result.truncate(nul);
    return result;
}

GString GStringFromQString(const QString& text, bool check) {
    // The length is in bytes, two for each UTF-16 unit: 3 units are passed as 6.
    return GString(text.utf16(), text.size() * 2, GUnicodeEncodingGet(), check);
}

GTable<GString> GStringListFromQStringList(const QStringList& texts) {
    GTable<GString> result;
    for (const QString& text : texts)
        result.Append(GStringFromQString(text, true));
    return result;
}

GPathName GPathNameFromQString(const QString& text, bool check) {
    return GPathName(GStringFromQString(text, check));
}

GBuffer GBufferFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return GBuffer(utf8.constData(), utf8.size());
}

GName GNameFromQString(const QString& text) {
    GName name;
    if (!text.isNull())
        name.Assign(GBufferFromQString(text));
    return name;
}
