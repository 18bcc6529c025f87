#pragma once

// Shared by the tests of the finding path: a report database made current, a three-page model
// document, content objects of the element kind whose processing runs a test's action, a
// logging base whose category, id and selection rule the test chooses, and readers of what a
// record holds.

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOContent.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecord.h"
#include "report/database/GrReportDatabase.h"
#include "tests/model/GOPaintedStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace finding {

constexpr int32_t kFontMessageId = 5209961;
constexpr int32_t kPlainMessageId = 5209962;

inline void RegisterFindingMessages() {
    static const GStringTableBuiltInEntry kTexts[] = {
        {kFontMessageId, "Font %FontName% has size %Size%"},
        {kPlainMessageId, "Something is wrong"},
    };
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts,
                        sizeof kTexts / sizeof kTexts[0], false);
}

// A painted object of a content with the box the test gives it; processing it runs the test's
// action, which is where a walk is inside the object.
class TestElement : public GOPaintedStandIn<GOElement> {
public:
    using Action = std::function<void()>;

    explicit TestElement(Action action = nullptr) : mAction(std::move(action)) {}

    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(18);
        return kinds;
    }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        return std::make_unique<TestElement>(mAction);
    }
    void Process(GOVisitor&) override {
        if (mAction)
            mAction();
    }

private:
    Action mAction;
};

// A content of the kind given (5 plain, 8 a Type 3 glyph) whose processing walks its children.
class TestContent : public GOContent {
public:
    explicit TestContent(int32_t kind)
        : GOContent(nullptr),
          mKinds(GOObjectKindSet(1) | GOObjectKindSet(5) | GOObjectKindSet(kind)) {}

    const GOObjectKindSet& GetKindSet() const override { return mKinds; }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor& visitor) override { ProcessChildren(visitor, false); }

private:
    GOObjectKindSet mKinds;
};

// Walks a content's children, letting every failure through.
class WalkVisitor : public GOVDefault {
public:
    class Rethrow : public GExceptionHandler {
    public:
        void OnSimpleException(const GSimpleException&) override { throw; }
        void OnMemoryException(const GMemoryException&) override { throw; }
        void OnException(const GException&) override { throw; }
        void HandleException() override { throw; }
    };

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    Rethrow mHandler;
};

class TestAnnotation : public GOPaintedStandIn<GOAnnotation> {
public:
    TestAnnotation() : GOPaintedStandIn<GOAnnotation>(GADict()) {}
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds(1);
        return kinds;
    }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

class TestLogging : public GrDefaultLogging {
public:
    explicit TestLogging(int32_t severity = kWarning, bool onlySelected = false)
        : mOnlySelected(onlySelected) {
        SetSeverity(severity);
    }

    int32_t GetActionID() const override { return 42; }
    int32_t GetCategory() const override { return 3; }
    bool ReportsOnlySelected() const override { return mOnlySelected; }
    void ConfigurationCreated() override { ++mCreatedCalls; }

    int32_t mCreatedCalls = 0;

private:
    bool mOnlySelected;
};

// Every id filed under the key, over all its values.
inline std::vector<const GrObjectID*> IDsUnder(const GrRecord* record, const char* key) {
    std::vector<const GrObjectID*> ids;
    if (!record)
        return ids;
    GrRecord::ValueTable* const* values = record->GetValues().Find(GName(key));
    if (!values)
        return ids;
    for (int32_t v = (*values)->Next(0); v >= 0; v = (*values)->Next(v + 1)) {
        const GrRecord::IDList& list = *(*values)->ValueAt(v);
        for (int32_t i = 0; i < list.GetCount(); ++i)
            ids.push_back(list[i]);
    }
    return ids;
}

// The distinct values filed under the key.
inline std::vector<GrValueRef> ValuesUnder(const GrRecord* record, const char* key) {
    std::vector<GrValueRef> found;
    if (!record)
        return found;
    GrRecord::ValueTable* const* values = record->GetValues().Find(GName(key));
    if (!values)
        return found;
    for (int32_t v = (*values)->Next(0); v >= 0; v = (*values)->Next(v + 1))
        found.push_back((*values)->KeyAt(v));
    return found;
}

// A report database made current, and a new three-page model document (pages of 200 x 100,
// 300 x 100 and 400 x 100).
class FindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindingMessages();
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
        mDocument = std::make_unique<GODocument>(true);
        for (int32_t i = 0; i < 3; ++i)
            mDocument->InsertNewPage(i, GRectBase<double>(0, 0, 200 + 100 * i, 100));
    }
    void TearDown() override {
        mScope.End();
        mDatabase.reset();
        mDocument.reset();
    }

    GSharedObject<GOPage> Page(int32_t index) { return mDocument->GetPage(index); }

    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    std::unique_ptr<GODocument> mDocument;
};

// Pops the context entries a test pushed, in reverse order, also when an expectation fails.
class ContextScope {
public:
    ContextScope() = default;
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    ~ContextScope() {
        for (auto it = mTokens.rbegin(); it != mTokens.rend(); ++it)
            GOContextStack::Pop(*it);
    }
    void Add(GOContextStack::Token token) { mTokens.push_back(token); }

private:
    std::vector<GOContextStack::Token> mTokens;
};

} // namespace finding
