#pragma once

// PDF objects of Separation and DeviceN spaces made in a full document (the in-memory one makes
// neither streams nor indirect objects), for the special-space tests.

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace specialspaces {

class SpecialSpaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc.CreateNew();
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        mDoc.Close();
    }

    GOObjectFactory& Factory() { return *GOObjectFactory::Instance(); }

    GAName N(const char* value) { return GAName(mDoc, GBuffer(value), GAObjectImp::kCreateDirect); }
    GANumber Num(double value) { return GANumber(mDoc, value, GAObjectImp::kCreateDirect); }
    GAArray Arr(std::initializer_list<GAObject> elements,
                uint32_t creation = GAObjectImp::kCreateDirect) {
        GAArray array(mDoc, creation);
        for (const GAObject& e : elements)
            array.Append(e);
        return array;
    }
    GAArray Names(std::initializer_list<const char*> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const char* v : values)
            array.Append(N(v));
        return array;
    }
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double v : values)
            array.Append(Num(v));
        return array;
    }
    GADict Dict(std::initializer_list<std::pair<const char*, GAObject>> entries,
                uint32_t creation = GAObjectImp::kCreateDirect) {
        GADict dict(mDoc, creation);
        for (const auto& e : entries)
            dict.Put(GName(e.first), e.second);
        return dict;
    }
    // An exponential tint transform from c0 to c1.
    GADict Type2(std::initializer_list<double> c0, std::initializer_list<double> c1) {
        return Dict({{"FunctionType", Num(2)},
                     {"Domain", Numbers({0, 1})},
                     {"C0", Numbers(c0)},
                     {"C1", Numbers(c1)},
                     {"N", Num(1)}});
    }
    // [/Separation /name alternate tint], indirect; the tint gives the alternate's components
    // from 0 to 1 when the alternate is DeviceCMYK, else a gray.
    GAArray SepArray(const char* name, const GAObject& alternate) {
        const bool cmyk = alternate.GetType() == GAObjectImp::kName &&
                          GAName(alternate).EqualsChars("DeviceCMYK");
        return Arr({N("Separation"), N(name), alternate,
                    cmyk ? Type2({0, 0, 0, 0}, {0, 0, 0, 1}) : Type2({1}, {0})},
                   GAObjectImp::kCreateIndirect);
    }
    // [/DeviceN names /DeviceCMYK tint] with the attributes when given, indirect.
    GAArray DNArray(std::initializer_list<const char*> names,
                    const GAObject& attributes = GAObject()) {
        GAArray array = Arr({N("DeviceN"), Names(names), N("DeviceCMYK"), Type2({0}, {1})},
                            GAObjectImp::kCreateIndirect);
        if (!attributes.IsNull())
            array.Append(attributes);
        return array;
    }
    GAStream Stream(const GADict& dict, const char* data) {
        return GAStream(mDoc, dict, GBuffer(data), false, GTable<GAFilter>());
    }
    GOColorSpaceResource* Space(const GAObject& object) {
        return Factory().GetColorSpaceResource(object, false);
    }

    static int32_t FailureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const GOSimpleException& e) {
            return e.GetErrorId();
        }
        return 0;
    }

    GADoc mDoc;
};

} // namespace specialspaces
