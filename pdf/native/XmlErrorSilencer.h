#pragma once

// Keeps libxml2 from printing its complaints while an input is parsed whose errors the caller
// handles itself. Restores the handler and context that were installed before on destruction.
// Scopes nest; libxml2's handler is per thread, so a silencer belongs to the thread that made it.
class XmlErrorSilencer {
public:
    XmlErrorSilencer();
    XmlErrorSilencer(const XmlErrorSilencer&) = delete;
    XmlErrorSilencer& operator=(const XmlErrorSilencer&) = delete;
    ~XmlErrorSilencer();

private:
    using ErrorFunction = void (*)(void*, const char*, ...);

    ErrorFunction mSavedHandler;
    void* mSavedContext;
};
