#include "ui/GQUIGeometrySettings.h"

#include "core/files/GPathName.h"
#include "ui/GQUIStringConversion.h"

#include <QHeaderView>
#include <QSettings>

namespace {

constexpr int32_t kPreferenceFolder = 36;
constexpr const char* kGeometrySettingsName = "UIGeometrySettingsQt5.ini";

QString HeaderStateKey(const QHeaderView* header) {
    const QObject* owner = header->parent() ? header->parent() : header;
    return QStringLiteral("State/") + QLatin1String(header->metaObject()->className()) +
           QLatin1Char('_') + owner->objectName();
}

} // namespace

QString GetGeometrySettingsPath() {
    const GPathName folder(kPreferenceFolder);
    if (folder.IsEmpty())
        return QString();
    return QStringFromGPathName(GPathName(folder, GPathName(kGeometrySettingsName)));
}

void SaveHeaderViewState(QHeaderView* header) {
    const QString path = GetGeometrySettingsPath();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(HeaderStateKey(header), header->saveState());
}

void RestoreHeaderViewState(QHeaderView* header) {
    const QString path = GetGeometrySettingsPath();
    if (path.isEmpty())
        return;
    const QSettings settings(path, QSettings::IniFormat);
    const QString key = HeaderStateKey(header);
    if (settings.contains(key))
        header->restoreState(settings.value(key).toByteArray());
}
