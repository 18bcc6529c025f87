// The mixing hints of DeviceN attributes: solidities and dot gain as dictionaries, the printing
// order as a list of names, read as present or absent and written as a new array.

#include "model/content/GODeviceNMixingHints.h"

#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godevicenmixinghintstest {

namespace {

// Runs the readers and writers of the hint entries on dictionaries built in memory with the
// helpers of the shared fixture. The getters return an optional, so the tests can tell an entry
// that is missing or of the wrong type from one that is present but empty. The printing order also
// goes the other way: it is set, inspected as a raw array in the dictionary, and read again
// through its getter.
class GODeviceNMixingHintsTest : public specialspaces::SpecialSpaceFixture {};

// Order and repeated names are kept, so comparing the result with an expected list also checks the
// sequence of the names.
std::vector<std::string> OrderOf(const GTable<GBuffer>& names) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.push_back(GBuffer::ToStdString(names[i]));
    return out;
}

TEST_F(GODeviceNMixingHintsTest, PrintingOrderIsPresentOnlyAsAnArrayOfNames) {
    const struct {
        const char* name;
        std::function<GAObject()> order; // null: no key
        bool present;
        std::vector<std::string> names;
    } cases[] = {
        {"names",
         [&] {
             return Names({"Yellow", "Spot", "Black"});
         },
         true,
         {"Yellow", "Spot", "Black"}},
        {"an empty array", [&] { return Names({}); }, true, {}},
        {"a string among the names",
         [&] {
             // One element of another type makes the whole order absent; the valid Cyan before it
             // must not come back as a partial list.
             return Arr({N("Cyan"), GAString(mDoc, GBuffer("Spot"), GAObjectImp::kCreateDirect)});
         },
         false,
         {}},
        {"a name instead of an array", [&] { return N("Cyan"); }, false, {}},
        {"no key", [] { return GAObject(); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict hints = Dict({});
        const GAObject order = c.order();
        // A null object stands for the missing key, so nothing is put and the getter meets a
        // dictionary without the entry.
        if (!order.IsNull())
            hints.Put(GName("PrintingOrder"), order);
        const std::optional<GTable<GBuffer>> read = GetPrintingOrder(hints);
        ASSERT_EQ(read.has_value(), c.present);
        if (read) {
            EXPECT_EQ(OrderOf(*read), c.names);
        }
    }
}

TEST_F(GODeviceNMixingHintsTest, PrintingOrderIsWrittenAsANewArray) {
    // This handle is kept so that the entry can be compared with the array it started with after
    // each write.
    const GAArray old = Names({"A"});
    const GADict hints = Dict({{"PrintingOrder", old}});
    // The second pass writes an empty list over the two names of the first, so a writer that
    // appended to the existing array would fail the count.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"Magenta", "Gold Metallic"}, std::vector<std::string>{}}) {
        GTable<GBuffer> list;
        for (const std::string& n : names)
            list.Append(GBuffer(n.c_str()));
        SetPrintingOrder(hints, list);
        const GAObject written = hints.Get(GName("PrintingOrder"));
        ASSERT_EQ(written.GetType(), GAObjectImp::kArray);
        EXPECT_FALSE(written == old);
        const GAArray array(written);
        ASSERT_EQ(array.GetCount(), int32_t(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_TRUE(array.GetName(int32_t(i)).Equals(GBuffer(names[i].c_str())));
    }
    // An empty order stays present: value() would throw if the getter took the zero-length array
    // for a missing key.
    EXPECT_EQ(OrderOf(GetPrintingOrder(hints).value()), std::vector<std::string>{});
}

TEST_F(GODeviceNMixingHintsTest, SoliditiesAndDotGainAreDictionariesOrAbsent) {
    const GADict solidities = Dict({{"Spot", Num(0.5)}});
    // DotGain is an array here, so the same dictionary shows one entry accepted and the other
    // turned down for its type.
    const GADict hints = Dict({{"Solidities", solidities}, {"DotGain", Numbers({1, 2})}});
    ASSERT_TRUE(GetSolidities(hints).has_value());
    EXPECT_TRUE(*GetSolidities(hints) == solidities);
    EXPECT_FALSE(GetDotGain(hints).has_value());
    const GADict arrays = Dict({{"Solidities", Numbers({0.5})}});
    EXPECT_FALSE(GetSolidities(arrays).has_value());
    EXPECT_FALSE(GetDotGain(Dict({})).has_value());
}

} // namespace

} // namespace godevicenmixinghintstest
