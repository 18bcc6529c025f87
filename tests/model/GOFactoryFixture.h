#pragma once

#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Installs a fresh object factory for each test, as the model's start does for the program,
// and gives the test an in-memory document to make PDF objects in.
class GOFactoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc = GADoc(GAMakeInMemoryDocument());
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        mDoc.Close();
    }

    GOObjectFactory& Factory() { return *GOObjectFactory::Instance(); }

    GAName Name(const char* value, const GADoc* doc = nullptr) {
        return GAName(doc ? *doc : mDoc, GBuffer(value), GAObjectImp::kCreateDirect);
    }
    // An array of names; an empty name stands for nothing and ends nothing.
    GAArray Names(std::initializer_list<const char*> values, uint32_t creation = 0) {
        GAArray array(mDoc, creation);
        for (const char* value : values)
            array.Append(Name(value));
        return array;
    }

    GADoc mDoc;
};
