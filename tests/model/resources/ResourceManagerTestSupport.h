#pragma once

// What the resource manager's tests share: a stand-in resource of any kind over any PDF
// object (the families whose classes are not in the model yet are still named by their kind
// numbers), and the object factory the manager asks.

#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace resmantest {

inline GOObjectKindSet Kinds(std::initializer_list<int32_t> kinds) {
    GOObjectKindSet set;
    for (int32_t kind : kinds)
        set |= GOObjectKindSet(kind);
    return set;
}

// A resource of the given kinds over one PDF object; it reads nothing of the object.
class FakeResource : public GOResource {
public:
    FakeResource(const GOObjectKindSet& kinds, const GAObject& object)
        : mKinds(kinds), mObject(object) {}

    const GOObjectKindSet& GetKindSet() const override { return mKinds; }
    void Process(GOVisitor&) override {}
    GOResource* CloneResource(GOCloneStrategy&) const override {
        throw std::logic_error("not copied in these tests");
    }
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }

private:
    GOObjectKindSet mKinds;
    GAObject mObject;
};

inline bool IsDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

// The keys of a dictionary, sorted.
inline std::vector<std::string> NamesOf(const GADict& dict) {
    std::vector<std::string> names;
    GADictIterator it(dict);
    GName key;
    while (it.NextKey(key))
        names.push_back(GBuffer::ToStdString(key.Text()));
    std::sort(names.begin(), names.end());
    return names;
}

// Installs an object factory for the suite when the binary has none.
class FactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!GOObjectFactory::Instance()) {
            GOObjectFactory::SetInstance(new GOObjectFactory);
            sInstalled = true;
        }
    }
    static void TearDownTestSuite() {
        if (sInstalled)
            GOObjectFactory::SetInstance(nullptr);
        sInstalled = false;
    }

private:
    static inline bool sInstalled = false;
};

} // namespace resmantest
