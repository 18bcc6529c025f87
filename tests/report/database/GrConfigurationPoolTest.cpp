/*
 * Tests how a configuration pool creates, reads, shares and writes record configurations. The
 * fixture supplies the pool mPool and a new in-memory document; tests of stored forms take a
 * dictionary from StoredConfiguration, alter it and pass it to ReadConfiguration. Much is checked
 * by comparing pointers, because equal parts from one pool are meant to be the same object. Pools
 * that are local to a test and have read from or written to the document are cleared there, before
 * the fixture closes it.
 */
#include "core/encodings/GEncoding.h"
#include "core/streams/GCustomException.h"
#include "core/text/GString.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrAllowSignOff.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using reportconfig::ConfigurationTest;
using reportconfig::kPlainMessageId;

// Two configurations made with the same arguments stay distinct, because each gets its own context
// and constants. Only the warning level and the sign-off come from the pool's shared objects.
TEST_F(ConfigurationTest, SeveritiesShareOneWarningLevelAndSignOffPerValue) {
    const struct {
        int32_t severity;
        const char* levelName;
    } kCases[] = {{1, "Ignore"}, {2, "Caution"}, {3, "Enforce"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.levelName);
        GrRecordConfiguration* first = mPool.CreateConfiguration(c.severity, true);
        GrRecordConfiguration* second = mPool.CreateConfiguration(c.severity, true);
        EXPECT_NE(first, second);
        EXPECT_NE(first->GetContext(), second->GetContext());
        EXPECT_NE(first->GetConstants(), second->GetConstants());
        EXPECT_EQ(first->GetWarningLevel(), second->GetWarningLevel());
        EXPECT_EQ(first->GetSignOff(), second->GetSignOff());
        EXPECT_TRUE(first->GetSignOff()->IsAllowed());
        // The severity passed in is the level number itself: 1 Ignore, 2 Caution, 3 Enforce.
        EXPECT_EQ(first->GetWarningLevel()->GetLevel(), c.severity);
        EXPECT_EQ(GrWarningLevel::GetName(c.severity), GBuffer(c.levelName));
    }
    EXPECT_NE(mPool.SignOff(false), mPool.SignOff(true));
    EXPECT_EQ(mPool.SignOff(false), mPool.SignOff(false));
}

TEST_F(ConfigurationTest, TheSameFivePartsAreOneConfiguration) {
    GrRecordConfiguration* made = mPool.CreateConfiguration(2, false);
    GrRecordConfiguration* update = mPool.CreateConfiguration(3, false);
    // Asks for a configuration with exactly the parts of made, including no update configuration,
    // and must get made back.
    EXPECT_EQ(mPool.Intern(made->GetContext(), made->GetConstants(), made->GetWarningLevel(),
                           nullptr, made->GetSignOff()),
              made);
    // Differs from made in the update configuration alone, which is enough to make it another
    // configuration.
    GrRecordConfiguration* updating =
        mPool.Intern(made->GetContext(), made->GetConstants(), made->GetWarningLevel(), update,
                     made->GetSignOff());
    EXPECT_NE(updating, made);
    EXPECT_EQ(updating->GetUpdateConfiguration(), update);
    // The three are made, update and updating; the first Intern call added none.
    EXPECT_EQ(mPool.GetConfigurationCount(), 3);
    EXPECT_TRUE(mPool.Contains(updating));

    mPool.Clear();
    EXPECT_EQ(mPool.GetConfigurationCount(), 0);
    // After Clear the test uses updating as an address only and does not read through it.
    EXPECT_FALSE(mPool.Contains(updating));
}

TEST_F(ConfigurationTest, AStoredDictionaryReadTwiceGivesOneConfiguration) {
    const GADict stored = StoredConfiguration(7001);
    GrRecordConfiguration* read = mPool.ReadConfiguration(stored);
    // The second read must return the object of the first, not an equal one.
    EXPECT_EQ(mPool.ReadConfiguration(stored), read);
    EXPECT_EQ(read->GetConfigurationID(), 7001);
    EXPECT_EQ(read->GetWarningLevel()->GetLevel(), GrWarningLevel::kEnforce);
    EXPECT_TRUE(read->GetSignOff()->IsAllowed());
    EXPECT_EQ(read->GetContext()->GetMessageID(), kPlainMessageId);
    EXPECT_EQ(read->GetStoredObject(), stored);
    EXPECT_EQ(read->GetUpdateConfiguration(), nullptr);
    // Writing it back to its own document changes nothing.
    EXPECT_EQ(read->Write(mDoc), stored);
    // A level read from a document is the same shared object the pool hands out for new
    // configurations.
    EXPECT_EQ(read->GetWarningLevel(), mPool.WarningLevel(GrWarningLevel::kEnforce));
}

// Each case changes one entry of a dictionary that starts with level Enforce (3) and sign-off
// true. These two entries are optional: a missing, mistyped or unknown level reads as 0, and a
// sign-off that is missing or no boolean reads as false, even for the number 1.
TEST_F(ConfigurationTest, StoredWarningLevelsAndSignOffsAsRead) {
    const struct {
        const char* what;
        // Gets the fixture as well, since new names and numbers have to be created in its
        // document.
        std::function<void(const ConfigurationTest&, const GADict&)> change;
        int32_t level;
        bool signOff;
    } kCases[] = {
        {"as stored", [](const ConfigurationTest&, const GADict&) {}, 3, true},
        {"no WarningLevel",
         [](const ConfigurationTest&, const GADict& d) { d.Remove("WarningLevel"); }, 0, true},
        {"no AllowSignOff",
         [](const ConfigurationTest&, const GADict& d) { d.Remove("AllowSignOff"); }, 3, false},
        {"level in other letter case",
         [](const ConfigurationTest& t, const GADict& d) {
             // Level names are case-sensitive, so this one counts as unknown.
             d.Put("WarningLevel", t.Name("enforce"));
         },
         0, true},
        {"level as a number",
         [](const ConfigurationTest& t, const GADict& d) { d.Put("WarningLevel", t.Number(3)); }, 0,
         true},
        {"level Default",
         [](const ConfigurationTest& t, const GADict& d) {
             // A known name with a level of its own, 4, unlike the unknown names that give 0.
             d.Put("WarningLevel", t.Name("Default"));
         },
         4, true},
        {"sign-off as the number 1",
         [](const ConfigurationTest& t, const GADict& d) { d.Put("AllowSignOff", t.Number(1)); }, 3,
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new dictionary for each case, because the pool returns the earlier configuration for
        // one it has already read.
        const GADict stored = StoredConfiguration(1);
        c.change(*this, stored);
        GrRecordConfiguration* read = mPool.ReadConfiguration(stored);
        EXPECT_EQ(read->GetWarningLevel()->GetLevel(), c.level);
        EXPECT_EQ(read->GetWarningLevel(), mPool.WarningLevel(c.level));
        EXPECT_EQ(read->GetSignOff()->IsAllowed(), c.signOff);
        EXPECT_EQ(read->GetSignOff(), mPool.SignOff(c.signOff));
    }
}

// In contrast to the level and the sign-off, the context, the constants and the id are required,
// and each must have the right type.
TEST_F(ConfigurationTest, DamagedStoredConfigurationsRaiseTheWrongTypeError) {
    const struct {
        const char* what;
        std::function<void(const ConfigurationTest&, const GADict&)> change;
    } kCases[] = {
        {"no Context", [](const ConfigurationTest&, const GADict& d) { d.Remove("Context"); }},
        {"Context a name",
         [](const ConfigurationTest& t, const GADict& d) { d.Put("Context", t.Name("Context")); }},
        {"no Constants", [](const ConfigurationTest&, const GADict& d) { d.Remove("Constants"); }},
        {"Constants a number",
         [](const ConfigurationTest& t, const GADict& d) { d.Put("Constants", t.Number(1)); }},
        {"no ConfigID", [](const ConfigurationTest&, const GADict& d) { d.Remove("ConfigID"); }},
        {"ConfigID a name",
         [](const ConfigurationTest& t, const GADict& d) { d.Put("ConfigID", t.Name("12")); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const GADict stored = StoredConfiguration(4711);
        c.change(*this, stored);
        EXPECT_THROW(mPool.ReadConfiguration(stored), GAExWrongObjectType);
        // The dictionary was not recorded: once repaired it reads.
        PutParts(stored, 4711);
        // PutParts replaced all three required entries, so it repairs whichever one the case had
        // damaged. A pool that had remembered the dictionary despite the failed read could not
        // pass here.
        EXPECT_EQ(mPool.ReadConfiguration(stored)->GetConfigurationID(), 4711);
    }
    // The stored object itself must be a dictionary too.
    EXPECT_THROW(mPool.ReadConfiguration(Number(1)), GAExWrongObjectType);
}

TEST_F(ConfigurationTest, UpdateConfigurationsAreReadOnceAndLoopsEnd) {
    const GADict updated = StoredConfiguration(1);
    const GADict updating = StoredConfiguration(2);
    updating.Put("UpdateConfig", updated);
    GrRecordConfiguration* read = mPool.ReadConfiguration(updating);
    ASSERT_NE(read->GetUpdateConfiguration(), nullptr);
    // Reading updating has already read updated through the link, so asking for it directly finds
    // the same configuration.
    EXPECT_EQ(read->GetUpdateConfiguration(), mPool.ReadConfiguration(updated));
    EXPECT_EQ(read->GetUpdateConfiguration()->GetConfigurationID(), 1);
    // "UpdateConfig" that is no dictionary means none.
    const GADict odd = StoredConfiguration(3);
    odd.Put("UpdateConfig", Name("None"));
    EXPECT_EQ(mPool.ReadConfiguration(odd)->GetUpdateConfiguration(), nullptr);

    // Loops and overlong chains end in the same GCustomException. The last two cases mark the
    // edge: a chain of exactly kMaxUpdateConfigurationDepth configurations reads, one more fails.
    const struct {
        const char* what;
        int32_t chainLength;
        bool loops;
        bool reads;
    } kCases[] = {
        {"a configuration that updates itself", 1, true, false},
        {"two that update each other", 2, true, false},
        {"a long chain within the bound", kMaxUpdateConfigurationDepth, false, true},
        {"a chain past the bound", kMaxUpdateConfigurationDepth + 1, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        GrConfigurationPool pool;
        std::vector<GADict> chain;
        for (int32_t i = 0; i < c.chainLength; ++i)
            chain.push_back(StoredConfiguration(i));
        // Links each dictionary to the next and leaves the last without an update. For a length of
        // 1 it links nothing.
        for (int32_t i = 0; i + 1 < c.chainLength; ++i)
            chain[i].Put("UpdateConfig", chain[i + 1]);
        // Closes the ring: with length 1 the dictionary refers to itself, with length 2 the links
        // run 0 to 1 and 1 to 0.
        if (c.loops)
            chain.back().Put("UpdateConfig", chain.front());
        if (c.reads) {
            GrRecordConfiguration* first = pool.ReadConfiguration(chain.front());
            int32_t length = 0;
            // Counts the first configuration too, so the result equals the number of dictionaries.
            for (GrRecordConfiguration* at = first; at; at = at->GetUpdateConfiguration())
                ++length;
            EXPECT_EQ(length, c.chainLength);
        } else {
            EXPECT_THROW(pool.ReadConfiguration(chain.front()), GCustomException);
        }
        // Break the loops so that the document can free them.
        for (const GADict& dict : chain)
            dict.Remove("UpdateConfig");
        // Clears the pool while the document its configurations were read from is still open.
        pool.Clear();
    }
}

TEST_F(ConfigurationTest, StoredPartsSharedByDictionariesAreReadOnce) {
    const GADict first = StoredConfiguration(1);
    const GADict second = StoredConfiguration(2);
    // Indirect, so that both dictionaries can refer to one and the same object; the direct
    // contexts that StoredConfiguration put in are replaced below.
    const GADict context = IndirectDict();
    context.Put("Type", Name("Context"));
    context.Put("StringID", Number(kPlainMessageId));
    first.Put("Context", context);
    second.Put("Context", context);
    second.Put("WarningLevel", Name("Caution"));
    GrRecordConfiguration* a = mPool.ReadConfiguration(first);
    GrRecordConfiguration* b = mPool.ReadConfiguration(second);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetContext(), b->GetContext());
    // Both constants are empty but stored separately, so they stay two objects: stored parts are
    // shared by identity, not by equal content. The sign-off is shared by its value.
    EXPECT_NE(a->GetConstants(), b->GetConstants());
    EXPECT_EQ(a->GetSignOff(), b->GetSignOff());
}

TEST_F(ConfigurationTest, WrittenConfigurationsReadBack) {
    GrRecordConfiguration* made = mPool.CreateConfiguration(3, true);
    made->GetContext()->SetMessageID(kPlainMessageId);
    const GADict stored = made->Write(mDoc);
    // Writing ties the dictionary to made, so the same pool gives made back and builds no second
    // configuration.
    EXPECT_EQ(mPool.ReadConfiguration(stored), made);
    // Another pool reads the same parts and id. (Not an equal configuration: the context read
    // back holds the stored English text as a custom text.)
    GrConfigurationPool other;
    GrRecordConfiguration* read = other.ReadConfiguration(stored);
    EXPECT_NE(read, made);
    EXPECT_EQ(read->GetConfigurationID(), made->GetConfigurationID());
    EXPECT_EQ(read->GetContext()->GetMessageID(), kPlainMessageId);
    EXPECT_EQ(read->GetWarningLevel()->GetLevel(), GrWarningLevel::kEnforce);
    EXPECT_TRUE(read->GetSignOff()->IsAllowed());
    // Compared by content, since another pool has its own constants object.
    EXPECT_TRUE(read->GetConstants()->Equals(*made->GetConstants()));
    other.Clear();
}

TEST_F(ConfigurationTest, NewContextsAreWrappedInTheContextChain) {
    // The text pushed first is the outermost, and %Context% in it stands for whatever comes next.
    // For two texts, "In %Context%" becomes "In page %Context%" and then "In page bad font". The
    // text of the message id has no %Context%, so the configuration's own message does not show.
    const struct {
        const char* what;
        std::function<void(GrConfigurationPool&)> chain;
        const char* text;
    } kCases[] = {
        {"empty chain", [](GrConfigurationPool&) {}, "bad font"},
        {"one text", [](GrConfigurationPool& p) { p.PushContext(GString("In %Context%")); },
         "In bad font"},
        {"two texts",
         [](GrConfigurationPool& p) {
             p.PushContext(GString("In %Context%"));
             p.PushContext(GString("page %Context%"));
         },
         "In page bad font"},
        {"a message id",
         [](GrConfigurationPool& p) { p.PushContextID(reportconfig::kLimitMessageId); },
         "Font size %Size% is above %Limit%"},
        {"pushed and popped",
         [](GrConfigurationPool& p) {
             p.PushContext(GString("In %Context%"));
             p.PushContext(GString("page %Context%"));
             p.PopContext();
         },
         "In bad font"},
        {"popped once too often",
         [](GrConfigurationPool& p) {
             // Popping an empty chain does nothing: the push after it still works, the next pop
             // removes that text, and the last pop again finds nothing, which leaves plain "bad
             // font".
             p.PopContext();
             p.PushContext(GString("In %Context%"));
             p.PopContext();
             p.PopContext();
         },
         "bad font"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        GrConfigurationPool pool;
        c.chain(pool);
        // The chain has to be in place by now, because the new context is wrapped when the
        // configuration is created. The message id set afterwards still appears inside the
        // wrapping.
        GrRecordConfiguration* made = pool.CreateConfiguration(2, false);
        made->GetContext()->SetMessageID(kPlainMessageId);
        EXPECT_EQ(GString::ToStdString(made->GetContext()->GetText(true), GUtf8EncodingGet()),
                  c.text);
    }
}

TEST_F(ConfigurationTest, NewConfigurationsFindTheirCounterpartsInEarlierPools) {
    // Declared before previous, which refers to it, so that it is destroyed after previous.
    GrConfigurationPool oldest;
    GrRecordConfiguration* oldWarning = oldest.CreateConfiguration(2, false);
    GrConfigurationPool previous;
    previous.SetPrevious(&oldest);
    // Severity 3, so it does not match the severity 2 asked for below and the search has to go on
    // to oldest.
    previous.CreateConfiguration(3, false);
    mPool.SetPrevious(&previous);

    GTable<GrRecordConfiguration*> found;
    // The previous pool has no equal configuration; the one before it has.
    EXPECT_TRUE(mPool.CreateConfiguration(2, false)->GetCounterparts(found));
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found[0], oldWarning);
    // Once the previous pool has one, the search stops there.
    GrRecordConfiguration* previousWarning = previous.CreateConfiguration(2, false);
    // The earlier result is replaced and not added to, so the count stays 1 although oldest also
    // has an equal configuration.
    EXPECT_TRUE(mPool.CreateConfiguration(2, false)->GetCounterparts(found));
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found[0], previousWarning);
    // Nothing equal anywhere.
    EXPECT_FALSE(mPool.CreateConfiguration(1, true)->GetCounterparts(found));
    // An unsuccessful search empties the table, so no result of the search before remains.
    EXPECT_EQ(found.GetCount(), 0);
    // mPool refers to previous, a local that is gone before the fixture's TearDown runs, so it is
    // cleared while both earlier pools still exist.
    mPool.Clear();
}

} // namespace
