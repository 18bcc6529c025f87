#include "app/EditorSettings.h"

#include "core/localization/GLengthUnits.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

void ReadEditorSettings(EditorSettings& settings) {
    const GBuffer group(kEditorSettingsGroup);
    settings.SetServer(
        QStringFromGString(GetPreferenceValueAtLevel(kPrefLevelUser, group, GBuffer(kServerKey))));
    QString symbol = QStringFromGString(
        GetPreferenceValueAtLevel(kPrefLevelUser, group, GBuffer(kLengthUnitSymbolKey)));
    if (symbol.isEmpty())
        symbol = QStringFromGString(GetUnitAbbreviation(0));
    settings.SetLengthUnitSymbol(symbol);
}

void WriteEditorSettings(const EditorSettings& settings) {
    const GBuffer group(kEditorSettingsGroup);
    SetPreference(kPrefLevelUser, group, GBuffer(kServerKey),
                  GStringFromQString(settings.GetServer(), false));
    SetPreference(kPrefLevelUser, group, GBuffer(kLengthUnitSymbolKey),
                  GStringFromQString(settings.GetLengthUnitSymbol(), false));
    SavePreferences();
}
