/*
 * Lists font files by walking fontconfig's folders one after another. Next is a small state
 * machine: its first call reads the folders, further calls draw from the current walk and start
 * the next one when it ends, and after the last folder it keeps returning false until Rewind.
 */
#include "fonts/platform/posix/PFSystemFontIteratorDS.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fonts/management/GFFolderIterator.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace {

// The configured folders as fontconfig lists them; its configuration is read afresh so that a
// rewind sees folders added since.
GTable<GPathName> ConfiguredFolders() {
    GTable<GPathName> folders;
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return folders;
    FcStrList* list = FcConfigGetFontDirs(config);
    if (list) {
        while (const FcChar8* dir = FcStrListNext(list)) {
            const std::string text(reinterpret_cast<const char*>(dir));
            folders.Append(GPathName(GString::FromStdString(text, GUtf8EncodingGet())));
        }
        FcStrListDone(list);
    }
    FcConfigDestroy(config);
    return folders;
}

bool IsInsideAnother(const GPathName& folder, const GTable<GPathName>& folders) {
    for (int32_t i = 0; i < folders.GetCount(); ++i) {
        // IsSameOrInside also accepts equal folders, so without the inequality each folder would
        // rule itself out.
        if (folders[i] != folder && folder.IsSameOrInside(folders[i]))
            return true;
    }
    return false;
}

} // namespace

PFSystemFontIteratorDS::PFSystemFontIteratorDS() : mState(kFindFolders), mFolderIndex(0) {}

PFSystemFontIteratorDS::~PFSystemFontIteratorDS() = default;

GTable<GPathName> PFSystemFontIteratorDS::GetFontFolders() {
    const GTable<GPathName> candidates = ConfiguredFolders();
    GTable<GPathName> accepted;
    GSet<GPathName> given;
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        const GPathName& folder = candidates[i];
        // Compared with all candidates, not just those accepted so far, so order does not matter:
        // "/usr/share/fonts/truetype" is dropped even when listed before "/usr/share/fonts".
        if (folder.IsEmpty() || folder.IsRelative() || IsInsideAnother(folder, candidates))
            continue;
        // Equal folders pass the test above, so repeats are caught here.
        if (given.Add(folder))
            accepted.Append(folder);
    }
    return accepted;
}

bool PFSystemFontIteratorDS::Next(GPathName& path) {
    for (;;) {
        switch (mState) {
        case kFindFolders:
            mFolders = GetFontFolders();
            mFolderIndex = 0;
            mState = kWalking;
            break;
        case kWalking:
            if (!mWalk) {
                if (mFolderIndex >= mFolders.GetCount()) {
                    mState = kDone;
                    break;
                }
                mWalk = std::make_unique<GFFolderIterator>(mFolders[mFolderIndex++]);
            }
            if (mWalk->Next(path))
                return true;
            // The loop then goes on to the next folder, so an empty one does not end the
            // iteration.
            mWalk.reset();
            break;
        default:
            return false;
        }
    }
}

void PFSystemFontIteratorDS::Rewind() {
    mState = kFindFolders;
    mFolders.RemoveAll();
    mFolderIndex = 0;
    mWalk.reset();
}
