// The colour-set check, its select and the snap-to-colour-set fix through an action list's run
// list over pikepdf files: which objects a set allows, the colours and images the fix leaves
// (the nearest set colour as a model computes it from transicc's Lab values, images as transicc
// converts them), the settings and the stored record; the gray select over the same kind of
// files.
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVCheckColorSet.h"
#include "visitors/colour/GOVSelectColorSet.h"
#include "visitors/colour/GOVSelectColorUI.h"
#include "visitors/colour/GOVSelectGray.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govcolorsettest {

using objectcolourtest::ProfileAt;
using objectcolourtest::ToolSpace;
using objectcolourtest::Transicc;

const std::string kColorSetP = objectcolourtest::kCMYKProfile;
const std::string kColorSetS = objectcolourtest::kRGBProfile;
const std::string kColorSetG = objectcolourtest::kGrayProfile;
const std::string kColorSetModel =
    QZV_SOURCE_DIR "/tests/graphics/objectcolour/colour_set_model.py";

GString ColorSetText(const char* text) {
    return GString(GBuffer(text), GUtf8EncodingGet(), true);
}

// A set of entries: a name makes a spot entry.
struct ColorSetEntry {
    const char* spot;
    double c, m, y, k;
};

GTable<XASnapColor> ColorSetOf(const std::vector<ColorSetEntry>& entries) {
    GTable<XASnapColor> set;
    for (const ColorSetEntry& e : entries)
        set.Append(e.spot ? XASnapColor(ColorSetText(e.spot), e.c, e.m, e.y, e.k)
                          : XASnapColor(e.c, e.m, e.y, e.k));
    return set;
}

// Sets the three settings by key and loads them, as a pane does.
void ColorSetConfigure(GOVisitorBase& visitor, bool allowBlack, int32_t images,
                       const GTable<XASnapColor>& set) {
    visitor.SetSetting(GBuffer("AllowBlack"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(allowBlack)));
    visitor.SetSetting(GBuffer("Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(images)));
    visitor.SetSetting(GBuffer("Colors"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<XASnapColor>>(set)));
    visitor.LoadSettings();
}

// The colours of the first page as read_paint_colours.py prints them: operator to operands.
struct ColorSetPaint {
    std::multimap<std::string, std::vector<double>> operators;
    struct Image {
        int object;
        std::string space;
        std::vector<double> samples;
    };
    std::vector<Image> images;
};

ColorSetPaint ColorSetReadPaint(const std::string& file) {
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_paint_colours.py '" +
                                           file + "' 2>&1",
                                       &out),
              0)
        << out;
    ColorSetPaint paint;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string op;
        words >> op;
        std::vector<double> values;
        if (op == "image") {
            ColorSetPaint::Image image;
            words >> image.object >> image.space;
            double v;
            while (words >> v)
                image.samples.push_back(v);
            paint.images.push_back(image);
            continue;
        }
        double v;
        while (words >> v)
            values.push_back(v);
        paint.operators.emplace(op, values);
    }
    return paint;
}

bool ColorSetHas(const ColorSetPaint& paint, const std::string& op,
                 const std::vector<double>& expected, double tolerance) {
    auto range = paint.operators.equal_range(op);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.size() != expected.size())
            continue;
        bool near = true;
        for (size_t i = 0; i < expected.size(); ++i)
            near = near && std::fabs(it->second[i] - expected[i]) <= tolerance;
        if (near)
            return true;
    }
    return false;
}

std::string ColorSetJson(const std::vector<double>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

// The colour operators read, for messages.
std::string ColorSetDump(const ColorSetPaint& paint) {
    std::string text;
    for (const auto& entry : paint.operators)
        text += entry.first + " " + ColorSetJson(entry.second) + "\n";
    return text;
}

class ColorSetTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_color_set_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    std::vector<int> CheckPages(const GOVCheckColorSet& check, const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        std::unique_ptr<GOVisitorBase> configured(check.Clone());
        dynamic_cast<GrDefaultLogging&>(*configured).SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        Run(entries, document);
        auto* entry = runlistfixture::EntryOf<GOVCheckColorSet>(entries);
        return PageInstances(document, entry->GetRecordConfiguration());
    }

    // Per page whether the select alone leaves an object of the page selected.
    std::vector<int> SelectedPages(const GOVisitorBase& select, const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int> picks;
        for (const GSharedObject<GOPage>& page : pages) {
            GOContent* content = page->GetContent();
            int selected = 0;
            for (int32_t i = 0; content != nullptr && i < content->GetCount(); ++i)
                selected += content->GetAt(i)->IsSelected() ? 1 : 0;
            picks.push_back(selected);
        }
        return picks;
    }

    // Colour management on for objects and images: sRGB, the gray and the CMYK profile as
    // sources, the CMYK profile as target, relative colorimetric.
    static std::unique_ptr<GOVChangeColorManagement> Managed() {
        auto settings = std::make_unique<GOVChangeColorManagement>();
        for (int32_t set :
             {GOVChangeColorManagement::kSetObjects, GOVChangeColorManagement::kSetImages}) {
            settings->SetModeForRole(1, set);
            settings->SetRenderingIntent(3, set);
        }
        for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                            GOVChangeColorManagement::kProfileSetImages}) {
            settings->SetSourceDeviceRGB(ProfileAt(kColorSetS), set);
            settings->SetSourceDeviceGray(ProfileAt(kColorSetG), set);
            settings->SetSourceDeviceCMYK(ProfileAt(kColorSetP), set);
            settings->SetTargetDeviceCMYK(ProfileAt(kColorSetP), set);
        }
        return settings;
    }

    // Runs the settings and the fix page by page and saves the file, which qpdf must pass;
    // the fix's instances.
    int RunFix(const GOVChangeColorSet& fix, const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        std::unique_ptr<GOVisitorBase> configured(fix.Clone());
        dynamic_cast<GrDefaultLogging&>(*configured).SetSeverity(GrDefaultLogging::kWarning);
        const auto settings = Managed();
        runlistfixture::Entries entries;
        runlistfixture::Expand({settings.get(), configured.get()}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        colourrunfixture::RunPageByPage(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<GOVChangeColorSet>(entries);
        const int instances = Instances(document, entry->GetRecordConfiguration());
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &check), 0)
            << check;
        return instances;
    }
};

// Every object of cases.pdf against sets of the edge cases: tints of an allowed process colour
// and black pass, impure colours, RGB, Lab and DeviceN never; a spot passes only with its own
// alternate; images and shadings by the image space; nothing inside the uncoloured cell.
TEST_F(ColorSetTest, TheCheckReportsWhatTheSetDoesNotAllow) {
    struct Case {
        const char* name;
        bool allowBlack;
        int32_t images;
        std::vector<ColorSetEntry> set;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"cyan with black, gray images",
         true,
         -1,
         {{nullptr, 1, 0, 0, 0}},
         {0, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {"Orange without black, CMYK images",
         false,
         -2,
         {{"Orange", 0, 0.5, 1, 0}},
         {1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {"nothing allowed: only images and shadings",
         false,
         -1,
         {},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0}},
        {"black only", true, -2, {}, {1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {"image index past the set",
         true,
         3,
         {{nullptr, 1, 0, 0, 0}},
         {0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {"image index at a process entry",
         true,
         0,
         {{nullptr, 1, 0, 0, 0}},
         {0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckColorSet check;
        ColorSetConfigure(check, c.allowBlack, c.images, ColorSetOf(c.set));
        EXPECT_EQ(CheckPages(check, "cases.pdf"), c.pages);
    }
}

// The check's keyed settings of the wrong kind reset the select's members; the select keeps
// them. Defaults, texts and the check's record message.
TEST_F(ColorSetTest, SettingsOfTheWrongKindResetTheChecksMembers) {
    GOVCheckColorSet check;
    const GOColorSet& defaults = check.Select()->GetColorSet();
    EXPECT_TRUE(defaults.allowBlack);
    EXPECT_EQ(defaults.images, -1);
    EXPECT_EQ(defaults.colors.GetCount(), 0);
    ColorSetConfigure(check, true, -2, ColorSetOf({{nullptr, 1, 0, 0, 0}}));
    EXPECT_EQ(check.Select()->GetColorSet().colors.GetCount(), 1);
    GOVSelectColorSet select;
    ColorSetConfigure(select, false, 2, ColorSetOf({{nullptr, 1, 0, 0, 0}}));
    for (GOVisitorBase* visitor :
         {static_cast<GOVisitorBase*>(&check), static_cast<GOVisitorBase*>(&select)}) {
        for (const char* key : {"AllowBlack", "Images", "Colors"})
            visitor->SetSetting(GBuffer(key), GSharedObject<GValueImp>(
                                                  new GConcreteValueImp<GString>(GString("x"))));
        visitor->LoadSettings();
    }
    EXPECT_FALSE(check.Select()->GetColorSet().allowBlack);
    EXPECT_EQ(check.Select()->GetColorSet().images, 0);
    EXPECT_EQ(check.Select()->GetColorSet().colors.GetCount(), 0);
    EXPECT_FALSE(select.GetColorSet().allowBlack);
    EXPECT_EQ(select.GetColorSet().images, 2);
    EXPECT_EQ(select.GetColorSet().colors.GetCount(), 1);

    GString name;
    GString expected;
    check.GetName(name);
    LookupLocalizedString(492801, expected);
    EXPECT_TRUE(name == expected);
    EXPECT_TRUE(expected == GString("Check required color set"));
    select.GetName(name);
    EXPECT_TRUE(name == GString("Select required color set"));
    EXPECT_EQ(select.GetID(), 4206);
    EXPECT_EQ(select.GetSubID(), 2);
    GOVChangeColorSet fix;
    fix.GetName(name);
    EXPECT_TRUE(name == GString("Snap color to color set"));
}

// The stored record: tags 1 to 3 and six per entry from tag 10, percentages and names as name
// objects (qpdf's view of the saved file), read back in order. A stored count
// larger than the entries the record holds reads only those entries.
TEST_F(ColorSetTest, TheRecordHoldsSixTagsPerEntry) {
    QZV_NEED_TOOLS("qpdf");
    GOVChangeColorSet fix;
    ColorSetConfigure(fix, false, 1,
                      ColorSetOf({{nullptr, 1, 0, 0.25, 0}, {"Orange", 0, 0.5, 1, 0}}));
    recordfile::RecordDocument document;
    {
        GOTaggedRecord record(document.Record(), false, false);
        fix.WriteSettings(record);
    }
    const std::string path = Fixture("record.pdf");
    const GADict saved = document.SaveAndReopen(path);
    const std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    const std::map<std::string, std::string> expected = {
        {"/1", "false"},  {"/2", "1"},     {"/3", "2"},           {"/10", "100"},
        {"/11", "0"},     {"/12", "25"},   {"/13", "0"},          {"/14", "false"},
        {"/15", "\"/\""}, {"/20", "0"},    {"/21", "50"},         {"/22", "100"},
        {"/23", "0"},     {"/24", "true"}, {"/25", "\"/Orange\""}};
    for (const auto& entry : expected) {
        const auto found = entries.find(entry.first);
        ASSERT_NE(found, entries.end()) << entry.first;
        EXPECT_EQ(found->second, entry.second) << entry.first;
    }
    GOVCheckColorSet check;
    GOTaggedRecord read(saved, false, false);
    ASSERT_TRUE(check.ReadSettings(read));
    const GOColorSet& set = check.Select()->GetColorSet();
    EXPECT_FALSE(set.allowBlack);
    EXPECT_EQ(set.images, 1);
    ASSERT_EQ(set.colors.GetCount(), 2);
    EXPECT_FALSE(set.colors[0].IsSpot());
    EXPECT_DOUBLE_EQ(set.colors[0].GetC(), 1);
    EXPECT_DOUBLE_EQ(set.colors[0].GetY(), 0.25);
    EXPECT_TRUE(set.colors[1].IsSpot());
    EXPECT_TRUE(set.colors[1].GetName() == ColorSetText("Orange"));
    EXPECT_DOUBLE_EQ(set.colors[1].GetM(), 0.5);
    // The published set is the one read.
    const auto* published =
        GetValueAs<GTable<XASnapColor>>(check.GetSetting(GBuffer("Colors")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->GetCount(), 2);

    // A hostile count: two billion entries announced, one present.
    recordfile::RecordDocument hostile;
    GOTaggedRecord record(hostile.Record(), false, false);
    record.WriteLong(3, 2000000000);
    for (int32_t tag = 10; tag < 14; ++tag)
        record.WriteDouble(tag, 10);
    GOVChangeColorSet loaded;
    ASSERT_TRUE(loaded.ReadSettings(record));
    EXPECT_EQ(loaded.GetColorSet().colors.GetCount(), 1);
}

// A visitor of the family reads a record of one set and then one of another: it holds the second
// set alone, and the check reports as a check configured with the second set does.
TEST_F(ColorSetTest, ReadingSettingsAgainLeavesOnlyTheSetRead) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<GOVisitorBase>()> make;
        std::function<const GOColorSet&(const GOVisitorBase&)> set;
    };
    const Case cases[] = {
        {"fix", [] { return std::make_unique<GOVChangeColorSet>(); },
         [](const GOVisitorBase& v) -> const GOColorSet& {
             return dynamic_cast<const GOVChangeColorSet&>(v).GetColorSet();
         }},
        {"check", [] { return std::make_unique<GOVCheckColorSet>(); },
         [](const GOVisitorBase& v) -> const GOColorSet& {
             return dynamic_cast<const GOVCheckColorSet&>(v).Select()->GetColorSet();
         }},
        {"select", [] { return std::make_unique<GOVSelectColorSet>(); },
         [](const GOVisitorBase& v) -> const GOColorSet& {
             return dynamic_cast<const GOVSelectColorSet&>(v).GetColorSet();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> first = c.make();
        ColorSetConfigure(*first, false, -2, ColorSetOf({{"Orange", 0, 0.5, 1, 0}}));
        const std::unique_ptr<GOVisitorBase> second = c.make();
        ColorSetConfigure(*second, true, -1, ColorSetOf({{nullptr, 1, 0, 0, 0}}));
        const std::unique_ptr<GOVisitorBase> read = c.make();
        for (const GOVisitorBase* written : {first.get(), second.get()}) {
            recordfile::RecordDocument holder;
            const GOTaggedRecord record(holder.Record(), false, false);
            written->WriteSettings(record);
            ASSERT_TRUE(read->ReadSettings(record));
        }
        const GOColorSet& set = c.set(*read);
        EXPECT_TRUE(set.allowBlack);
        EXPECT_EQ(set.images, -1);
        ASSERT_EQ(set.colors.GetCount(), 1);
        EXPECT_FALSE(set.colors[0].IsSpot());
        EXPECT_DOUBLE_EQ(set.colors[0].GetC(), 1);
        const auto* published =
            GetValueAs<GTable<XASnapColor>>(read->GetSetting(GBuffer("Colors")).Get());
        ASSERT_NE(published, nullptr);
        EXPECT_EQ(published->GetCount(), 1);
        if (const auto* check = dynamic_cast<const GOVCheckColorSet*>(read.get())) {
            // The first case of the check's table.
            EXPECT_EQ(CheckPages(*check, "cases.pdf"),
                      (std::vector<int>{0, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
        }
    }
}

// The fix over snap.pdf with the set {100 % cyan} and black, images into DeviceCMYK, colour
// managed: each snapped colour is the candidate a model picks from transicc's Lab values
// (black as DeviceGray 1 - f), allowed colours stay, the pattern keeps its pattern, the image
// placed twice is converted once as transicc converts its samples.
TEST_F(ColorSetTest, TheFixSnapsToTheNearestSetColour) {
    QZV_NEED_TOOLS("transicc", "qpdf");
    for (const std::string& path : {kColorSetP, kColorSetS, kColorSetG})
        QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
    GOVChangeColorSet fix;
    ColorSetConfigure(fix, true, -2, ColorSetOf({{nullptr, 1, 0, 0, 0}}));
    const std::string output = Fixture("snapped.pdf");
    EXPECT_EQ(RunFix(fix, "snap.pdf", output), 7);
    const ColorSetPaint paint = ColorSetReadPaint(output);

    const std::vector<std::vector<double>> candidates = {{0, 0, 0, 1}, {1, 0, 0, 0}};
    const auto candidateLab =
        Transicc(kColorSetP, ToolSpace::kCMYK, "*Lab", ToolSpace::kLab, 1, false, candidates);
    ASSERT_EQ(candidateLab.size(), 2u);
    // The model's pick for a colour of the page: the operator and operands expected.
    const auto expected = [&](const std::string& profile, ToolSpace space,
                              const std::vector<double>& colour, bool cmyk) {
        const auto lab = Transicc(profile, space, "*Lab", ToolSpace::kLab, 1, false, {colour});
        EXPECT_EQ(lab.size(), 1u);
        std::string json = "{\"colour\": {\"lab\": " + ColorSetJson(lab.at(0)) +
                           ", \"cmyk\": " + (cmyk ? ColorSetJson(colour) : "null") +
                           "}, \"candidates\": [";
        for (size_t i = 0; i < candidates.size(); ++i)
            json += (i ? ", " : "") + std::string("{\"cmyk\": ") + ColorSetJson(candidates[i]) +
                    ", \"lab\": " + ColorSetJson(candidateLab[i]) + "}";
        json += "]}";
        std::string text;
        EXPECT_EQ(shellcommand::RunCommand("printf '%s' '" + json + "' | /usr/bin/python3 '" +
                                               kColorSetModel + "'",
                                           &text),
                  0);
        std::istringstream words(text);
        int index = -1;
        double factor = 0;
        words >> index >> factor;
        EXPECT_GE(index, 0) << text;
        return index == 0 ? std::make_pair(std::string("g"), std::vector<double>{1 - factor})
                          : std::make_pair(std::string("k"), std::vector<double>{factor, 0, 0, 0});
    };
    // The engine's Lab values differ from transicc's by its 16-bit steps.
    const double tolerance = 0.01;
    const struct {
        const char* what;
        std::string profile;
        ToolSpace space;
        std::vector<double> colour;
        bool cmyk;
    } snapped[] = {
        {"RGB red", kColorSetS, ToolSpace::kRGB, {0.9, 0.3, 0.2}, false},
        {"impure cyan", kColorSetP, ToolSpace::kCMYK, {0.5, 0.2, 0, 0}, true},
        {"RGB gray", kColorSetS, ToolSpace::kRGB, {0.5, 0.5, 0.5}, false},
    };
    for (const auto& s : snapped) {
        SCOPED_TRACE(s.what);
        const auto pick = expected(s.profile, s.space, s.colour, s.cmyk);
        EXPECT_TRUE(ColorSetHas(paint, pick.first, pick.second, tolerance))
            << pick.first << " " << ColorSetJson(pick.second) << " in\n"
            << ColorSetDump(paint);
        if (std::string(s.what) == "impure cyan") {
            // The pattern fill of the same colour keeps its pattern over the snapped space.
            EXPECT_TRUE(ColorSetHas(paint, "scn", pick.second, tolerance));
        }
    }
    EXPECT_EQ(paint.operators.count("rg"), 0u);
    EXPECT_TRUE(ColorSetHas(paint, "k", {0, 0, 0, 0.3}, 1e-6));
    EXPECT_TRUE(ColorSetHas(paint, "K", {0.4, 0, 0, 0}, 1e-6));
    EXPECT_FALSE(ColorSetHas(paint, "k", {0.5, 0.2, 0, 0}, 1e-6));

    ASSERT_EQ(paint.images.size(), 3u);
    EXPECT_EQ(paint.images[0].object, paint.images[1].object);
    const std::vector<std::vector<double>> pixels = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {200 / 255.0, 150 / 255.0, 50 / 255.0}};
    const auto rgb =
        Transicc(kColorSetS, ToolSpace::kRGB, kColorSetP, ToolSpace::kCMYK, 1, false, pixels);
    const auto gray = Transicc(kColorSetG, ToolSpace::kGray, kColorSetP, ToolSpace::kCMYK, 1, false,
                               {{60 / 255.0}, {200 / 255.0}});
    ASSERT_EQ(rgb.size(), 4u);
    ASSERT_EQ(gray.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
        const ColorSetPaint::Image& image = paint.images[n];
        EXPECT_EQ(image.space, "/DeviceCMYK");
        ASSERT_EQ(image.samples.size(), 16u);
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR(image.samples[i], rgb[i / 4][i % 4] * 255, 2) << "sample " << i;
    }
    EXPECT_EQ(paint.images[2].space, "/DeviceCMYK");
    ASSERT_EQ(paint.images[2].samples.size(), 8u);
    // The gray image goes through the image conversion's 8-bit gray transform, which lands up
    // to 3.2 steps from transicc's floating-point conversion of the same samples.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(paint.images[2].samples[i], gray[i / 4][i % 4] * 255, 3.5) << "sample " << i;
}

// Without black and with an empty set nothing is snapped; images outside the set's reach stay.
TEST_F(ColorSetTest, AFixWithNothingToSnapToLeavesTheColours) {
    QZV_NEED_TOOLS("qpdf");
    GOVChangeColorSet fix;
    ColorSetConfigure(fix, false, 4, GTable<XASnapColor>());
    const std::string output = Fixture("untouched.pdf");
    EXPECT_EQ(RunFix(fix, "snap.pdf", output), 0);
    const ColorSetPaint paint = ColorSetReadPaint(output);
    EXPECT_TRUE(ColorSetHas(paint, "rg", {0.9, 0.3, 0.2}, 1e-6));
    EXPECT_TRUE(ColorSetHas(paint, "k", {0.5, 0.2, 0, 0}, 1e-6));
    ASSERT_EQ(paint.images.size(), 3u);
    EXPECT_EQ(paint.images[0].space, "/DeviceRGB");
    EXPECT_EQ(paint.images[2].space, "/DeviceGray");
}

// Each run measures in the Lab space the factory keeps in the scratch document: run after run
// leaves the factory holding what it held after the first.
TEST_F(ColorSetTest, RunsOfTheFixLeaveNothingBehind) {
    QZV_NEED_TOOLS("qpdf");
    GOVChangeColorSet fix;
    ColorSetConfigure(fix, false, 4, GTable<XASnapColor>());
    const std::string output = Fixture("untouched.pdf");
    int32_t afterFirst = -1;
    for (int32_t run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(RunFix(fix, "snap.pdf", output), 0);
        const int32_t count = GOObjectFactory::Instance()->GetResourceCount();
        if (run == 0)
            afterFirst = count;
        else
            EXPECT_EQ(count, afterFirst);
    }
}

// The gray select alone in a run list over gray.pdf, page by page.
TEST_F(ColorSetTest, TheGraySelectFindsNeutralColours) {
    struct Case {
        const char* name;
        int32_t checkWhat;
        double epsilon;
        std::vector<int> pages;
    };
    const Case cases[] = {
        // RGB within 1 %, RGB off, CMYK gray with black, pure black, cyan, Lab, gray, gray
        // image, RGB image, Separation, stroke only, gray mask, gray underlying colour.
        {"fill, 1 %", 1, 1.0, {1, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1}},
        {"stroke, 1 %", 2, 1.0, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0}},
        {"fill or stroke, 2.5 %", 3, 2.5, {1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1}},
        {"fill, 0 %", 1, 0.0, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1}},
        {"nothing", 4, 100.0, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVSelectGray select(c.checkWhat, c.epsilon);
        EXPECT_EQ(SelectedPages(select, "gray.pdf"), c.pages);
    }
}

// Keys, loads by value kind, description text, the stored record.
TEST_F(ColorSetTest, TheGraySelectsSettingsAndRecord) {
    GOVSelectGray select(GOVSelectGray::kFill, 1.0);
    GString text;
    select.GetDescription(text);
    EXPECT_TRUE(text == GString("Select fill gray within 1 % deviation"))
        << GString::ToStdString(text, GUtf8EncodingGet());
    select.SetSetting(GBuffer("Epsilon"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(2.5)));
    select.SetSetting(GBuffer("CheckWhat"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    select.LoadSettings();
    select.GetDescription(text);
    EXPECT_TRUE(text == GString("Select fill or stroke gray within 2.5 % deviation"));
    select.SetSetting(GBuffer("Epsilon"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    select.LoadSettings();
    EXPECT_DOUBLE_EQ(select.GetEpsilon(), 2.5);

    recordfile::RecordDocument document;
    GOTaggedRecord record(document.Record(), false, false);
    select.WriteSettings(record);
    int32_t what = 0;
    double epsilon = 0;
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLong(1, what));
    ASSERT_TRUE(record.ReadDouble(2, epsilon));
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    EXPECT_EQ(what, 3);
    EXPECT_DOUBLE_EQ(epsilon, 2.5);
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 1);
    GOVSelectGray read(GOVSelectGray::kFill, 1.0);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetCheckWhat(), 3);
    EXPECT_DOUBLE_EQ(read.GetEpsilon(), 2.5);
    const auto* published = GetValueAs<double>(read.GetSetting(GBuffer("Epsilon")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_DOUBLE_EQ(*published, 2.5);
}

// The colour select alone in a run list over select.pdf: the fill, the stroke or both against
// the chosen colours within the process tolerance; image masks by the fill colour; a spot
// colour at any tint when the tint need not be exact.
TEST_F(ColorSetTest, TheColourSelectMatchesTheChosenColours) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GOColorSpec red(factory.GetDeviceCMYKSpace(), std::make_unique<GOCMYKValue>(0, 1, 1, 0));
    const GOColorSpec blue(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0, 0, 1));
    struct Case {
        const char* name;
        int32_t state;
        bool fill;
        bool stroke;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"fill", GOVSelectColorUI::kFill, true, true, {1, 0, 0, 1, 1, 0, 1, 0}},
        {"stroke", GOVSelectColorUI::kStroke, true, true, {0, 0, 0, 0, 1, 0, 0, 0}},
        {"fill and stroke", GOVSelectColorUI::kFillAndStroke, true, true, {0, 0, 0, 0, 1, 0, 1, 0}},
        {"fill state without a fill colour",
         GOVSelectColorUI::kFill,
         false,
         true,
         {0, 0, 0, 0, 0, 0, 0, 0}},
        // No path or text in another state; image masks go by the fill colour in any state but
        // the stroke state.
        {"another state", 5, true, true, {0, 0, 0, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVSelectColorUI select(c.state, c.fill ? red : GOColorSpec(),
                                      c.stroke ? blue : GOColorSpec(), true);
        EXPECT_EQ(SelectedPages(select, "select.pdf"), c.pages);
    }
    EXPECT_EQ(SelectedPages(GOVSelectColorUI(), "select.pdf"),
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));

    // The Orange space of the file at full tint: the 0.3 tint matches only without exact tints.
    GODocument document(pikepdffixtures::PathOf(Fixture("select.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(7);
    GOContent* content = page->GetContent();
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->GetCount(), 0);
    auto* path = dynamic_cast<GOPath*>(content->GetAt(0));
    ASSERT_NE(path, nullptr);
    const GOColorSpec orange(path->GetFillColor().GetColorSpace(),
                             std::make_unique<GOTintValue>(1));
    ASSERT_TRUE(orange.HasColorSpace());
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact);
        const GOVSelectColorUI select(GOVSelectColorUI::kFill, orange, GOColorSpec(), exact);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        ASSERT_EQ(pages.size(), 8u);
        const auto selected = [&](int index) {
            GOContent* own = pages[size_t(index)]->GetContent();
            return own != nullptr && own->GetCount() > 0 && own->GetAt(0)->IsSelected();
        };
        EXPECT_EQ(selected(5), !exact);
        EXPECT_TRUE(selected(7));
        EXPECT_FALSE(selected(3));
    }
}

// Settings: the state, each colour with its nine percentages and its flag; the descriptions by
// the chosen colours; the record keeps the colours in the repository under the two highest
// tags and the exact-tint flag only when it is off, with version 2.
TEST_F(ColorSetTest, TheColourSelectsSettingsAndRecord) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GOColorSpec red(factory.GetDeviceCMYKSpace(),
                          std::make_unique<GOCMYKValue>(0, 1, 0.5, 0.25));
    GOVSelectColorUI select(GOVSelectColorUI::kFillAndStroke, red, GOColorSpec(), false);
    const auto number = [&](const GOVisitorBase& visitor, const char* key) {
        const double* value = GetValueAs<double>(visitor.GetSetting(GBuffer(key)).Get());
        return value ? *value : -1;
    };
    const auto flag = [&](const GOVisitorBase& visitor, const char* key) {
        const bool* value = GetValueAs<bool>(visitor.GetSetting(GBuffer(key)).Get());
        return value ? int(*value) : -1;
    };
    EXPECT_EQ(number(select, "FillColor_Magenta"), 100);
    EXPECT_EQ(number(select, "FillColor_Yellow"), 50);
    EXPECT_EQ(number(select, "FillColor_Black"), 25);
    EXPECT_EQ(number(select, "StrokeColor_Gray"), 0);
    EXPECT_EQ(flag(select, "HasFillColor"), 1);
    EXPECT_EQ(flag(select, "HasStrokeColor"), 0);
    GString text;
    select.GetDescription(text);
    EXPECT_TRUE(text == GString("Select fill color"));
    GString why;
    EXPECT_TRUE(select.Validate(why));

    // A pane sets a stroke colour by its percentages.
    select.SetSetting(GBuffer("StrokeColor"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpec>(GOColorSpec(
                          factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0, 0, 0)))));
    select.SetSetting(GBuffer("StrokeColor_Blue"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(80)));
    select.SetSetting(GBuffer("HasStrokeColor"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.LoadSettings();
    EXPECT_TRUE(select.GetStrokeColor() ==
                GOColorSpec(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0, 0, 0.8)));
    select.GetDescription(text);
    EXPECT_TRUE(text == GString("Select fill and stroke color"));

    GODocument document(pikepdffixtures::PathOf(Fixture("select.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    record.SetRepository(&repository);
    select.WriteSettings(record);
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID));
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID + 1));
    bool exact = true;
    EXPECT_TRUE(record.ReadBool(GOVSelectColorUI::kExactTag, exact));
    EXPECT_FALSE(exact);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 2);
    GOVSelectColorUI read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetState(), GOVSelectColorUI::kFillAndStroke);
    EXPECT_FALSE(read.IsExactSpotTint());
    EXPECT_TRUE(read.HasFillColor());
    EXPECT_TRUE(read.HasStrokeColor());
    EXPECT_TRUE(read.GetFillColor() == red);
    EXPECT_TRUE(read.GetStrokeColor() == select.GetStrokeColor());
    EXPECT_EQ(number(read, "StrokeColor_Blue"), 80);

    // Exact tints on write no tag 4 and version 1; a record without colour tags chooses none.
    GOVSelectColorUI plain(GOVSelectColorUI::kStroke, GOColorSpec(), GOColorSpec(), true);
    GOTaggedRecord other(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    other.SetRepository(&repository);
    plain.WriteSettings(other);
    EXPECT_FALSE(other.Has(GOVSelectColorUI::kExactTag));
    EXPECT_FALSE(other.Has(GOVisitorIdentity::kMaxID));
    ASSERT_TRUE(other.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    EXPECT_EQ(versions[0], 1);
    ASSERT_TRUE(read.ReadSettings(other));
    EXPECT_FALSE(read.HasFillColor());
    EXPECT_FALSE(read.HasStrokeColor());
    EXPECT_TRUE(read.IsExactSpotTint());
    EXPECT_EQ(read.GetState(), GOVSelectColorUI::kStroke);
    plain.GetDescription(text);
    EXPECT_TRUE(text == GString("Select nothing"));
}

// Images into the set's spot colour: each sample becomes the tint of "Orange" whose lightness
// matches the sample's, both lightnesses from transicc (the full tint through the CMYK profile).
TEST_F(ColorSetTest, ImagesGoToTheSpotColourOfTheSetByLightness) {
    QZV_NEED_TOOLS("transicc", "qpdf");
    GOVChangeColorSet fix;
    ColorSetConfigure(fix, true, 0, ColorSetOf({{"Orange", 0, 0.5, 1, 0}}));
    const std::string output = Fixture("spot-images.pdf");
    EXPECT_GT(RunFix(fix, "snap.pdf", output), 0);
    const ColorSetPaint paint = ColorSetReadPaint(output);
    ASSERT_EQ(paint.images.size(), 3u);
    const auto full =
        Transicc(kColorSetP, ToolSpace::kCMYK, "*Lab", ToolSpace::kLab, 1, false, {{0, 0.5, 1, 0}});
    const std::vector<std::vector<double>> pixels = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {200 / 255.0, 150 / 255.0, 50 / 255.0}};
    const auto rgb =
        Transicc(kColorSetS, ToolSpace::kRGB, "*Lab", ToolSpace::kLab, 1, false, pixels);
    const auto gray = Transicc(kColorSetG, ToolSpace::kGray, "*Lab", ToolSpace::kLab, 1, false,
                               {{60 / 255.0}, {200 / 255.0}});
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(rgb.size(), 4u);
    ASSERT_EQ(gray.size(), 2u);
    const auto tint = [&](double lightness) {
        return std::min(1.0, (100 - lightness) / (100 - full[0][0])) * 255;
    };
    EXPECT_EQ(paint.images[0].object, paint.images[1].object);
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const ColorSetPaint::Image& image = paint.images[n];
        EXPECT_EQ(image.space, "/Separation");
        const auto& labs = n < 2 ? rgb : gray;
        ASSERT_EQ(image.samples.size(), labs.size());
        for (size_t i = 0; i < labs.size(); ++i)
            EXPECT_NEAR(image.samples[i], tint(labs[i][0]), 3) << "sample " << i;
    }
}

} // namespace govcolorsettest
