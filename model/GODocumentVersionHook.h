#pragma once

#include <cstdint>

class GADoc;

// Where a document's version change reports to: an application that embeds the processing
// engine may install its own hook to follow header rewrites and version changes. The program
// installs none, and the hook in place then does nothing.
class GODocumentVersionHook {
public:
    virtual ~GODocumentVersionHook() = default;

    // The file header is to be rewritten with the new version at the next save.
    virtual void HeaderVersionForced(const GADoc& doc, bool forced);
    virtual void VersionChanged(const GADoc& doc, int32_t major, int32_t minor);
    virtual void VersionUnchanged(const GADoc& doc);

    // The hook in place; never null.
    static GODocumentVersionHook& Get();
    // Borrowed; null puts the hook that does nothing back. Answers the hook it replaced (null
    // when none was installed).
    static GODocumentVersionHook* Install(GODocumentVersionHook* hook);
};
