#pragma once

#include <QString>

// The editor's own two settings, kept in the user's preference file.
class EditorSettings {
public:
    QString GetServer() const { return mServer; }
    QString GetLengthUnitSymbol() const { return mLengthUnitSymbol; }
    void SetServer(const QString& server) { mServer = server; }
    void SetLengthUnitSymbol(const QString& symbol) { mLengthUnitSymbol = symbol; }

private:
    // The server's host name as typed; empty to work without a server.
    QString mServer;
    QString mLengthUnitSymbol;
};

constexpr const char* kEditorSettingsGroup = "WJ_VarluneProfileEditor";
constexpr const char* kServerKey = "Server";
constexpr const char* kLengthUnitSymbolKey = "LengthUnitSymbol";

// Missing values read as empty; an empty unit reads as points ("pt").
void ReadEditorSettings(EditorSettings& settings);
// Stores both values at the user's level and saves every preference file.
void WriteEditorSettings(const EditorSettings& settings);
