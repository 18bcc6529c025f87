#include "core/settings/GPreferenceFiles.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/platform/posix/PPosixFileReplacer.h"
#include "core/settings/GDictBufferReader.h"
#include "core/settings/GDictionaryText.h"
#include "core/settings/GPrefFileModule.h"
#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPrefSharedFileModule.h"
#include "core/settings/GPreferences.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GText2BinStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <string>

namespace {

constexpr int32_t kUserPreferencesFolder = 35;
constexpr int32_t kGPreferenceFilesCommonPreferencesFolder = 33;

GPathName FileIn(int32_t folderId, const GString& name) {
    GPathName path(GPathName(folderId), GPathName("prefs"));
    path.SetFileName(name);
    return path;
}

} // namespace

void LoadPreferenceModules(const GString& programName, int32_t flags) {
    if (flags & kPrefModuleUserFile) {
        const GPathName path = FileIn(kUserPreferencesFolder, programName + GString(".uprefs"));
        RegisterPreferenceModule(kPrefLevelUser, new GPrefFileModule(path, GetPreferenceEncoding()),
                                 true);
    }
    if (flags & kPrefModuleSharedFile) {
        const GPathName path = FileIn(kUserPreferencesFolder, GString("Ostrivo.uprefs"));
        RegisterPreferenceModule(kPrefLevelShared,
                                 new GPrefSharedFileModule(path, GUnicodeEncodingGet()), true);
    }
    if (flags & kPrefModuleSystemFile) {
        const GPathName path = FileIn(kGPreferenceFilesCommonPreferencesFolder, programName + GString(".sprefs"));
        RegisterPreferenceModule(kPrefLevelSystem,
                                 new GPrefFileModule(path, GetPreferenceEncoding()), true);
    }
    if (flags & kPrefModuleMemory)
        RegisterPreferenceModule(kPrefLevelMemory, new GPrefMemoryModule(), true);
}

void WritePreferenceFile(const GPrefGroups& groups, GOutStream& out, GEncoding* encoding) {
    GText2BinStream writer(out, encoding);
    writer.WriteChars("#BEGINPREFS");
    writer.WriteLineEnd();
    for (int32_t i = groups.Next(0); i >= 0; i = groups.Next(i + 1)) {
        const GPrefGroup& keys = groups.ValueAt(i);
        if (keys.Count() == 0)
            continue;
        writer.WriteLineEnd();
        writer.WriteQuotedString(GString(groups.KeyAt(i), GAsciiEncodingGet(), true));
        writer.WriteLineEnd();
        WriteDictionaryText(keys, writer);
    }
    writer.WriteLineEnd();
    writer.WriteChars("#ENDPREFS");
    writer.WriteLineEnd();
    writer.Flush();
}

bool ReadPreferenceFile(const GPathName& path, GEncoding* encoding, GPrefGroups& groups) {
    const GExceptionContextScope context(path);
    GFileInStream in(path);
    GDictBufferReader<GBuffer, GString> reader(groups);
    reader.Read(in, encoding);
    return reader.IsComplete();
}

void StorePreferenceFile(const GPathName& path, const GPrefGroups& groups, GEncoding* encoding,
                         bool keepOld) {
    path.CheckAbsolutePath();
    GBuffer bytes;
    {
        GMemoryOutStream out(&bytes);
        WritePreferenceFile(groups, out, encoding);
    }
    path.GetParent().CreateFolder();
    if (keepOld && path.IsFile())
        path.CopyFile(DamagedPreferenceFileCopy(path), true, false);

    const GExceptionContextScope context(path);
    GString native;
    ToLongNativeString(path, native);
    const std::string nativeBytes = GString::ToStdString(native, GUtf8EncodingGet());
    PPosixFileReplacer::Replace(nativeBytes.c_str(), bytes.Data(),
                                static_cast<size_t>(bytes.Length()));
}

GPathName DamagedPreferenceFileCopy(const GPathName& path) {
    GPathName copy(path);
    copy.SetFileName(path.GetFileName() + GString(".damaged"));
    return copy;
}
