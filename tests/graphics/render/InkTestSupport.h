/*
 * Builds Separation and DeviceN spaces inside the fixture's document and gathers them into ink
 * maps. DeviceNWith and RampSpot both take DeviceCMYK as the alternate space, so their tint
 * transforms have to give four values. A space from RampSpot can go to DeviceNWith as a colorant,
 * and spaces of either kind go to InkMap. Values and Bytes turn tables into vectors, which gtest
 * compares and prints whole.
 */
#pragma once

// What the ink and colour-context tests share: Separation and DeviceN spaces made with the object
// layer as files carry them, with tint transforms of their own, and ink maps over them.

#include "graphics/render/GprInkChannelMap.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <string>
#include <utility>

namespace inktestsupport {

class InkTest : public objectcolourtest::ObjectColourTest {
protected:
    // [/DeviceN [names] /DeviceCMYK {program}] with Colorants for the given Separations when
    // there are any.
    GOColorSpaceResource* DeviceNWith(
        std::initializer_list<const char*> names, const char* program,
        std::initializer_list<std::pair<const char*, GOColorSpaceResource*>> colorants = {}) {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("DeviceN"));
        const GAArray nameArray(mPdf, GAObjectImp::kCreateDirect);
        for (const char* n : names)
            nameArray.Append(Name(n));
        array.Append(nameArray);
        array.Append(Name("DeviceCMYK"));
        // One input per name and four outputs, one per DeviceCMYK component: the program finds
        // names.size() tints on its stack and has to leave four numbers.
        GOFunction* tint = GOObjectFactory::CreateCalculatorFunction(mPdf, int32_t(names.size()), 4,
                                                                     GBuffer(program));
        array.Append(tint->GetPDFObject());
        // The attributes dictionary is the optional fifth element, so without colorants the array
        // ends after the tint transform.
        if (colorants.size() > 0) {
            const GADict attributes(mPdf, GAObjectImp::kCreateDirect);
            const GADict colorantDict(mPdf, GAObjectImp::kCreateDirect);
            for (const auto& entry : colorants)
                colorantDict.Put(entry.first, entry.second->GetPDFObject());
            attributes.Put("Colorants", colorantDict);
            array.Append(attributes);
        }
        return Space(array);
    }
    // [/Separation /name /DeviceCMYK ramp] from C0 to C1.
    GOColorSpaceResource* RampSpot(const char* name, std::initializer_list<double> c0,
                                   std::initializer_list<double> c1) {
        GTable<GOObjectFactory::Range> pairs;
        // The loop ends with c1, so c0 needs at least as many values. C0 {0, 0, 0, 0} and C1 {0,
        // 1, 0.5, 0} give the ranges 0-0, 0-1, 0-0.5 and 0-0.
        auto a = c0.begin();
        for (auto b = c1.begin(); b != c1.end(); ++a, ++b)
            pairs.Append(GOObjectFactory::Range{*a, *b});
        GOFunction* ramp = GOObjectFactory::CreateInterpolationFunction(mPdf, pairs);
        return GOObjectFactory::CreateSeparationSpaceWithTint(mPdf, GBuffer(name), *ramp,
                                                              *DeviceSpace("DeviceCMYK"));
    }
    static GSharedObject<GprInkChannelMap>
    InkMap(std::initializer_list<GOColorSpaceResource*> spaces) {
        GTable<GOColorSpaceResource*> table;
        for (GOColorSpaceResource* s : spaces)
            table.Append(s);
        return GSharedObject<GprInkChannelMap>(new GprInkChannelMap(table));
    }
    static std::vector<double> Values(const GTable<double>& table) {
        return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
    }
    template <typename T>
    static std::vector<int> Bytes(const GTable<T>& table) {
        // Elements become int because gtest prints uint8_t values as characters.
        std::vector<int> out;
        for (int32_t i = 0; i < table.GetCount(); ++i)
            out.push_back(int(table[i]));
        return out;
    }
};

} // namespace inktestsupport
