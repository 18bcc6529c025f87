/*
 * Runs a function or a ZQ_IRunnable on a detached POSIX thread and keeps the thread objects in a
 * parent and child tree. What both sides need sits in a reference-counted control block, so the
 * object and its work can end in either order. Start hands the block to ZQThreadRoutine, which
 * runs the work, records state and exit code, deletes an auto-delete owner and then wakes Join.
 * Current adopts threads that were not started here. One process-wide lock guards the tree.
 * Function, runnable and argument have to be set before Start.
 */
#include "ZQTypes/zq_tthread.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

// Shared by the object and its running thread; whichever lets go last frees it, so that an
// object destroyed or terminated while its work still runs never leaves the work writing into
// freed memory.
struct ZQ_TThread::ControlBlock {
    pthread_t handle{};
    // 0 means not started or released; Start and the setters test this field, not the state.
    std::atomic<ZQ_TUInt32> threadId{0};
    // CutLoose and Terminate compare this with Finished by order, so the values for work that has
    // not ended must stay below Finished.
    std::atomic<ZQ_TInt32> state{NotStarted};
    std::atomic<ZQ_TInt32> exitCode{0};
    ZQ_TThreadFunction function = nullptr;
    ZQ_IRunnable* runnable = nullptr;
    void* argument = nullptr;
    // Becomes null once the object is cut loose, which tells the thread that there is no owner
    // left to delete.
    std::atomic<ZQ_TThread*> owner{nullptr};
    bool autoDelete = false;
    bool adopted = false;
    ZQ_TInt32 platformPriority = 0;
    // One hold belongs to the object; Start adds a second for the running thread.
    std::atomic<ZQ_TUInt32> holders{1};
    // Guards done, so that Join cannot miss the signal between testing the flag and starting to
    // wait.
    std::mutex doneGuard;
    std::condition_variable doneSignal;
    bool done = false;
};

namespace {

// Stays null on a thread that was not started here until Current adopts it.
thread_local ZQ_TThread::ControlBlock* zqThreadCurrentBlock = nullptr;
// Starts at 1 because an id of 0 marks a block without a thread.
std::atomic<ZQ_TUInt32> zqThreadNextId{1};

std::recursive_mutex& ZQThreadTreeLock() {
    // Allocated once and never deleted, so the lock still exists while static objects are being
    // destroyed.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

// Adopted objects live until the process ends; the list keeps them reachable.
std::vector<ZQ_TThread*>& ZQThreadAdopted() {
    static auto* adopted = new std::vector<ZQ_TThread*>;
    return *adopted;
}

void ZQThreadLetGo(ZQ_TThread::ControlBlock* block) {
    // fetch_sub returns the count before the subtraction, so 1 means that this was the last hold.
    if (block->holders.fetch_sub(1) == 1) {
        delete block;
    }
}

// Goes through void* from exactly ZQ_TThread*, because the readers of the child list cast
// ToPointer back to that type.
ZQ_TAny ZQThreadPointerValue(ZQ_TThread* thread) {
    ZQ_TAny value;
    value = static_cast<void*>(thread);
    return value;
}

void* ZQThreadRoutine(void* argument) {
    auto* block = static_cast<ZQ_TThread::ControlBlock*>(argument);
    zqThreadCurrentBlock = block;
    block->state = ZQ_TThread::Running;
    // An exception leaving a thread's start routine would end the process. Here it becomes the
    // state Failed, and the exit code keeps its earlier value.
    try {
        if (block->function != nullptr) {
            block->exitCode = block->function(block->argument);
            block->state = ZQ_TThread::Finished;
        } else if (block->runnable != nullptr) {
            block->exitCode = block->runnable->Run(block->argument);
            block->state = ZQ_TThread::Finished;
        } else {
            // Reached when SetFunction or SetRunnable was given null.
            block->state = ZQ_TThread::Failed;
        }
    } catch (...) {
        block->state = ZQ_TThread::Failed;
    }
    // Cleared before the hold is given up, since the block may be freed at the end of this
    // routine.
    zqThreadCurrentBlock = nullptr;
    ZQ_TThread* owner = block->owner.load();
    // The destructor gives up only the object's hold; the thread's own keeps the block valid for
    // the lines below.
    if (owner != nullptr && block->autoDelete) {
        delete owner;
    }
    {
        std::lock_guard<std::mutex> guard(block->doneGuard);
        // Set after the auto-delete, so a waiting Join wakes when the owner's destructor has
        // finished.
        block->done = true;
    }
    block->doneSignal.notify_all();
    ZQThreadLetGo(block);
    return nullptr;
}

ZQ_TObject* ZQTThreadFactory() {
    // The cast selects the constructor that takes an argument; a bare nullptr would fit both
    // constructors equally well.
    return new ZQ_TThread(static_cast<void*>(nullptr));
}

bool ZQTThreadInitialize() {
    return true;
}

} // namespace

ZQ_TClassInfo* ZQ_IRunnable::StaticClassInfo() {
    ZQ_TClassInfo* record =
        ZQ_ClassRegistry::FindOrAddClass(1, "ZQ_IRunnable", 0, nullptr, nullptr, nullptr);
    // The base is added on the first call only; later calls find the record filled.
    if (record->isFilled == 0) {
        record->AddBase(ZQ_IInterface::StaticClassInfo());
        record->isFilled = 1;
    }
    return record;
}

// The name must not be null, as strcmp reads it; ZQ_TThread::QueryInterface deals with null before
// it comes here.
void* ZQ_IRunnable::QueryPart(const ZQ_IRunnable* part, const char* name) {
    if (std::strcmp(name, "ZQ_IRunnable") == 0) {
        return const_cast<ZQ_IRunnable*>(part);
    }
    return std::strcmp(name, "ZQ_IInterface") == 0
               ? const_cast<ZQ_IInterface*>(static_cast<const ZQ_IInterface*>(part))
               : nullptr;
}

// The object is its own runnable at first, so a subclass that overrides Run needs no SetRunnable.
// A null parent makes a root of the tree.
ZQ_TThread::ZQ_TThread(ZQ_TThread* parent) : m_control(new ControlBlock) {
    m_control->runnable = this;
    m_control->owner = this;
    Attach(parent);
}

ZQ_TThread::ZQ_TThread(void* argument) : m_control(new ControlBlock) {
    m_control->runnable = this;
    m_control->argument = argument;
    m_control->owner = this;
    // The creating thread becomes the parent, which may adopt it. Adoption uses the other
    // constructor with a null parent, so this does not recurse.
    Attach(Current());
}

void ZQ_TThread::Attach(ZQ_TThread* parent) {
    std::lock_guard<std::recursive_mutex> tree(ZQThreadTreeLock());
    m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.Append(ZQThreadPointerValue(this));
    }
}

ZQ_TThread::~ZQ_TThread() {
    {
        std::lock_guard<std::recursive_mutex> tree(ZQThreadTreeLock());
        // The children move up to this object's parent, or become roots if there is none, so none
        // keeps a pointer to a destroyed parent.
        for (ZQ_TUInt32 i = 0; i < m_children.GetCount(); ++i) {
            auto* child = static_cast<ZQ_TThread*>(m_children.GetAt(i).ToPointer());
            child->m_parent = m_parent;
            if (m_parent != nullptr) {
                m_parent->m_children.Append(ZQThreadPointerValue(child));
            }
        }
        if (m_parent != nullptr) {
            m_parent->m_children.Remove(ZQThreadPointerValue(this));
        }
    }
    // Must come before the hold is given up, because CutLoose still writes to the block.
    CutLoose();
    ZQThreadLetGo(m_control);
}

// Separates the object from its thread without stopping the work. A block with no thread id has
// nothing to separate.
void ZQ_TThread::CutLoose() {
    ControlBlock* block = m_control;
    if (block->threadId == 0) {
        return;
    }
    block->owner = nullptr;
    if (block->state < Finished) {
        block->state = Failed;
    }
    block->threadId = 0;
}

// Returns the object of the calling thread. If there is none, or it was cut loose, a new object is
// adopted: it gets an id, so Start refuses it, and no runnable.
ZQ_TThread* ZQ_TThread::Current() {
    ControlBlock* block = zqThreadCurrentBlock;
    if (block != nullptr && block->owner.load() != nullptr) {
        return block->owner.load();
    }
    auto* adopted = new ZQ_TThread(static_cast<ZQ_TThread*>(nullptr));
    block = adopted->m_control;
    block->threadId = zqThreadNextId.fetch_add(1);
    block->handle = pthread_self();
    block->state = Running;
    block->runnable = nullptr;
    block->adopted = true;
    zqThreadCurrentBlock = block;
    std::lock_guard<std::recursive_mutex> tree(ZQThreadTreeLock());
    ZQThreadAdopted().push_back(adopted);
    return adopted;
}

void ZQ_TThread::Sleep(ZQ_TUInt32 milliseconds) {
    if (milliseconds == 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Sleeps again if woken early. The steady clock keeps the wait independent of changes to the
    // system time.
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_until(deadline);
    }
}

ZQ_TInt32 ZQ_TThread::Run(void*) {
    return 0;
}

ZQ_TThread& ZQ_TThread::SetFunction(ZQ_TThreadFunction function) {
    return SetFunction(function, nullptr);
}

ZQ_TThread& ZQ_TThread::SetRunnable(ZQ_IRunnable* runnable) {
    return SetRunnable(runnable, nullptr);
}

// Function and runnable exclude each other, so setting one clears the other. The argument is
// replaced as well, even one given to the constructor; the short overload sets it to null.
ZQ_TThread& ZQ_TThread::SetFunction(ZQ_TThreadFunction function, void* argument) {
    if (m_control->threadId != 0) {
        ZQ_Raise<ZQ_EThreadAlreadyStarted>(kZQ_SourceTThread, __LINE__);
    }
    m_control->function = function;
    m_control->runnable = nullptr;
    m_control->argument = argument;
    return *this;
}

ZQ_TThread& ZQ_TThread::SetRunnable(ZQ_IRunnable* runnable, void* argument) {
    // A finished thread keeps its id, so this raises until Terminate has cleared it.
    if (m_control->threadId != 0) {
        ZQ_Raise<ZQ_EThreadAlreadyStarted>(kZQ_SourceTThread, __LINE__);
    }
    m_control->function = nullptr;
    m_control->runnable = runnable;
    m_control->argument = argument;
    return *this;
}

ZQ_TThread& ZQ_TThread::Start() {
    ControlBlock* block = m_control;
    if (block->threadId != 0) {
        ZQ_Raise<ZQ_EThreadAlreadyStarted>(kZQ_SourceTThread, __LINE__);
    }
    // State and id are set before the thread exists; written later, they could overwrite what the
    // new thread has recorded.
    block->state = Starting;
    block->done = false;
    block->threadId = zqThreadNextId.fetch_add(1);
    // Taken on behalf of the thread, which might otherwise finish and free the block before
    // pthread_create returns.
    block->holders.fetch_add(1);
    const int failure = pthread_create(&block->handle, nullptr, &ZQThreadRoutine, block);
    if (failure != 0) {
        block->holders.fetch_sub(1);
        block->threadId = 0;
        block->state = NotStarted;
        // pthread_create returns its error code instead of setting errno.
        errno = failure;
        ZQ_Raise<ZQ_ECouldNotCreateThread>(kZQ_SourceTThread, __LINE__);
    }
    // Nothing calls pthread_join; Join waits on doneSignal, and the system reclaims the thread by
    // itself.
    pthread_detach(block->handle);
    return *this;
}

// Lets go of the work instead of killing it, and leaves the object ready for another Start. After
// work that has ended, clearing the id is enough.
ZQ_TThread& ZQ_TThread::Terminate() {
    if (m_control->threadId == 0) {
        return *this;
    }
    if (m_control->state < Finished) {
        // The work runs on with the old block, which it frees; this object takes a new one.
        ControlBlock* old = m_control;
        // Allocated before the old block is touched, so a failed allocation leaves the object as
        // it was.
        auto* fresh = new ControlBlock;
        fresh->function = old->function;
        fresh->runnable = old->runnable;
        fresh->argument = old->argument;
        fresh->autoDelete = old->autoDelete;
        fresh->platformPriority = old->platformPriority;
        fresh->exitCode = old->exitCode.load();
        fresh->state = Failed;
        fresh->owner = this;
        // Works on m_control, so it has to run while that is still the old block.
        CutLoose();
        m_control = fresh;
        ZQThreadLetGo(old);
        return *this;
    }
    m_control->threadId = 0;
    return *this;
}

ZQ_TThread& ZQ_TThread::Join() {
    ControlBlock* block = m_control;
    // An adopted thread never signals done, and a thread waiting for itself would never wake; both
    // return at once.
    if (block->threadId == 0 || !IsRunning() || block->adopted || zqThreadCurrentBlock == block) {
        return *this;
    }
    std::unique_lock<std::mutex> guard(block->doneGuard);
    block->doneSignal.wait(guard, [block] { return block->done; });
    return *this;
}

// Waits for one running child at a time and scans again, so children added or moved up meanwhile
// are waited for too.
ZQ_TThread& ZQ_TThread::JoinChildren() {
    for (;;) {
        ZQ_TThread* running = nullptr;
        {
            std::lock_guard<std::recursive_mutex> tree(ZQThreadTreeLock());
            for (ZQ_TUInt32 i = 0; i < m_children.GetCount() && running == nullptr; ++i) {
                auto* child = static_cast<ZQ_TThread*>(m_children.GetAt(i).ToPointer());
                if (child->IsRunning() && !child->m_control->adopted) {
                    running = child;
                }
            }
        }
        if (running == nullptr) {
            return *this;
        }
        // Called without the tree lock: the destructor of an auto-delete child takes that lock
        // before done is signalled, so holding it here would block both threads.
        running->Join();
    }
}

bool ZQ_TThread::IsRunning() const {
    // Read once, since the thread may change the state between the two comparisons.
    const ZQ_TInt32 state = m_control->state;
    return state == Starting || state == Running;
}

bool ZQ_TThread::HasFinished() const {
    return m_control->state == Finished;
}

bool ZQ_TThread::HasFailed() const {
    return m_control->state == Failed;
}

ZQ_TInt32 ZQ_TThread::GetExitCode() const {
    return m_control->exitCode;
}

// Gives one value for the whole band that SetPriority chose: 50 is stored as level 1 and comes
// back as 33.
ZQ_TInt8 ZQ_TThread::GetPriority() const {
    switch (m_control->platformPriority) {
    case -15: return -100;
    case -2: return -66;
    case -1: return -33;
    case 1: return 33;
    case 2: return 66;
    case 15: return 100;
    default: return 0;
    }
}

ZQ_TThread& ZQ_TThread::SetPriority(ZQ_TInt32 priority) {
    // Only the low eight bits count, read as signed: 200 becomes -56 and falls into level -1.
    const auto p = static_cast<ZQ_TInt8>(static_cast<ZQ_TUInt8>(priority & 0xFF));
    ZQ_TInt32 level = 0;
    if (p <= -100) {
        level = -15;
    } else if (p <= -66) {
        level = -2;
    } else if (p <= -33) {
        level = -1;
    } else if (p <= 32) {
        level = 0;
    } else if (p <= 65) {
        level = 1;
    } else if (p <= 99) {
        level = 2;
    } else {
        level = 15;
    }
    m_control->platformPriority = level;
    return *this;
}

bool ZQ_TThread::GetAutoDelete() const {
    return m_control->autoDelete;
}

ZQ_TThread& ZQ_TThread::SetAutoDelete(bool flag) {
    // With the flag set, ZQThreadRoutine deletes the object when the work ends, so it must have
    // been created with new.
    m_control->autoDelete = flag;
    return *this;
}

ZQ_TThread& ZQ_TThread::SetProperty(const ZQ_TUniChar* key, const ZQ_TAny& value) {
    m_properties.Set(key, value);
    return *this;
}

ZQ_TThread& ZQ_TThread::SetProperty(const char* key, const ZQ_TAny& value) {
    m_properties.Set(key, value);
    return *this;
}

ZQ_TThread& ZQ_TThread::SetProperty(const ZQ_IHashable& key, const ZQ_TAny& value) {
    m_properties.Set(key, value);
    return *this;
}

ZQ_TThread& ZQ_TThread::RemoveProperty(const ZQ_TUniChar* key) {
    m_properties.Remove(key);
    return *this;
}

ZQ_TThread& ZQ_TThread::RemoveProperty(const char* key) {
    m_properties.Remove(key);
    return *this;
}

ZQ_TThread& ZQ_TThread::RemoveProperty(const ZQ_IHashable& key) {
    m_properties.Remove(key);
    return *this;
}

ZQ_TThread* ZQ_TThread::GetParent() const {
    std::lock_guard<std::recursive_mutex> tree(ZQThreadTreeLock());
    return m_parent;
}

ZQ_TUInt32 ZQ_TThread::GetChildCount() const {
    std::lock_guard<std::recursive_mutex> tree(ZQThreadTreeLock());
    return m_children.GetCount();
}

// The lock covers this one lookup; a count taken earlier may no longer match when children come
// and go.
ZQ_TThread* ZQ_TThread::GetChild(ZQ_TUInt32 index) const {
    std::lock_guard<std::recursive_mutex> tree(ZQThreadTreeLock());
    return static_cast<ZQ_TThread*>(m_children.GetAt(index).ToPointer());
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TThread, ZQ_TObject, &ZQTThreadFactory, &ZQTThreadInitialize,
                       &ZQ_IRunnable::StaticClassInfo)

void* ZQ_TThread::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TThread")) {
        return const_cast<ZQ_TThread*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IRunnable::QueryPart(this, name);
}
