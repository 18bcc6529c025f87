/*
 * Checks the registry of variable plug-ins through its free functions: what is registered, in
 * which order, and what each lookup answers with or without a plug-in. The registry is shared
 * state that outlives a test, so the fixture empties it and registers the same three plug-ins
 * before each one. The tests then query by source type id, and the last one also replaces a
 * plug-in and clears the registry.
 */
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePlugin.h"
#include "variables/GvVariableTypes.h"

#include "core/localization/GStringTable.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

// A value editor that shows whose value it edits.
class NameView : public QLabel {
public:
    // The tool is ignored; the label's text is the variable name alone.
    NameView(const GSmartPtr<GvVariableSetEditorTool>&, const GString& name, QWidget* parent)
        : QLabel(QStringFromGString(name), parent) {}
};

// The values in results become the plug-in's table of supported result types, so {0, 1} accepts 0
// and 1 and turns down 3.
GSmartPtr<GvvVariablePlugin> MakePlugin(const char* type, const char* name,
                                        std::initializer_list<int32_t> results,
                                        bool usesUnit = false) {
    GTable<int32_t> table;
    for (const int32_t result : results)
        table.Append(result);
    return GSmartPtr<GvvVariablePlugin>(
        new GvvVariablePluginT<NameView>(GName(type), QString::fromLatin1(name), usesUnit, table));
}

class GvvVariablePluginRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever was registered earlier in the process, since the tests rely on exact
        // counts and positions.
        ClearVariablePlugins();
        RegisterVariablePlugin(MakePlugin(kGvSourceTypeInline, "Constant", {0, 1, 2, 3}));
        RegisterVariablePlugin(MakePlugin(kGvSourceTypeRuleBased, "Rule based", {0, 1, 2, 3}));
        // Differs from the other two in both respects the tests probe: it uses a unit, and its
        // shorter table leaves out text.
        RegisterVariablePlugin(
            MakePlugin(kGvSourceTypeCalculationBased, "Calculation based", {0, 1}, true));
    }
    void TearDown() override { ClearVariablePlugins(); }
};

TEST_F(GvvVariablePluginRegistryTest, ListsSourceTypesInRegistrationOrder) {
    const GTable<GName>& types = GetRegisteredVariableTypes();
    ASSERT_EQ(3, types.GetCount());
    EXPECT_TRUE(types[0] == GName(kGvSourceTypeInline));
    EXPECT_TRUE(types[1] == GName(kGvSourceTypeRuleBased));
    EXPECT_TRUE(types[2] == GName(kGvSourceTypeCalculationBased));
}

TEST_F(GvvVariablePluginRegistryTest, AnswersForEachSourceType) {
    const GName unknown("com.example.variabletype.unknown");
    const struct {
        const char* name;
        GName type;
        QString pluginName;
        bool usesUnit;
        bool number, text, variant, outOfRange;
    } cases[] = {
        {"inline", GName(kGvSourceTypeInline), QStringLiteral("Constant"), false, true, true, false,
         false},
        {"calculation", GName(kGvSourceTypeCalculationBased), QStringLiteral("Calculation based"),
         true, true, false, false, false},
        // Without a plug-in: no name, no unit, and every result type goes.
        {"unknown", unknown, QString(), false, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty expected name doubles as the mark of a type without a plug-in, for which the
        // lookup must give null.
        EXPECT_EQ(c.pluginName.isEmpty(), FindVariablePlugin(c.type) == nullptr);
        EXPECT_EQ(c.pluginName, GetVariablePluginName(c.type));
        EXPECT_EQ(c.usesUnit, UsesUnit(c.type));
        EXPECT_EQ(c.number, SupportsResultType(c.type, GvVariableTypes::kNumber));
        EXPECT_EQ(c.text, SupportsResultType(c.type, GvVariableTypes::kString));
        EXPECT_EQ(c.variant, SupportsResultType(c.type, GvVariableTypes::kVariant));
        // 17 is in none of the registered tables, so only a type without a plug-in accepts it.
        EXPECT_EQ(c.outOfRange, SupportsResultType(c.type, 17));
    }
}

TEST_F(GvvVariablePluginRegistryTest, NamesPluginsThenForeignTypesThenIds) {
    // The engine's names of the types it only keeps.
    const GStringTableBuiltInEntry foreign[] = {
        {4380010, "Job Ticket"}, {4380011, "Text with Variables"}, {4380012, "Script Expression"}};
    // Has to precede the lookups below: the three foreign types take their expected names from
    // these entries, while the last case, with neither plug-in nor entry, falls back to its own
    // id.
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", foreign, 3, false);
    const struct {
        const char* type;
        QString name;
    } cases[] = {
        {kGvSourceTypeRuleBased, QStringLiteral("Rule based")},
        {"com.ostrivo.variabletype.externalxml", QStringLiteral("Job Ticket")},
        {"com.ostrivo.variabletype.corrim.textwithvariables",
         QStringLiteral("Text with Variables")},
        {"com.ostrivo.variabletype.corrim.scriptexpression", QStringLiteral("Script Expression")},
        {"com.example.variabletype.other", QStringLiteral("com.example.variabletype.other")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.name, GetSourceTypeName(GName(c.type)));
    }
}

TEST_F(GvvVariablePluginRegistryTest, ALaterPluginReplacesTheEarlierOneInItsPlace) {
    // Same type id as the first plug-in from SetUp, so the count stays 3 and index 0 keeps its
    // type.
    RegisterVariablePlugin(MakePlugin(kGvSourceTypeInline, "Value", {2}));
    const GTable<GName>& types = GetRegisteredVariableTypes();
    ASSERT_EQ(3, types.GetCount());
    EXPECT_TRUE(types[0] == GName(kGvSourceTypeInline));
    EXPECT_EQ(QStringLiteral("Value"), GetVariablePluginName(GName(kGvSourceTypeInline)));
    // Number was accepted with the table {0, 1, 2, 3}; refusing it under {2} shows that the new
    // table replaced the old one instead of being merged with it.
    EXPECT_FALSE(SupportsResultType(GName(kGvSourceTypeInline), GvVariableTypes::kNumber));

    ClearVariablePlugins();
    EXPECT_EQ(0, GetRegisteredVariableTypes().GetCount());
    EXPECT_EQ(nullptr, FindVariablePlugin(GName(kGvSourceTypeInline)));
}

} // namespace
