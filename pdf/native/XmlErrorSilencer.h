#pragma once

struct _xmlError;

// Keeps libxml2 from printing its complaints while an input is parsed whose errors the caller
// handles itself, through the generic and the structured handler alike. Restores the handlers
// and contexts that were installed before on destruction.
// Scopes nest; libxml2's handler is per thread, so a silencer belongs to the thread that made it.
class XmlErrorSilencer {
public:
    XmlErrorSilencer();
    XmlErrorSilencer(const XmlErrorSilencer&) = delete;
    XmlErrorSilencer& operator=(const XmlErrorSilencer&) = delete;
    ~XmlErrorSilencer();

private:
    using ErrorFunction = void (*)(void*, const char*, ...);

    using StructuredFunction = void (*)(void*, _xmlError*);

    ErrorFunction mSavedHandler;
    void* mSavedContext;
    StructuredFunction mSavedStructuredHandler;
    void* mSavedStructuredContext;
};
