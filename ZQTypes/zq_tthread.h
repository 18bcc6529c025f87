#pragma once

// The foundation's thread object: work on a new thread with its state and exit code, the
// process-wide tree of parents and children, per-thread properties and the millisecond sleep.

#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tlist.h"

class ZQ_IRunnable : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IRunnable)
    virtual ZQ_TInt32 Run(void* argument) = 0;
};

using ZQ_TThreadFunction = ZQ_TInt32 (*)(void* argument);

class ZQ_TThread : public ZQ_TObject, public virtual ZQ_IRunnable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    enum State : ZQ_TInt32 { NotStarted = 0, Starting = 1, Running = 2, Finished = 3, Failed = 4 };
    struct ControlBlock;

    // None makes a root.
    explicit ZQ_TThread(ZQ_TThread* parent);
    // A child of the calling thread's object; the argument is passed to the work.
    explicit ZQ_TThread(void* argument = nullptr);
    ZQ_TThread(const ZQ_TThread&) = delete;
    ZQ_TThread& operator=(const ZQ_TThread&) = delete;
    // The children move to this object's parent; a thread still running is cut loose and its
    // object counts as failed.
    ~ZQ_TThread() override;

    // The calling thread's object; a thread the foundation did not start is adopted.
    static ZQ_TThread* Current();
    // On the monotonic clock, sleeping again after an early wake-up; 0 returns at once.
    static void Sleep(ZQ_TUInt32 milliseconds);

    // Does nothing and answers 0.
    ZQ_TInt32 Run(void* argument) override;

    virtual ZQ_TThread& SetFunction(ZQ_TThreadFunction function);
    virtual ZQ_TThread& SetRunnable(ZQ_IRunnable* runnable);
    // ZQ_EThreadAlreadyStarted once started (until Terminate).
    virtual ZQ_TThread& SetFunction(ZQ_TThreadFunction function, void* argument);
    virtual ZQ_TThread& SetRunnable(ZQ_IRunnable* runnable, void* argument);
    virtual ZQ_TThread& Start();
    // The running thread cannot be ended by force here: it is cut loose (its work runs on
    // without touching this object), the object counts as failed and may be started again.
    virtual ZQ_TThread& Terminate();
    // Waits until the work returned; at once when not running or on the thread itself.
    virtual ZQ_TThread& Join();
    virtual ZQ_TThread& JoinChildren();
    virtual bool IsRunning() const;
    virtual bool HasFinished() const;
    virtual bool HasFailed() const;
    virtual ZQ_TInt32 GetExitCode() const;
    // -100 .. 100, kept as the mapped platform level; the operating system's own priority is left.
    virtual ZQ_TInt8 GetPriority() const;
    virtual ZQ_TThread& SetPriority(ZQ_TInt32 priority);
    virtual bool GetAutoDelete() const;
    virtual ZQ_TThread& SetAutoDelete(bool flag);

    virtual bool HasProperty(const ZQ_TUniChar* key) const { return m_properties.HasKey(key); }
    virtual bool HasProperty(const char* key) const { return m_properties.HasKey(key); }
    virtual bool HasProperty(const ZQ_IHashable& key) const { return m_properties.HasKey(key); }
    virtual bool HasPropertyValue(const ZQ_TAny& value) const {
        return m_properties.HasValue(value);
    }
    virtual const ZQ_IHashable& GetPropertyKey(const ZQ_TAny& value) const {
        return m_properties.GetKeyOf(value);
    }
    virtual const ZQ_TAny& GetProperty(const ZQ_TUniChar* key) const {
        return m_properties.Get(key);
    }
    virtual const ZQ_TAny& GetProperty(const char* key) const { return m_properties.Get(key); }
    virtual ZQ_TAny& GetProperty(const ZQ_TUniChar* key) { return m_properties.At(key); }
    virtual ZQ_TAny& GetProperty(const char* key) { return m_properties.At(key); }
    virtual const ZQ_TAny& GetProperty(const ZQ_IHashable& key) const {
        return m_properties.Get(key);
    }
    virtual ZQ_TAny& GetProperty(const ZQ_IHashable& key) { return m_properties.At(key); }
    virtual ZQ_TAny* FindProperty(const ZQ_TUniChar* key) { return m_properties.Find(key); }
    virtual ZQ_TAny* FindProperty(const char* key) { return m_properties.Find(key); }
    virtual ZQ_TAny* FindProperty(const ZQ_IHashable& key) { return m_properties.Find(key); }
    virtual ZQ_TThread& SetProperty(const ZQ_TUniChar* key, const ZQ_TAny& value);
    virtual ZQ_TThread& SetProperty(const char* key, const ZQ_TAny& value);
    virtual ZQ_TThread& SetProperty(const ZQ_IHashable& key, const ZQ_TAny& value);
    virtual ZQ_TThread& RemoveProperty(const ZQ_TUniChar* key);
    virtual ZQ_TThread& RemoveProperty(const char* key);
    virtual ZQ_TThread& RemoveProperty(const ZQ_IHashable& key);
    virtual ZQ_IIterationInfo* GetPropertyIterationInfo() const {
        return m_properties.CreateIterationInfo();
    }

    // The tree, read under the tree lock: the parent (none for a root) and the children in order.
    ZQ_TThread* GetParent() const;
    ZQ_TUInt32 GetChildCount() const;
    ZQ_TThread* GetChild(ZQ_TUInt32 index) const;

private:
    void Attach(ZQ_TThread* parent);
    void CutLoose();

    ZQ_TDict m_properties;
    ZQ_TList m_children;
    ZQ_TThread* m_parent = nullptr;
    ControlBlock* m_control;
};
