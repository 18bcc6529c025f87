#pragma once

// A visitor for pane tests: it declares whatever settings a test gives it, keeps them as its
// "members" only in the sense that LoadSettings and PublishValues are counted, and has the id a
// test chooses. Nothing else of an action is needed by a pane.

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

namespace panetest {

class PaneTestVisitor : public GOVisitorBase {
public:
    explicit PaneTestVisitor(int32_t id = 17, const char* name = "Test action") : mName(name) {
        SetID(id);
    }
    PaneTestVisitor(const PaneTestVisitor&) = default;

    GOVisitorBase* Clone() const override { return new PaneTestVisitor(*this); }
    int32_t GetKind() const override { return kChange; }
    bool ModifiesDocument() const override { return false; }
    int32_t GetCategory() const override { return 0; }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }

    void GetName(GString& out) const override { out = mName; }
    void PublishValues() override { ++mPublishCount; }
    void LoadSettings() override { ++mLoadCount; }
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override {
        ++mWriteCount;
        return GOVisitorBase::SetSetting(key, value);
    }

    template <typename T>
    void Declare(const char* key, const T& value) {
        DeclareSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    }
    // A value as another action holds it.
    void DeclareValue(const char* key, const GSharedObject<GValueImp>& value) {
        DeclareSetting(GBuffer(key), value);
    }
    // The value under the key, which must be of type T.
    template <typename T>
    T Get(const char* key) const {
        const GSharedObject<GValueImp> held = GetSetting(GBuffer(key));
        const T* value = GetValueAs<T>(held.Get());
        return value ? *value : T();
    }
    int32_t TypeOf(const char* key) const {
        const GSharedObject<GValueImp> held = GetSetting(GBuffer(key));
        return held.IsNull() ? -1 : held->GetType();
    }

    GString mName;
    int32_t mPublishCount = 0;
    int32_t mLoadCount = 0;
    int32_t mWriteCount = 0;

private:
    class Handler : public GExceptionHandler {
    public:
        void OnSimpleException(const GSimpleException&) override {}
        void OnMemoryException(const GMemoryException&) override {}
        void OnException(const GException&) override {}
    };

    GOProcessingStrategyDefault mStrategy;
    Handler mHandler;
};

} // namespace panetest
