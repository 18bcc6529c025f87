// Marked-content property lists as resources of the object factory.
#include "model/resources/GOPropertiesResource.h"

#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopropertiesresourcetest {

namespace {

class GOPropertiesResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    void TearDown() override {
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    GADict NewList() const {
        const GADict list(mDoc, GAObjectImp::kCreateIndirect);
        list.Put("MCID", GANumber(mDoc, 7, GAObjectImp::kCreateDirect));
        return list;
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOPropertiesResourceTest, TheFactorysResourceWrapsTheVeryList) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GADict list = NewList();
    auto* resource = dynamic_cast<GOPropertiesResource*>(factory.GetPropertiesResource(list));
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(resource->GetProperties() == list);
    EXPECT_EQ(factory.GetPropertiesResource(list), resource);
    // A dictionary without the keys of other resources is a property list.
    EXPECT_EQ(factory.GetResource(list), resource);
    EXPECT_NE(factory.GetPropertiesResource(NewList()), resource);
    GOObjectKindSet kinds;
    for (int32_t kind : {1, 31, 41})
        kinds |= GOObjectKindSet(kind);
    EXPECT_TRUE(resource->GetKindSet() == kinds);
    EXPECT_EQ(resource->CreateFromObject(list), resource);

    const GANumber number(mDoc, 1, GAObjectImp::kCreateDirect);
    EXPECT_THROW(factory.GetPropertiesResource(number), GAExWrongObjectType);
    EXPECT_THROW(resource->CreateFromObject(number), GAExWrongObjectType);
    EXPECT_THROW(resource->SetPDFObject(number), GAExWrongObjectType);
    EXPECT_TRUE(resource->GetProperties() == list);
}

TEST_F(GOPropertiesResourceTest, CopiesAndVisits) {
    const GADict list = NewList();
    GOResource* resource = GOObjectFactory::Instance()->GetPropertiesResource(list);
    GOCloneStrategyShallow strategy(mDoc);
    auto* copy = dynamic_cast<GOPropertiesResource*>(resource->CloneResource(strategy));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetProperties() == list);
    EXPECT_EQ(copy->GetProperties().GetNumber("MCID").GetInt(), 7);
    EXPECT_EQ(GOObjectFactory::Instance()->GetPropertiesResource(copy->GetProperties()), copy);

    class Throwing : public GORecordingVisitor {
    public:
        void VisitPropertiesResource(GOPropertiesResource* properties) override {
            GORecordingVisitor::VisitPropertiesResource(properties);
            throw GOSimpleException(1111008);
        }
    };
    Throwing visitor;
    resource->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitPropertiesResource"});
    EXPECT_EQ(visitor.mHandled, 1);
}

} // namespace

} // namespace gopropertiesresourcetest
