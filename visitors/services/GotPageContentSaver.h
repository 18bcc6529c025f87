#pragma once

class GOPage;

// The step that writes a page's changed content back into the page after a tool has run
// visitors over its objects on its own account. One saver is installed for the whole process;
// a host may install its own in place of the default, which commits the content at once.
class GotPageContentSaver {
public:
    GotPageContentSaver() = default;
    GotPageContentSaver(const GotPageContentSaver&) = delete;
    GotPageContentSaver& operator=(const GotPageContentSaver&) = delete;
    virtual ~GotPageContentSaver();

    // Commits the page's changed content, Flate-compressed; an unchanged content writes nothing.
    virtual void SaveContent(GOPage* page);

    // The installed saver; the first call without one installs a default saver the process owns.
    static GotPageContentSaver* Instance();
    // Installs the saver (null empties the slot), deleting the one installed before only when the
    // process owned it; owned tells whether the process deletes this one in turn. Installing the
    // installed saver again only takes the new ownership.
    static void SetInstance(GotPageContentSaver* saver, bool owned);
};
