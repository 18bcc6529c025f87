#pragma once

class GString;

// Where the document model's default handlers send the text of a failure they swallow. The
// program installs none, so by default such texts are dropped; an embedding application (or a
// test) may install one for the life of its walks.
class GOExceptionReporter {
public:
    virtual ~GOExceptionReporter();
    virtual void Report(const GString& text) = 0;

    // The installed reporter (not owned), or null.
    static GOExceptionReporter* Get();
    // Installs a reporter (null removes it) and returns the one it replaces, so that a scope can
    // put the previous one back.
    static GOExceptionReporter* Install(GOExceptionReporter* reporter);
};
