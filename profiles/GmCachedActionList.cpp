#include "profiles/GmCachedActionList.h"

#include "core/files/GFileOutStream.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmActionListFile.h"

GmCachedActionList::GmCachedActionList(const GAStream& stream) {
    GAutoPtr<GInStream> data(stream.OpenData(true));
    try {
        const GPathName pattern(GPathName(-2), GPathName("tmpCachedActionList_XXXXXXXX.tmp"));
        pattern.CreateUniqueFile(mPath);
    } catch (const GException&) {
        mPath = GPathName();
    }
    if (!mPath.IsEmpty()) {
        try {
            GFileOutStream out(mPath, 1);
            data->CopyTo(out);
            out.Flush();
            out.Close();
        } catch (const GException&) {
            // The object is not made: its copy must not stay behind.
            mPath.DeleteFileNoThrow();
            throw;
        }
    }
    mFile = std::make_unique<GmActionListFile>(mPath, false);
}

GmCachedActionList::~GmCachedActionList() {
    mFile.reset();
    if (!mPath.IsEmpty())
        mPath.DeleteFileNoThrow();
}

GmActionList* GmCachedActionList::GetActionList() {
    return mFile && mFile->IsValid() ? mFile->GetActionList() : nullptr;
}
