/*
 * Recognises file specifications and turns the one behind an external stream into a path.
 * ResolveExternalFile picks the name out of the dictionary, ResolveFileSpecPath checks its text,
 * and TryResolve looks it up inside the document's folder under a size limit. Both resolvers empty
 * path first, so a failure never leaves the caller with an older value.
 */
#include "visitors/structure/GAVFileSpecHelpers.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/native/GAExternalFilePath.h"
#include "pdf/native/GAStreamNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

namespace {
namespace filespechelpers {

bool IsNameObject(const GAObject& object, const char* text) {
    return object.GetType() == GAObjectImp::kName && GAName(object).EqualsChars(text);
}

bool IsPresent(const GADict& dict, const char* key) {
    // A key whose value is null counts as missing.
    return dict.HasKey(GName(key)) && dict.Get(GName(key)).GetType() != GAObjectImp::kNull;
}

// Linux and every other system without a platform key of its own read the Unix entry.
const char* const kPlatformKey = "Unix";

bool TryResolve(const GString& name, const GPathName& folder, GPathName& path) {
    return ResolveExternalFileInside(folder, name, GAStreamNativeImp::kMaxExternalFileSize, path);
}

} // namespace filespechelpers
} // namespace

bool IsFileSpecDict(const GADict& dict) {
    using namespace filespechelpers;
    const GAObject type = dict.Get(GName("Type"));
    return IsNameObject(type, "Filespec") || IsNameObject(type, "F");
}

bool IsExternalStream(const GADict& streamDict) {
    using namespace filespechelpers;
    const GAObject entry = streamDict.Get(GName("F"));
    if (entry.GetType() != GAObjectImp::kDict)
        return false;
    const GADict spec(entry);
    // Type may be absent, but if present it must be the name Filespec; the short form F that
    // IsFileSpecDict takes is refused here.
    if (spec.HasKey(GName("Type")) && !IsNameObject(spec.Get(GName("Type")), "Filespec"))
        return false;
    bool named = false;
    for (const char* key : {"F", "DOS", "Mac", "Unix"}) {
        if (!IsPresent(spec, key))
            continue;
        // One present key of another type spoils the whole dictionary: a string F with a numeric
        // DOS gives false, while a string F with a null Mac gives true.
        if (spec.Get(GName(key)).GetType() != GAObjectImp::kString)
            return false;
        named = true;
    }
    return named;
}

bool ResolveExternalFile(const GAObject& fileSpec, const GPathName& folder, GPathName& path) {
    using namespace filespechelpers;
    path = GPathName();
    if (fileSpec.GetType() != GAObjectImp::kDict)
        return false;
    const GADict spec(fileSpec);
    if (spec.HasKey(GName("EF")))
        return false;
    const GAObject system = spec.Get(GName("FS"));
    int fileSystem = 0;
    // An FS that is not a name is treated like a missing one and leaves 0; either nonzero value
    // makes ResolveFileSpecPath return false.
    if (system.GetType() == GAObjectImp::kName)
        fileSystem = GAName(system).EqualsChars("URL") ? 1 : 2;
    const GAObject name = spec.Get(GName("F"));
    // A string F is final: if its text is refused, the platform entry is not tried. Only an F that
    // is missing or of another type leads on to it.
    if (name.GetType() == GAObjectImp::kString)
        return ResolveFileSpecPath(GAString(name).GetText(), fileSystem, folder, path);
    const GAObject platformName = spec.Get(GName(kPlatformKey));
    if (platformName.GetType() == GAObjectImp::kString)
        return ResolveFileSpecPath(GAString(platformName).GetText(), fileSystem, folder, path);
    return false;
}

bool ResolveFileSpecPath(const GString& text, int fileSystem, const GPathName& folder,
                         GPathName& path) {
    using namespace filespechelpers;
    path = GPathName();
    if (fileSystem != 0 || text.IsEmpty())
        return false;
    // An absolute name could reach any file of the machine: it is never read.
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    // The emptiness test must come first, as the first byte is read right after it.
    if (bytes.IsEmpty() || bytes.Data()[0] == '/')
        return false;
    // Without a folder there is nothing to search, so the name is accepted and path stays empty.
    if (folder.IsEmpty())
        return true;
    // The name in file-specification syntax first, then as a native relative path.
    try {
        GPathName fromSpec;
        fromSpec.SetFileSpec(text);
        GString specText;
        ToLongNativeString(fromSpec, specText);
        if (!fromSpec.IsEmpty() && TryResolve(specText, folder, path))
            return true;
    } catch (const GException&) {
        // A name the file-specification syntax refuses (a ".." piece among them) is tried as
        // the native path, which the folder test refuses alike.
    }
    // The result is dropped on purpose: true says the name was acceptable, and path tells whether
    // a file was found.
    TryResolve(text, folder, path);
    return true;
}
