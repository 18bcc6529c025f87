#pragma once

#include "core/streams/GExceptionHandler.h"
#include "model/GOObjectFactory.h"
#include "model/GOVDefault.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/resources/GOPropertiesResource.h"
#include "pdf/objects/GAObject.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Content objects and contents that tests can build: the model's own content kinds read real
// streams, which these tests do not need.

// A content object that logs its id when processed and then runs an optional action, which is
// where tests edit the content being walked.
class LoggingObject : public GOContentObject {
public:
    using Action = std::function<void(LoggingObject&)>;

    LoggingObject(int32_t id, std::vector<int32_t>* log) : mId(id), mLog(log) { ++sLive; }
    LoggingObject(const LoggingObject& other)
        : GOContentObject(other), mId(other.mId), mLog(other.mLog), mAction(other.mAction),
          mCloneFails(other.mCloneFails) {
        ++sLive;
    }
    // The copy an object's Clone makes: its marked content cloned with the strategy.
    LoggingObject(const LoggingObject& other, GOCloneStrategy& strategy)
        : GOContentObject(other, strategy), mId(other.mId), mLog(other.mLog),
          mAction(other.mAction), mCloneFails(other.mCloneFails) {
        ++sLive;
    }
    ~LoggingObject() override { --sLive; }

    // Objects live in the model's pool, where the leak checker does not look: tests count them.
    static int32_t GetLiveCount() { return sLive; }

    int32_t GetId() const { return mId; }
    void SetAction(Action action) { mAction = std::move(action); }
    // Cloning this object throws, as a failing copy of a real object would.
    void SetCloneFails() { mCloneFails = true; }

    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        if (mCloneFails)
            throw std::runtime_error("clone failed");
        return std::make_unique<LoggingObject>(*this);
    }
    void Process(GOVisitor&) override {
        if (mLog)
            mLog->push_back(mId);
        // The action may destroy this object: nothing of it is touched afterwards.
        if (mAction) {
            Action action = mAction;
            action(*this);
        }
    }

private:
    int32_t mId;
    std::vector<int32_t>* mLog;
    Action mAction;
    bool mCloneFails = false;
    static inline int32_t sLive = 0;
};

// A content kind that walks its children forward when processed.
class PlainContent : public GOContent {
public:
    PlainContent() : GOContent(nullptr) {}
    PlainContent(const PlainContent& source, GOCloneStrategy& strategy)
        : GOContent(source, strategy) {}

    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override {
        return std::make_unique<PlainContent>(*this, strategy);
    }
    void Process(GOVisitor& visitor) override { ProcessChildren(visitor, false); }
};

// Counts the failures handed to it; swallows them, as a handler that lets the walk go on, or
// lets them travel on.
class CountingExceptionHandler : public GExceptionHandler {
public:
    void OnSimpleException(const GSimpleException&) override {}
    void OnMemoryException(const GMemoryException&) override {}
    void OnException(const GException&) override {}
    void HandleException() override {
        ++mHandled;
        if (mRethrows)
            throw;
    }

    int32_t mHandled = 0;
    bool mRethrows = false;
};

// A visitor with the default forwarding and a handler; these tests run no processing strategy.
class HandlerOnlyVisitor : public GOVDefault {
public:
    GOProcessingStrategy& GetProcessingStrategy() override {
        throw std::logic_error("these tests run no processing strategy");
    }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    CountingExceptionHandler mHandler;
};

// A properties resource over a given dictionary, made by the test rather than the factory.
class TestPropertiesResource : public GOPropertiesResource {
public:
    explicit TestPropertiesResource(const GAObject& dictionary)
        : GOPropertiesResource(GADict(dictionary)), mObject(dictionary) {}

    GOResource* CloneResource(GOCloneStrategy&) const override {
        throw std::logic_error("not copied in these tests");
    }
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }
    void Process(GOVisitor&) override {}

private:
    GAObject mObject;
};

// A factory of its own, taken down with the test.
class InstalledFactory {
public:
    InstalledFactory() { GOObjectFactory::SetInstance(new GOObjectFactory); }
    ~InstalledFactory() { GOObjectFactory::SetInstance(nullptr); }
    InstalledFactory(const InstalledFactory&) = delete;
    InstalledFactory& operator=(const InstalledFactory&) = delete;
};
