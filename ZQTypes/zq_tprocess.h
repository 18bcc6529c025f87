#pragma once

// The foundation's process object: a child started from a command line, or the running process.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tstring.h"

class ZQ_TProcess : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    struct Binding;

    ZQ_TProcess() = default;
    ZQ_TProcess(const ZQ_TProcess&) = delete;
    ZQ_TProcess& operator=(const ZQ_TProcess&) = delete;
    // The child itself is left running.
    ~ZQ_TProcess() override;

    // The process-wide object bound to the running process.
    static ZQ_TProcess* Current();

    // Starts the program the first word names (searched on PATH when it has no slash) with the
    // other words as its arguments, never through a shell. Words are split at white space;
    // single quotes take their text as it is, double quotes allow \" and \\, and a backslash
    // outside quotes takes the next character as it is. The child shares the standard streams.
    // ZQ_EProcessAlreadyBound or ZQ_ECouldNotCreateProcess, the command line as detail.
    virtual ZQ_TProcess& Create(const char* commandLine);
    // Every other operation raises ZQ_EProcessNotBound on an unbound object.
    virtual ZQ_TProcess& Wait();
    // The child ends with exit code 1.
    virtual ZQ_TProcess& Kill();
    virtual bool IsRunning();
    // 0 while running; a child ended by a signal other than Kill's gives 128 + the signal.
    virtual ZQ_TUInt32 GetExitCode();
    virtual ZQ_TAny GetProcessId();
    // The program image's file name without folders; empty when unknown.
    virtual ZQ_TString GetImageName();

    // The words Create starts; false for an open quote or no word.
    static bool SplitCommandLine(const char* commandLine, ZQ_TList& words);

private:
    void Release();
    void RequireBinding() const;
    // Reaps the child when it ended (blocking when asked); false while it runs.
    bool Reap(bool block);

    Binding* m_binding = nullptr;
};
