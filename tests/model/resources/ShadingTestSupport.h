#pragma once

// Shading dictionaries made in a full document (the in-memory one makes neither streams nor
// indirect objects), and the holder that makes the implementation a shading resource would,
// for the shading implementation tests.

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOShadingImp.h"
#include "model/resources/GOShadingImpType1.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "model/resources/GOShadingImpType4.h"
#include "model/resources/GOShadingImpType5.h"
#include "model/resources/GOShadingImpType6_7.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace shadingtests {

// What the shading resource does with its object: the dictionary (or a stream's) chooses the
// implementation by "ShadingType"; other types give none.
inline std::unique_ptr<GOShadingImp> MakeShadingImp(const GAObject& shading) {
    const GADict dict =
        shading.GetType() == GAObjectImp::kDict ? GADict(shading) : GAStream(shading).GetDict();
    switch (dict.GetNumber(GName("ShadingType")).GetInt()) {
    case 1:
        return std::make_unique<GOShadingImpType1>(shading);
    case 2:
        return std::make_unique<GOShadingImpType2>(shading);
    case 3:
        return std::make_unique<GOShadingImpType3>(shading);
    case 4:
        return std::make_unique<GOShadingImpType4>(shading);
    case 5:
        return std::make_unique<GOShadingImpType5>(shading);
    case 6:
    case 7:
        return std::make_unique<GOShadingImpType6_7>(shading);
    default:
        return nullptr;
    }
}

inline std::vector<double> Values(const GTable<double>& table) {
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

inline std::vector<bool> Flags(const GTable<bool>& table) {
    std::vector<bool> flags;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        flags.push_back(table[i]);
    return flags;
}

class ShadingFixture : public ::testing::Test {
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
    GABool Bool(bool value) { return GABool(mDoc, value, GAObjectImp::kCreateDirect); }
    GAArray Arr(std::initializer_list<GAObject> elements) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const GAObject& e : elements)
            array.Append(e);
        return array;
    }
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    }
    GADict Dict(std::initializer_list<std::pair<const char*, GAObject>> entries) {
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        for (const auto& e : entries)
            dict.Put(GName(e.first), e.second);
        return dict;
    }
    GAStream Stream(std::initializer_list<std::pair<const char*, GAObject>> entries,
                    const GBuffer& data) {
        return GAStream(mDoc, Dict(entries), data, false, GTable<GAFilter>());
    }
    // An exponential function of one input.
    GADict Exponential(std::initializer_list<double> c0, std::initializer_list<double> c1,
                       double n = 1, std::initializer_list<double> domain = {0, 1}) {
        return Dict({{"FunctionType", Num(2)},
                     {"Domain", Numbers(domain)},
                     {"C0", Numbers(c0)},
                     {"C1", Numbers(c1)},
                     {"N", Num(n)}});
    }
    // One output equal to its input over a domain wide enough for every test, so that a colour
    // shows the function input t.
    GADict Ramp() { return Exponential({0}, {1}, 1, {-100, 100}); }
    // A calculator function of two inputs that gives them back as its two outputs.
    GAStream PassTwo() {
        return Stream({{"FunctionType", Num(4)},
                       {"Domain", Numbers({-10, 10, -10, 10})},
                       {"Range", Numbers({-10, 10, -10, 10})}},
                      GBuffer("{ }"));
    }
    // A sampled function of one input over 8-bit samples, outputs interleaved.
    GAStream Sampled(int32_t outputs, std::initializer_list<double> range,
                     const std::vector<uint8_t>& samples) {
        const GBuffer data(samples.data(), int32_t(samples.size()));
        return Stream({{"FunctionType", Num(0)},
                       {"Domain", Numbers({0, 1})},
                       {"Range", Numbers(range)},
                       {"Size", Numbers({double(samples.size() / size_t(outputs))})},
                       {"BitsPerSample", Num(8)}},
                      data);
    }
    GADict Shading(int32_t type, const GAObject& colorSpace,
                   std::initializer_list<std::pair<const char*, GAObject>> entries) {
        GADict dict = Dict(entries);
        dict.Put(GName("ShadingType"), Num(type));
        dict.Put(GName("ColorSpace"), colorSpace);
        return dict;
    }
    // An axial shading along x from 0 to 100 over the ramp, with further entries.
    GADict Axial(std::initializer_list<std::pair<const char*, GAObject>> entries = {}) {
        GADict dict = Shading(2, N("DeviceGray"), entries);
        if (!dict.HasKey(GName("Coords")))
            dict.Put(GName("Coords"), Numbers({0, 0, 100, 0}));
        if (!dict.HasKey(GName("Function")))
            dict.Put(GName("Function"), Ramp());
        return dict;
    }

    GADoc mDoc;
};

} // namespace shadingtests
