#include "visitors/framework/GOVSettings.h"

#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "tests/visitors/framework/GOSelectTestObjects.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using recordfile::RecordDocument;

// A control action that does its work where a control action may: it overrides one visit
// operation and keeps the default forwarding for the rest.
class SplitLikeAction : public GOVSettings {
public:
    GOVisitorBase* Clone() const override { return new SplitLikeAction(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void VisitObject(GOObject* object) override { mSeen.push_back(object); }

    std::vector<const GOObject*> mSeen;
};

TEST(GOVSettingsTest, ControlKindAnswers) {
    SplitLikeAction action;
    GString why;
    EXPECT_EQ(action.GetKind(), 9);
    EXPECT_EQ(action.OperandCount(), 0);
    EXPECT_EQ(action.ModificationFlags(), 0);
    EXPECT_FALSE(action.ModifiesDocument());
    EXPECT_TRUE(action.Validate(why));
    EXPECT_EQ(action.GetSeverity(), 1);
    EXPECT_EQ(action.GetReportMode(), 2);
    EXPECT_TRUE(action.GetProcessingStrategy().GetKindMask() == GOObjectKindSet());
}

// The stored record names the kind under tag 100001.
TEST(GOVSettingsTest, RecordCarriesTheControlKind) {
    SplitLikeAction action;
    action.SetID(4882);
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    action.WriteHeader(record);
    int32_t kind = 0;
    ASSERT_TRUE(record.ReadLong(GOTaggedRecord::kTagKind, kind));
    EXPECT_EQ(kind, 9);
}

// Every Visit operation keeps the default forwarding: a path still reaches VisitObject.
TEST(GOVSettingsTest, KeepsTheDefaultForwarding) {
    selecttest::Objects o;
    SplitLikeAction action;
    action.VisitPath(&o.path);
    action.VisitPage(&o.page);
    const std::vector<const GOObject*> expected = {&o.path, &o.page};
    EXPECT_EQ(action.mSeen, expected);
}

// Each clone reports its failures as its own: the handler of one names that clone's id. The
// kinds a control action added to its strategy go with the clone.
TEST(GOVSettingsTest, ClonesHaveTheirOwnHandlersAndTheKinds) {
    SplitLikeAction action;
    action.SetID(4882);
    static_cast<GOProcessingStrategyDefault&>(action.GetProcessingStrategy())
        .AddKinds(GOObjectKindSet(3));
    const std::unique_ptr<GOVisitorBase> first(action.Clone());
    const std::unique_ptr<GOVisitorBase> second(action.Clone());
    second->SetID(4883);
    EXPECT_NE(&first->GetExceptionHandler(), &second->GetExceptionHandler());
    EXPECT_NE(&first->GetExceptionHandler(), &action.GetExceptionHandler());
    EXPECT_EQ(first->GetVisitorExHandler().GetVisitor(), first.get());
    EXPECT_EQ(first->GetVisitorExHandler().GetActionID(), 4882);
    EXPECT_EQ(second->GetVisitorExHandler().GetActionID(), 4883);
    EXPECT_TRUE(first->GetProcessingStrategy().GetKindMask() == GOObjectKindSet(3));
}

} // namespace
