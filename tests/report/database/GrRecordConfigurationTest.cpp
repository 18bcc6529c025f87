/*
 * Checks how a configuration is numbered, stored, read back, compared and tied to counterparts,
 * using a fixture that supplies a pool (mPool) and a document (mDoc). The tests make
 * configurations in the pool, fill them through their context and constants, and then look at what
 * Write, Equals or GetInstanceKeys gives. Reading closes the circle: the pool that wrote a
 * dictionary answers it with the very same pointer, while a second pool builds objects of its own,
 * which can only be compared by value. Context and constants must be filled before GetInstanceKeys
 * is first called, because its answer is fixed from then on.
 */
#include "core/platform/GSystemFunctions.h"
#include "report/database/GrAllowSignOff.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using reportconfig::ConfigurationTest;
using reportconfig::kLimitMessageId;

GName Key(const char* text) {
    GName key;
    key.Assign(GBuffer(text));
    return key;
}

// In sorted order: the keys follow the slots of the context's variable dictionary.
std::vector<std::string> Texts(const GTable<GName>& keys) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        // The buffer is held in a local so that Data() points at living bytes while the string
        // copies them. The length is passed along, so the text needs no closing zero byte.
        const GBuffer bytes = keys[i].Text();
        texts.emplace_back(reinterpret_cast<const char*>(bytes.Data()), bytes.Length());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(ConfigurationTest, IdsCountUpFromTheProcessSerial) {
    int32_t last = 0;
    // Taking a serial here gives the starting point: if last becomes 41, the configurations must
    // get 42 and 43. Fixed numbers would not do, as anything earlier in the process may have moved
    // the count.
    NextSerialNumber(last);
    GrRecordConfiguration* first = mPool.CreateConfiguration(2, false);
    GrRecordConfiguration* second = mPool.CreateConfiguration(2, false);
    EXPECT_EQ(first->GetConfigurationID(), last + 1);
    EXPECT_EQ(second->GetConfigurationID(), last + 2);
}

TEST_F(ConfigurationTest, WritingTwiceToOneDocumentGivesOneDictionary) {
    GrRecordConfiguration* configuration = mPool.CreateConfiguration(3, true);
    const GADict first = configuration->Write(mDoc);
    const GADict second = configuration->Write(mDoc);
    EXPECT_EQ(first, second);
    // Being indirect lets many records refer to one stored configuration instead of each holding a
    // copy.
    EXPECT_FALSE(first.IsDirect());
    EXPECT_TRUE(first.GetName("Type").EqualsChars("Configuration"));
    // The severity 3 given above is stored as this name.
    EXPECT_TRUE(first.GetName("WarningLevel").EqualsChars("Enforce"));
    EXPECT_TRUE(first.GetBool("AllowSignOff").GetValue());
    EXPECT_EQ(first.GetNumber("ConfigID").GetInt(), configuration->GetConfigurationID());
    EXPECT_TRUE(first.GetDict("Context").GetName("Type").EqualsChars("Context"));
    // Constants are written even when there are none, as an empty dictionary, whereas a missing
    // update configuration leaves its key out altogether.
    EXPECT_EQ(first.GetDict("Constants").GetCount(), 0);
    EXPECT_FALSE(first.HasKey("UpdateConfig"));
}

TEST_F(ConfigurationTest, WritingToASecondDocumentCopiesTheDictionaryThere) {
    GrRecordConfiguration* configuration = mPool.CreateConfiguration(2, false);
    configuration->GetConstants()->SetValue(Key("Limit"), new GrValueNumber(12));
    const GADict inFirst = configuration->Write(mDoc);
    GADoc other;
    other.CreateNew();
    const GADict inSecond = configuration->Write(other);
    EXPECT_NE(inSecond, inFirst);
    EXPECT_EQ(inSecond.GetDoc(), other);
    EXPECT_EQ(inSecond.GetDict("Constants").GetNumber("Limit").GetInt(), 12);
    // The second document's dictionary is remembered too, so asking again makes no third one.
    EXPECT_EQ(configuration->Write(other), inSecond);
    // The copy is the configuration's stored form now: reading it gives the configuration.
    EXPECT_EQ(mPool.ReadConfiguration(inSecond), configuration);
    // The configuration's stored form lies in the local document by now, so the pool is emptied
    // first. Closing first would leave the configuration with a dictionary of a closed document.
    mPool.Clear();
    other.Close();
}

TEST_F(ConfigurationTest, AnUpdateConfigurationIsWrittenUnderUpdateConfig) {
    GrRecordConfiguration* updated = mPool.CreateConfiguration(2, false);
    GrRecordConfiguration* updating =
        mPool.Intern(updated->GetContext(), updated->GetConstants(), updated->GetWarningLevel(),
                     updated, updated->GetSignOff());
    // Only the updating configuration is written here, yet its UpdateConfig entry needs a stored
    // form of the other one. The next Write must find that dictionary again instead of making a
    // second.
    const GADict stored = updating->Write(mDoc);
    const GADict updatedStored = updated->Write(mDoc);
    EXPECT_EQ(stored.GetDict("UpdateConfig"), updatedStored);
    // The two share their context and constants; each dictionary holds a stored form of them,
    // and each reads back as the shared part.
    GrConfigurationPool reader;
    // A fresh pool knows neither dictionary and has to build both configurations, hence the
    // comparisons with Equals. The original pool is asked afterwards and must return its own
    // pointers.
    GrRecordConfiguration* readUpdating = reader.ReadConfiguration(stored);
    GrRecordConfiguration* readUpdated = readUpdating->GetUpdateConfiguration();
    ASSERT_NE(readUpdated, nullptr);
    EXPECT_TRUE(readUpdated->Equals(*updated));
    EXPECT_TRUE(readUpdating->Equals(*updating));
    EXPECT_EQ(mPool.ReadConfiguration(stored), updating);
    EXPECT_EQ(mPool.ReadConfiguration(updatedStored), updated);
    reader.Clear();
}

TEST_F(ConfigurationTest, EqualityComparesTheFivePartsByValue) {
    GrRecordConfiguration* base = mPool.CreateConfiguration(2, false);
    GrRecordConfiguration* update = mPool.CreateConfiguration(3, false);
    const struct {
        const char* what;
        int32_t severity;
        bool signOff;
        bool withUpdate;
        bool equal;
    } kCases[] = {
        {"same severity and flag, made separately", 2, false, false, true},
        {"other warning level", 3, false, false, false},
        {"other sign-off", 2, true, false, false},
        {"with an update configuration", 2, false, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        GrRecordConfiguration* made = mPool.CreateConfiguration(c.severity, c.signOff);
        if (c.withUpdate) {
            // The update configuration is the one part CreateConfiguration takes no argument for,
            // so the other four are carried over and interned together with it.
            made = mPool.Intern(made->GetContext(), made->GetConstants(), made->GetWarningLevel(),
                                update, made->GetSignOff());
        }
        // Both directions are asked: an Equals that looked only at its own update configuration
        // could say no one way and yes the other.
        EXPECT_EQ(made->Equals(*base), c.equal);
        EXPECT_EQ(base->Equals(*made), c.equal);
    }
    // Other constants or another message make a configuration unequal too.
    GrRecordConfiguration* withConstant = mPool.CreateConfiguration(2, false);
    // This relies on CreateConfiguration giving separate constants each time. If base shared them,
    // the new constant would show up on both sides and the two would stay equal.
    withConstant->GetConstants()->SetValue(Key("Limit"), new GrValueNumber(1));
    EXPECT_FALSE(withConstant->Equals(*base));
    GrRecordConfiguration* withMessage = mPool.CreateConfiguration(2, false);
    withMessage->GetContext()->SetMessageID(kLimitMessageId);
    EXPECT_FALSE(withMessage->Equals(*base));
}

TEST_F(ConfigurationTest, InstanceKeysAreThePlaceholdersThatAreNotConstants) {
    const struct {
        const char* what;
        std::vector<const char*> constants;
        std::vector<std::string> expected;
    } kCases[] = {
        {"no constants", {}, {"Instances", "Limit", "Size"}},
        {"the limit is constant", {"Limit"}, {"Instances", "Size"}},
        {"a constant the message does not show", {"ActionID"}, {"Instances", "Limit", "Size"}},
        {"size and limit constant", {"Limit", "Size"}, {"Instances"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        GrRecordConfiguration* configuration = mPool.CreateConfiguration(2, false);
        // The message shows Size and Limit, and Instances is a key in each row. With Limit
        // constant, Instances, Limit and Size shrink to Instances and Size; ActionID is no
        // placeholder of the message, so making it constant removes nothing.
        configuration->GetContext()->SetMessageID(kLimitMessageId);
        for (const char* key : c.constants)
            configuration->GetConstants()->SetValue(Key(key), new GrValueNumber(1));
        EXPECT_EQ(Texts(configuration->GetInstanceKeys()), c.expected);
        // Made once: later constants do not change the keys handed out.
        configuration->GetConstants()->SetValue(Key("Size"), new GrValueNumber(2));
        // In the first row Size was still variable at the first call, so a list worked out anew
        // would now lack it.
        EXPECT_EQ(Texts(configuration->GetInstanceKeys()), c.expected);
    }
}

TEST_F(ConfigurationTest, CounterpartsAreCopiedInAndOut) {
    GrRecordConfiguration* configuration = mPool.CreateConfiguration(2, false);
    GTable<GrRecordConfiguration*> out;
    // The result tells whether counterparts were set; without them the table stays empty.
    EXPECT_FALSE(configuration->GetCounterparts(out));
    EXPECT_EQ(out.GetCount(), 0);

    GrRecordConfiguration* other = mPool.CreateConfiguration(2, false);
    GTable<GrRecordConfiguration*> given;
    given.Append(other);
    configuration->SetCounterparts(given);
    // Emptying the caller's table shows that the configuration kept its own list. Only the list is
    // copied: the entry found below is the same pointer.
    given.RemoveAll();
    EXPECT_TRUE(configuration->GetCounterparts(out));
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out[0], other);
}

} // namespace
