#pragma once

// A visitor class of the tests' own: five settings of bindable types under their own tags, a
// kind and version chosen at construction, and the settings protocol of a real action (declare
// defaults, publish members, load typed settings).

#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

class GOTestVisitor : public GOVisitorBase {
public:
    static const GBuffer kDepthKey;
    static const GBuffer kScaleKey;
    static const GBuffer kLabelKey;
    static const GBuffer kPagesKey;
    static const GBuffer kEnabledKey;

    // The tags of the class's own settings.
    enum : int32_t { kDepthTag = 1, kScaleTag = 2, kLabelTag = 3, kPagesTag = 4, kEnabledTag = 5 };

    explicit GOTestVisitor(int32_t id = 17, int32_t kind = kCheck, int32_t version = 1)
        : mKind(kind), mVersion(version) {
        SetID(id);
        PublishDefaults();
    }

    GOVisitorBase* Clone() const override { return new GOTestVisitor(*this); }
    int32_t GetKind() const override { return mKind; }
    int32_t GetVersion() const override { return mVersion; }
    bool ModifiesDocument() const override { return false; }
    int32_t GetCategory() const override { return 0; }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void PublishDefaults() override {
        DeclareSetting(kDepthKey, Value(int32_t(4)));
        DeclareSetting(kScaleKey, Value(1.0));
        DeclareSetting(kLabelKey, Value(GString("")));
        GRange fromFirst;
        fromFirst.AddBounds(1, false, GRange::kOpenEnd, false);
        DeclareSetting(kPagesKey, Value(fromFirst));
        DeclareSetting(kEnabledKey, Value(true));
        LoadSettings();
    }
    void PublishValues() override {
        SetSetting(kDepthKey, Value(mDepth));
        SetSetting(kScaleKey, Value(mScale));
        SetSetting(kLabelKey, Value(mLabel));
        SetSetting(kPagesKey, Value(mPages));
        SetSetting(kEnabledKey, Value(mEnabled));
    }
    void LoadSettings() override {
        Load(kDepthKey, mDepth);
        Load(kScaleKey, mScale);
        Load(kLabelKey, mLabel);
        Load(kPagesKey, mPages);
        Load(kEnabledKey, mEnabled);
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(kDepthTag, mDepth);
        record.WriteDouble(kScaleTag, mScale);
        record.WriteText(kLabelTag, mLabel);
        record.WriteRangeList(kPagesTag, mPages);
        record.WriteBool(kEnabledTag, mEnabled);
    }
    bool ReadSettings(const GOTaggedRecord& record) override {
        // Every setting must read: a test of a record that lacks one sees false.
        bool ok = record.ReadLong(kDepthTag, mDepth);
        ok = record.ReadDouble(kScaleTag, mScale) && ok;
        ok = record.ReadText(kLabelTag, mLabel) && ok;
        ok = record.ReadRangeList(kPagesTag, mPages) && ok;
        ok = record.ReadBool(kEnabledTag, mEnabled) && ok;
        PublishValues();
        return ok;
    }

    int32_t mDepth = 0;
    double mScale = 0;
    GString mLabel;
    GRange mPages;
    bool mEnabled = false;

private:
    class Handler : public GExceptionHandler {
    public:
        void OnSimpleException(const GSimpleException&) override {}
        void OnMemoryException(const GMemoryException&) override {}
        void OnException(const GException&) override {}
    };

    template <typename T>
    static GSharedObject<GValueImp> Value(const T& value) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
    }
    template <typename T>
    void Load(const GBuffer& key, T& member) {
        const GSharedObject<GValueImp> value = GetSetting(key);
        if (const T* typed = GetValueAs<T>(value.Get()))
            member = *typed;
    }

    int32_t mKind;
    int32_t mVersion;
    GOProcessingStrategyDefault mStrategy;
    Handler mHandler;
};

inline const GBuffer GOTestVisitor::kDepthKey("StackDepth");
inline const GBuffer GOTestVisitor::kScaleKey("Scale");
inline const GBuffer GOTestVisitor::kLabelKey("Label");
inline const GBuffer GOTestVisitor::kPagesKey("Pages");
inline const GBuffer GOTestVisitor::kEnabledKey("Enabled");
