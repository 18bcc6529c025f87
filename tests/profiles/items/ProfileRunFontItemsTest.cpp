// A profile holding one item of each font type, font name and vendor, font embedding and font
// style check, run over files pikepdf wrote: what it reports agrees one to one with what
// pdffonts (type, emb and sub per font), pikepdf (font subtype, descriptor flags, OpenType
// programs), fontTools (OS/2 vendor id, glyph coverage of the used codes) and mutool trace
// (render mode and colours, text matrix skew) say of each file.

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GOObjectFactory.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/editing/GOVChangeFont.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The check visitors of the profile's items.
enum : int32_t {
    kFontRunTrueType = 1131,
    kFontRunType1 = 1129,
    kFontRunType3 = 1132,
    kFontRunMultipleMaster = 1130,
    kFontRunComposite = 1128,
    kFontRunCity = 3128,
    kFontRunVendor = 3188,
    kFontRunName = 3126,
    kFontRunNotEmbedded = 1180,
    kFontRunOpenType = 3301,
    kFontRunSubset = 1185,
    kFontRunEmulatable = 1183,
    kFontRunCompositeComplete = 1184,
    // The complete/subset check reporting complete fonts, with the composite check's id.
    kFontRunComplete = 1184,
    kFontRunBold = 1186,
    kFontRunItalic = 1187,
    kFontRunOutline = 1188,
    kFontRunCorrupt = 4324,
};

// The vendor the profile looks for, the registered vendor of the OS/2 vendor id "MONO"
// ("Monotype Imaging"), and the font name it traces.
const char* const kFontRunVendorName = "Monotype";
const char* const kFontRunVendorID = "MONO";
// The font the corpus run traces: a TrueType subset of one file, with a near namesake in
// another.
const char* const kFontRunCorpusTracedName = "TimesNewRoman";
const char* const kFontRunTracedName = "DejaVuSans";

// One font of the probe's answer (tests/profiles/items/font_items_probe.py).
struct FontRunFont {
    std::string name;
    std::string type;
    bool embedded;
    bool subset;
    std::string subtype;
    bool openType;
    bool nonsymbolic;
    std::string vendor;
    int texts;
};

// The probe's font lines of the file; those of a corpus file (original, not one our code wrote)
// from the reference cache.
std::string FontRunFontLines(const std::string& file, bool original) {
    if (!original)
        return profilerun::Probe("tests/profiles/items/font_items_probe.py fonts", file);
    const std::string script = QZV_SOURCE_DIR "/tests/profiles/items/font_items_probe.py";
    std::string output;
    EXPECT_EQ(referencecache::Run(std::string(pikepdffixtures::kPython) + " " + script + " fonts " +
                                      profilerun::Quote(file) + " 2>/dev/null",
                                  {script, file},
                                  "pdffonts -v 2>&1; " + std::string(pikepdffixtures::kPython) +
                                      " -c 'import pikepdf, fontTools; "
                                      "print(pikepdf.__version__, fontTools.version)'",
                                  &output),
              0)
        << file;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

// The fonts of the probe's font lines.
std::vector<FontRunFont> FontRunFontsOf(const std::string& text) {
    std::vector<FontRunFont> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream columns(line);
        std::string field;
        while (std::getline(columns, field, '|'))
            fields.push_back(field);
        EXPECT_EQ(fields.size(), 9u) << line;
        if (fields.size() != 9)
            continue;
        out.push_back({fields[0], fields[1], fields[2] == "yes", fields[3] == "yes", fields[4],
                       fields[5] == "yes", fields[6] == "yes", fields[7], std::stoi(fields[8])});
    }
    return out;
}

std::vector<FontRunFont> FontRunFonts(const std::string& file, bool original = false) {
    return FontRunFontsOf(FontRunFontLines(file, original));
}

// The name without its subset tag: six capitals and a plus sign.
std::string FontRunUntagged(const std::string& name) {
    if (name.size() > 7 && name[6] == '+' &&
        std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
        return name.substr(7);
    return name;
}

// Lower case, without spaces, hyphens, underscores and commas.
std::string FontRunFolded(const std::string& name) {
    std::string out;
    for (const char c : FontRunUntagged(name))
        if (c != ' ' && c != '-' && c != '_' && c != ',')
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool FontRunStandard14(const FontRunFont& font) {
    static const char* const kNames[] = {
        "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
        "Symbol",      "ZapfDingbats"};
    if (font.subtype != "Type1")
        return false;
    const std::string folded = FontRunFolded(font.name);
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](const char* name) { return FontRunFolded(name) == folded; });
}

bool FontRunEmulatable(const FontRunFont& font) {
    return (font.subtype == "Type1" || font.subtype == "TrueType") && font.nonsymbolic;
}

bool FontRunCity(const FontRunFont& font) {
    static const char* const kCities[] = {"Athens",   "Chicago", "Geneva",        "London",
                                          "New York", "NewYork", "San Francisco", "SanFrancisco",
                                          "Venice",   "Monaco"};
    const std::string name = FontRunUntagged(font.name);
    return std::any_of(std::begin(kCities), std::end(kCities),
                       [&](const char* city) { return name == city; });
}

// What the tools say the profile reports for the file: per check visitor, the texts it finds.
// Without the text probes the missing-character and style checks are left out.
// The not-embedded check leaves out the standard and emulatable fonts when exceptions holds;
// the name check traces the font traced. The fonts of an original corpus file come from the
// reference cache.
std::map<int32_t, int> FontRunToolFindings(const std::string& file, bool textProbes = true,
                                           bool exceptions = true,
                                           const std::string& traced = kFontRunTracedName,
                                           bool original = false) {
    std::map<int32_t, int> out;
    // With the text probes, the font lines and the style counts come from one run of the probe.
    std::string styleCounts;
    std::vector<FontRunFont> fonts;
    if (textProbes && !original) {
        std::string text =
            profilerun::Probe("tests/profiles/items/font_items_probe.py fonts-and-styles", file);
        const size_t last = text.rfind('\n');
        const size_t start = last == std::string::npos ? 0 : last + 1;
        EXPECT_EQ(text.compare(start, 7, "styles "), 0) << text;
        styleCounts = text.substr(start + 7);
        text.erase(last == std::string::npos ? 0 : last);
        fonts = FontRunFontsOf(text);
    } else {
        fonts = FontRunFonts(file, original);
    }
    EXPECT_FALSE(fonts.empty()) << file;
    bool simple = true;
    for (const FontRunFont& f : fonts) {
        const bool type0 = f.subtype.rfind("Type0", 0) == 0;
        const auto add = [&](int32_t id, bool found) {
            if (found)
                out[id] += f.texts;
        };
        // Composite fonts count with the kind of their descendant, as its /Subtype names it.
        add(kFontRunTrueType, f.subtype == "TrueType" || f.subtype == "Type0/CIDFontType2");
        add(kFontRunType1, f.subtype == "Type1" || f.subtype == "Type0/CIDFontType0");
        add(kFontRunType3, f.subtype == "Type3");
        add(kFontRunMultipleMaster, f.subtype == "MMType1");
        add(kFontRunComposite, type0);
        add(kFontRunCity, FontRunCity(f));
        add(kFontRunVendor, f.vendor == kFontRunVendorID);
        add(kFontRunName, FontRunUntagged(f.name) == traced);
        add(kFontRunNotEmbedded,
            !f.embedded && (!exceptions || (!FontRunStandard14(f) && !FontRunEmulatable(f))));
        add(kFontRunOpenType, f.openType);
        add(kFontRunSubset, f.embedded && f.subset);
        add(kFontRunEmulatable, f.embedded && FontRunEmulatable(f));
        add(kFontRunCompositeComplete, type0 && f.embedded && !f.subset);
        simple = simple && (f.subtype == "TrueType" || f.subtype == "Type3");
    }
    if (!textProbes)
        return out;
    // fontTools judges the codes of simple TrueType fonts; the other fixtures' programs hold
    // every glyph their texts use.
    if (simple) {
        std::istringstream words(
            profilerun::Probe("tests/visitors/fontsimages/missing_characters_probe.py", file));
        std::string word;
        while (words >> word)
            if (word == "missing" || word == "corrupt")
                ++out[kFontRunCorrupt];
    }
    std::istringstream styles(
        original ? profilerun::Probe("tests/profiles/items/font_items_probe.py styles", file)
                 : styleCounts);
    int bold = 0, italic = 0, outline = 0;
    styles >> bold >> italic >> outline;
    for (const auto& [id, count] :
         {std::make_pair(kFontRunBold, bold), std::make_pair(kFontRunItalic, italic),
          std::make_pair(kFontRunOutline, outline)})
        if (count > 0)
            out[id] += count;
    return out;
}

std::map<int32_t, int> FontRunFound(const std::vector<profilerun::Finding>& findings) {
    std::map<int32_t, int> out;
    for (const profilerun::Finding& f : findings)
        out[f.visitorID] += f.instances;
    return out;
}

std::string FontRunDescribe(const std::map<int32_t, int>& findings) {
    std::string text;
    for (const auto& [id, count] : findings)
        text += std::to_string(id) + " x" + std::to_string(count) + "; ";
    return text;
}

// pdffonts' name, emb and sub columns of each font of the file, joined by "|".
std::vector<std::string> FontRunPdffonts(const std::string& file) {
    std::vector<std::string> out;
    for (const FontRunFont& f : FontRunFonts(file))
        out.push_back(f.name + "|" + (f.embedded ? "yes" : "no") + "|" + (f.subset ? "yes" : "no"));
    return out;
}

// The share of pixels that differ between the first pages as pdftoppm renders them at 72 dpi;
// 1 when the pages cannot be compared.
double FontRunDifferingPixels(const std::string& first, const std::string& second) {
    std::vector<std::string> pages;
    for (const std::string& file : {first, second}) {
        std::string page;
        shellcommand::RunCommand(
            "pdftoppm -r 72 -f 1 -l 1 " + profilerun::Quote(file) + " 2>/dev/null", &page);
        pages.push_back(page);
    }
    if (pages[0].empty() || pages[0].size() != pages[1].size())
        return 1.0;
    size_t start = 0;
    for (int lines = 0; lines < 3; ++lines)
        start = pages[0].find('\n', start) + 1;
    size_t differing = 0;
    const size_t pixels = (pages[0].size() - start) / 3;
    for (size_t i = 0; i < pixels; ++i)
        if (pages[0].compare(start + 3 * i, 3, pages[1], start + 3 * i, 3) != 0)
            ++differing;
    return pixels ? double(differing) / double(pixels) : 1.0;
}

class ProfileRunFontItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "mutool", "fc-list", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sTypes) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/fontsimages/make_font_type_fixtures.py", sTypes));
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/fontsimages/make_font_name_fixtures.py", sNames));
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/fontsimages/make_font_property_fixtures.py", sProperties));
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/fontsimages/make_missing_characters_fixtures.py", sMissing));
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/fontsimages/make_embed_fixtures.py", sEmbed));
        }
        // The installed fonts, as the application finds them through fontconfig: one manager
        // for the suite, as the application keeps one, which scans the fonts once.
        if (!sFontManager) {
            auto files = std::make_unique<GFFileManager>();
            files->AddIterator(new GFSystemFontIteratorDS());
            sFontManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        }
        GOObjectFactory::Instance()->SetParsedStreamManager(sFontManager.get());
        mFontsSet = true;
    }
    void TearDown() override {
        if (mFontsSet)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        ProfileRunTest::TearDown();
    }
    static void TearDownTestSuite() {
        sFontManager.reset();
        sTypes.reset();
        sNames.reset();
        sProperties.reset();
        sMissing.reset();
        sEmbed.reset();
    }

    // The items of the types added, their categories switched on; the new profile's general
    // item reports no inventory here.
    static void AddItems(GpetProfileEditorTool& tool, std::initializer_list<int32_t> types) {
        GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
        ASSERT_NE(general, nullptr);
        ASSERT_EQ(general->size(), 1u);
        for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
            general->front()->SetSetting(key, MakeSettingValue<bool>(false));
        for (const int32_t type : types) {
            const int32_t category = GpetProfileItemManager::GetCategory(type);
            tool.AddItem(category, type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
        }
    }

    // The setting of the item of the type in the type's category.
    template <typename T>
    static void SetItemSetting(GpetProfileEditorTool& tool, int32_t type, int32_t key,
                               const T& value) {
        GpetItemList* items = tool.FindItems(GpetProfileItemManager::GetCategory(type));
        ASSERT_NE(items, nullptr);
        int set = 0;
        for (const auto& item : *items)
            if (item->GetID() == type) {
                item->SetSetting(key, MakeSettingValue<T>(value));
                ++set;
            }
        EXPECT_EQ(set, 1) << type;
    }

    // One check of each type; the not-embedded check with its three exceptions, the page box
    // the trim box; the vendor and name checks looking for DejaVu Sans.
    void MakeFontProfile(const std::string& name) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            AddItems(tool,
                     {85, 86, 87, 88, 89, 90, 91, 92, 95, 96, 97, 98, 99, 132, 133, 134, 144});
            SetItemSetting(tool, 91, 18003, GString(kFontRunVendorName));
            SetItemSetting(tool, 92, 18020, GString(kFontRunTracedName));
            for (const int32_t key : {18010, 18011, 18012})
                SetItemSetting(tool, 95, key, true);
            SetItemSetting(tool, 95, 18013, int32_t(2));
        });
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const char* name :
             {"type1-std.pdf", "type1-otf.pdf", "mm.pdf", "type3.pdf", "tt.pdf", "tt-otf.pdf",
              "tt-unembedded.pdf", "cid0.pdf", "cid2.pdf", "cid2-unembedded.pdf", "twice.pdf"})
            files.push_back(sTypes->Path(name));
        for (const char* name :
             {"names.pdf", "cities.pdf", "v-mono.pdf", "v-times.pdf", "v-none.pdf"})
            files.push_back(sNames->Path(name));
        for (const char* name :
             {"std-helv-comma.pdf", "std-times-new.pdf", "tt-flags36.pdf", "tt-flags36-emb.pdf",
              "tt-flags4.pdf", "tt-whole.pdf", "art-fill-stroke.pdf", "art-fill-red-stroke.pdf",
              "art-stroked.pdf", "art-filled.pdf", "art-skewed.pdf"})
            files.push_back(sProperties->Path(name));
        for (const char* name :
             {"mc-complete.pdf", "mc-missing-third.pdf", "mc-emptied.pdf", "mc-corrupt.pdf",
              "mc-installed.pdf", "mc-installed-ok.pdf", "mc-uninstalled.pdf", "mc-type3.pdf"})
            files.push_back(sMissing->Path(name));
        return files;
    }

    // A setting of an item of a one-item profile: kind 'b' bool, 'l' long, 't' text.
    struct FontFixSet {
        int32_t key;
        char kind;
        int32_t number;
        const char* text = "";
    };

    // A profile holding the one item of the type with the settings.
    void MakeOneItemProfile(const std::string& name, int32_t type,
                            const std::vector<FontFixSet>& sets) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            AddItems(tool, {type});
            for (const FontFixSet& set : sets) {
                if (set.kind == 'b')
                    SetItemSetting(tool, type, set.key, set.number != 0);
                else if (set.kind == 'l')
                    SetItemSetting(tool, type, set.key, set.number);
                else
                    SetItemSetting(tool, type, set.key, GString(set.text));
            }
        });
    }

    bool mFontsSet = false;
    static std::unique_ptr<GFParsedStreamManagerFiles> sFontManager;
    static std::unique_ptr<scratch::ScratchFolder> sTypes;
    static std::unique_ptr<scratch::ScratchFolder> sNames;
    static std::unique_ptr<scratch::ScratchFolder> sProperties;
    static std::unique_ptr<scratch::ScratchFolder> sMissing;
    static std::unique_ptr<scratch::ScratchFolder> sEmbed;
};

std::unique_ptr<GFParsedStreamManagerFiles> ProfileRunFontItemsTest::sFontManager;
std::unique_ptr<scratch::ScratchFolder> ProfileRunFontItemsTest::sTypes;
std::unique_ptr<scratch::ScratchFolder> ProfileRunFontItemsTest::sNames;
std::unique_ptr<scratch::ScratchFolder> ProfileRunFontItemsTest::sProperties;
std::unique_ptr<scratch::ScratchFolder> ProfileRunFontItemsTest::sMissing;
std::unique_ptr<scratch::ScratchFolder> ProfileRunFontItemsTest::sEmbed;

TEST_F(ProfileRunFontItemsTest, FixturesReportWhatTheToolsFind) {
    MakeFontProfile("fonts.vpp");
    // The fixtures cover each finding and its absence.
    std::map<int32_t, int> filesReporting;
    const std::vector<std::string> files = Files();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::map<int32_t, int> expected = FontRunToolFindings(file);
        for (const auto& [id, count] : expected)
            ++filesReporting[id];
        const std::map<int32_t, int> found = FontRunFound(RunProfile("fonts.vpp", file));
        EXPECT_EQ(found, expected)
            << "found " << FontRunDescribe(found) << "\nexpected " << FontRunDescribe(expected);
    }
    for (const int32_t id :
         {kFontRunTrueType, kFontRunType1, kFontRunType3, kFontRunMultipleMaster, kFontRunComposite,
          kFontRunCity, kFontRunVendor, kFontRunName, kFontRunNotEmbedded, kFontRunOpenType,
          kFontRunSubset, kFontRunEmulatable, kFontRunCompositeComplete, kFontRunBold,
          kFontRunItalic, kFontRunOutline, kFontRunCorrupt}) {
        EXPECT_GT(filesReporting[id], 0) << id;
        EXPECT_LT(filesReporting[id], int(files.size())) << id;
    }
}

// Each fix run over a fixture the item reports: pdffonts shows the fonts embedded completely or
// as subsets, or no longer embedded; pdftotext gives the text of the input; the embedding fixes
// render as the input does (pdftoppm, under 1 % of the pixels differing); qpdf accepts the file;
// and the item's check alone no longer reports it, while it did report the input.
TEST_F(ProfileRunFontItemsTest, FixesLeaveWhatTheToolsExpect) {
    QZV_NEED_TOOLS("pdftotext", "pdftoppm", "qpdf");
    struct Case {
        const char* name;
        int32_t type;
        std::vector<FontFixSet> checkSets;
        FontFixSet fixSwitch;
        // The fixture folder and file.
        const std::unique_ptr<scratch::ScratchFolder>* folder;
        const char* file;
        int32_t check;
        // pdffonts after the fix: name|emb|sub.
        const char* after;
        bool rendersAlike;
    };
    const Case cases[] = {
        {"OpenType unembedded",
         96,
         {},
         {18019, 'b', 1},
         &sTypes,
         "tt-otf.pdf",
         kFontRunOpenType,
         "DejaVuSans|no|no",
         false},
        {"emulatable unembedded",
         98,
         {},
         {18015, 'b', 1},
         &sProperties,
         "tt-whole.pdf",
         kFontRunEmulatable,
         "DejaVuSans|no|no",
         false},
        {"not embedded, embedded completely",
         95,
         {},
         {18016, 'b', 1},
         &sEmbed,
         "em-tt.pdf",
         kFontRunNotEmbedded,
         "DejaVuSans|yes|no",
         true},
        {"not embedded, embedded as a subset",
         95,
         {{18017, 'l', 1}},
         {18016, 'b', 1},
         &sEmbed,
         "em-tt.pdf",
         kFontRunNotEmbedded,
         "yes|yes",
         true},
        {"complete font subset",
         97,
         {{18014, 'l', 0}},
         {18018, 'b', 1},
         &sProperties,
         "tt-whole.pdf",
         kFontRunComplete,
         "yes|yes",
         true},
        {"subset embedded completely",
         97,
         {{18014, 'l', 1}},
         {18018, 'b', 1},
         &sTypes,
         "tt.pdf",
         kFontRunSubset,
         "DejaVuSans|yes|no",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(&c - cases);
        const std::string input = (*c.folder)->Path(c.file);
        const std::string fixed = (*c.folder)->Path("fixed-" + tag + ".pdf");
        std::vector<FontFixSet> fixSets = c.checkSets;
        fixSets.push_back(c.fixSwitch);
        MakeOneItemProfile("check-" + tag + ".vpp", c.type, c.checkSets);
        MakeOneItemProfile("fix-" + tag + ".vpp", c.type, fixSets);
        EXPECT_GT(FontRunFound(RunProfile("check-" + tag + ".vpp", input))[c.check], 0);
        const std::map<int32_t, int> fixRun =
            FontRunFound(RunProfile("fix-" + tag + ".vpp", input, fixed));
        EXPECT_GT(fixRun.size(), 1u) << "the fix reported nothing: " << FontRunDescribe(fixRun);
        const std::vector<std::string> fonts = FontRunPdffonts(fixed);
        ASSERT_EQ(fonts.size(), 1u);
        const std::string after = c.after;
        EXPECT_EQ(fonts[0].substr(fonts[0].size() - std::min(fonts[0].size(), after.size())), after)
            << fonts[0];
        EXPECT_EQ(profilerun::Shell("pdftotext " + profilerun::Quote(fixed) + " -"),
                  profilerun::Shell("pdftotext " + profilerun::Quote(input) + " -"));
        int status = -1;
        profilerun::Shell("qpdf --check " + profilerun::Quote(fixed), &status);
        EXPECT_EQ(status, 0);
        if (c.rendersAlike) {
            EXPECT_LT(FontRunDifferingPixels(input, fixed), 0.01);
        }
        EXPECT_EQ(FontRunFound(RunProfile("check-" + tag + ".vpp", fixed)).count(c.check), 0u);
    }
}

// The font-name fix replaces the traced font through the font change of the editing visitors:
// pdffonts shows the replacement in use, pdftotext the text of the input, qpdf accepts the file,
// and the name check alone no longer finds the traced font.
TEST_F(ProfileRunFontItemsTest, FontNameFixSubstitutesTheFont) {
    QZV_NEED_TOOLS("pdftotext", "qpdf");
    // The font change filed in the registry for the length of the test, as the program files it.
    const GOVisitorRegistration fontChange(CreateChangeFont, nullptr);
    const std::string input = sEmbed->Path("em-tt.pdf");
    const std::string fixed = sEmbed->Path("substituted.pdf");
    const FontFixSet traced = {18020, 't', 0, kFontRunTracedName};
    MakeOneItemProfile("name-check.vpp", 92, {traced});
    MakeOneItemProfile("name-fix.vpp", 92,
                       {traced, {18021, 'b', 1}, {18022, 't', 0, "LiberationSans"}});
    EXPECT_EQ(FontRunFound(RunProfile("name-check.vpp", input))[kFontRunName], 2);
    RunProfile("name-fix.vpp", input, fixed);
    const std::vector<std::string> fonts = FontRunPdffonts(fixed);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].substr(0, fonts[0].find('|')), "LiberationSans");
    EXPECT_EQ(profilerun::Shell("pdftotext " + profilerun::Quote(fixed) + " -"),
              profilerun::Shell("pdftotext " + profilerun::Quote(input) + " -"));
    int status = -1;
    profilerun::Shell("qpdf --check " + profilerun::Quote(fixed), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FontRunFound(RunProfile("name-check.vpp", fixed)).count(kFontRunName), 0u);
}

// Corpus files chosen by their fonts as pdffonts lists them: TrueType, Type 1, Type 1C, Type 3,
// CID TrueType and CID Type 0C fonts, embedded completely, as subsets or not at all, a standard
// font and a composite font left unembedded (files whose annotations show text are not among
// them: the probe counts the texts of the pages' contents and forms). The checks that the font
// kinds and their embedding decide report what the tools find, text by text; a file that the corpus
// lacks is passed over.
TEST_F(ProfileRunFontItemsTest, CorpusFilesReportWhatTheToolsFind) {
    QZV_NEED_CORPUS();
    MakeDatabaseProfile("corpus.vpp", [&](GpetProfileEditorTool& tool) {
        AddItems(tool, {85, 86, 87, 88, 89, 90, 92, 95, 96, 97, 98, 99});
        SetItemSetting(tool, 92, 18020, GString(kFontRunCorpusTracedName));
    });
    int compared = 0;
    for (const char* name :
         {"pdfjs/bug1050040.pdf", "pdfjs/IdentityToUnicodeMap_charCodeOf.pdf",
          "pdfjs/Type3WordSpacing.pdf", "pdfjs/PDFJS-7562-reduced.pdf",
          "pdfjs/PDFJS-9279-reduced.pdf", "pdfjs/bug1308536.pdf", "pdfjs/bug859204.pdf",
          "pdfjs/bug1132849.pdf", "pdfjs/bug864847.pdf", "pdfjs/bug1186827.pdf",
          "pdfjs/bug1365930.pdf", "pdfjs/bug886717.pdf", "pdfjs/copy_paste_ligatures.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        if (profilerun::Shell("ls " + profilerun::Quote(file)).empty())
            continue;
        SCOPED_TRACE(name);
        const std::map<int32_t, int> expected =
            FontRunToolFindings(file, false, false, kFontRunCorpusTracedName, true);
        const std::map<int32_t, int> found = FontRunFound(RunProfile("corpus.vpp", file));
        EXPECT_EQ(found, expected)
            << "found " << FontRunDescribe(found) << "\nexpected " << FontRunDescribe(expected);
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

} // namespace
