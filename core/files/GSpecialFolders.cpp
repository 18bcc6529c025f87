#include "core/files/GSpecialFolders.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/platform/posix/PPosixPrivateFolder.h"
#include "core/platform/posix/PPosixSystemFolders.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"

#include <memory>

namespace {

std::unique_ptr<GDict<int32_t, GPathName>>& GSpecialFoldersRegistry() {
    static std::unique_ptr<GDict<int32_t, GPathName>> registry;
    if (!registry)
        registry.reset(new GDict<int32_t, GPathName>);
    return registry;
}

GPathName FromNative(const std::string& native) {
    GPathName path;
    if (!native.empty())
        path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

GPathName Below(const GPathName& folder, const char* name) {
    if (folder.IsEmpty())
        return folder;
    GPathName path(folder);
    path.AppendText(GString(name));
    return path;
}

bool Redirected(int32_t id, GPathName& path) {
    const std::string value =
        PPosixSystemFolders::AbsoluteFromEnvironment(SpecialFolderVariable(id).c_str());
    if (value.empty())
        return false;
    path = FromNative(value);
    return true;
}

GPathName PrivateTempFolder() {
    try {
        return FromNative(PPosixPrivateFolder::Ensure(PPosixSystemFolders::TempFolder(), "QzvTmp"));
    } catch (const GException&) {
        return GPathName();
    }
}

GPathName ProgramFile() {
    GPathName path;
    path.SetToExecutableFile();
    return path;
}

GPathName DefaultFor(int32_t id) {
    GPathName path;
    switch (id) {
    case -1:
        path.SetToWindowsFolder();
        return path;
    case -2:
        return PrivateTempFolder();
    case -3:
        path.SetToShellFolder(35);
        return path;
    case -4:
    case -8:
        path.SetToShellFolder(26);
        return path;
    case -5:
    case -6:
        return ProgramFile();
    case -7:
        path.SetToShellFolder(37);
        return path;
    case 7:
        return Below(GPathName(11), "CMap");
    case 11:
        return Below(GPathName(-6).GetParent(), "Resources");
    case 21:
        return Below(GPathName(11), "FontMetrics");
    case 22:
        return Below(GPathName(11), "Lng");
    case 23:
        return Below(GPathName(11), "ICC");
    case 33:
        return Below(GPathName(-3), "Ostrivo Prefs Folder");
    case 35:
        return Below(GPathName(-4), "Ostrivo Prefs Folder");
    case 52:
        return Below(GPathName(11), "xml");
    case 53:
        return Below(GPathName(-8), "Ostrivo");
    case 54:
        return Below(GPathName(11), "Artwork");
    default:
        return path;
    }
}

void RegisterUnlessRedirected(int32_t id, const GPathName& path) {
    GPathName redirected;
    RegisterSpecialFolder(id, Redirected(id, redirected) ? redirected : path);
}

} // namespace

std::string SpecialFolderVariable(int32_t id) {
    const int64_t wide = id;
    return "QZV_FOLDER_" + (wide < 0 ? "M" + std::to_string(-wide) : std::to_string(wide));
}

void RegisterSpecialFolder(int32_t id, const GPathName& path) {
    GSpecialFoldersRegistry()->Set(id, path);
}

void ClearSpecialFolders() {
    GSpecialFoldersRegistry().reset();
}

GPathName::GPathName(int32_t specialFolderId) {
    if (const GPathName* known = GSpecialFoldersRegistry()->Find(specialFolderId)) {
        *this = *known;
        return;
    }
    GPathName path;
    if (!Redirected(specialFolderId, path))
        path = DefaultFor(specialFolderId);
    RegisterSpecialFolder(specialFolderId, path);
    *this = path;
}

void RegisterApplicationSpecialFolders() {
    RegisterUnlessRedirected(34, Below(GPathName(33), "VarluneProfileEditor"));
    RegisterUnlessRedirected(36, Below(GPathName(35), "VarluneProfileEditor"));
    const GPathName programFolder = ProgramFile().GetParent();
    const GPathName resources =
        programFolder.IsEmpty() ? programFolder : Below(programFolder.GetParent(), "Resources");
    const struct {
        int32_t id;
        const char* name;
    } kResourceFolders[] = {
        {54, "Artwork"}, {7, "CMap"}, {22, "Lng"}, {51, "VariableSets"}, {23, "ICC"}};
    for (const auto& folder : kResourceFolders)
        RegisterUnlessRedirected(folder.id, Below(resources, folder.name));
    RegisterUnlessRedirected(-2, PrivateTempFolder());
}
