// The font replacers' factories over the resources of a file that pikepdf writes
// (make_font_replacer_fixtures.py): an embedded TrueType font, a Type 1 font that is not
// embedded and that fontconfig finds installed, one that no installed font names (fc-match
// confirms both) and one whose font file is damaged. A recording maker stands in for the single
// and smart kinds and tells which kind was asked for with which arguments.
#include "visitors/services/GOVFontReplacer.h"
#include "visitors/services/GOVFailingFontReplacer.h"
#include "visitors/services/GOVFontReplacerMaker.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GADoc.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontreplacertest {

constexpr const char* kFontDoesNotExist = "Font does not exist";

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// What the maker was asked for.
struct MadeReplacer {
    std::string kind; // "single", "smart program", "smart resource"
    GOFontResource* resource = nullptr;
    std::string name;
    bool programEmpty = true;
    bool a = false; // single: first option; smart program: embed; smart resource: any encoding
    bool b = false; // single: second option; smart program: allow simple
    bool c = false; // smart program: allow composite
};

// Holds the resource as the real kinds do, so that the test sees the reference it keeps.
class RecordedReplacer : public GOVFontReplacer {
public:
    explicit RecordedReplacer(const GSharedObject<GOFontResource>& resource)
        : mResource(resource) {}
    bool Replace(GOTextBase&, GString&, int32_t) override { return true; }
    bool NeedsReplacement(GOTextBase&) override { return false; }

private:
    GSharedObject<GOFontResource> mResource;
};

struct MakerLog {
    std::vector<MadeReplacer> made;
    bool raise = false;
    bool none = false;
};

class RecordingMaker : public GOVFontReplacerMaker {
public:
    explicit RecordingMaker(std::shared_ptr<MakerLog> log) : mLog(std::move(log)) {}
    std::unique_ptr<GOVFontReplacer> MakeSingle(const GSharedObject<GOFontResource>& resource,
                                                bool first, bool second) const override {
        MadeReplacer made;
        made.kind = "single";
        made.resource = resource.Get();
        made.a = first;
        made.b = second;
        return Made(made, resource);
    }
    std::unique_ptr<GOVFontReplacer> MakeSmart(const GString& name, const GFParsedStream& program,
                                               bool embed, bool allowSimple,
                                               bool allowComposite) const override {
        MadeReplacer made;
        made.kind = "smart program";
        made.name = Utf8(name);
        made.programEmpty = program.IsEmpty();
        made.a = embed;
        made.b = allowSimple;
        made.c = allowComposite;
        return Made(made, GSharedObject<GOFontResource>());
    }
    std::unique_ptr<GOVFontReplacer> MakeSmart(const GSharedObject<GOFontResource>& resource,
                                               bool anyEncoding) const override {
        MadeReplacer made;
        made.kind = "smart resource";
        made.resource = resource.Get();
        made.a = anyEncoding;
        std::unique_ptr<GOVFontReplacer> replacer = Made(made, resource);
        // The smart kind takes its program from the template: a font without one cannot be it.
        resource->RequireFontProgram();
        return replacer;
    }

private:
    std::unique_ptr<GOVFontReplacer> Made(const MadeReplacer& made,
                                          const GSharedObject<GOFontResource>& resource) const {
        mLog->made.push_back(made);
        if (mLog->raise)
            throw GOSimpleException(GOFontResource::kMissingFontMetrics);
        if (mLog->none)
            return nullptr;
        return std::make_unique<RecordedReplacer>(resource);
    }

    std::shared_ptr<MakerLog> mLog;
};

// A font whose answers a test sets, and which notes the questions it is asked, in order.
class StandInFont : public GOFontResource {
public:
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return this; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }
    int32_t GetFontType() const override { return 5; }
    GFEncoding* GetEncoding() override { return nullptr; }
    bool IsComplete() override { return false; }
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    void GetCodeMetrics(const GShortString&, double& a, double& b) override { a = b = 0; }
    bool IsEmbedded() override {
        mQuestions += "embedded ";
        return mEmbedded;
    }
    bool GetFontProgram(GFFont&) override {
        mQuestions += "program ";
        return mProgram;
    }
    // The program the smart kind takes: none is needed to make the stand-in's.
    GFFont RequireFontProgram() override { return GFFont(); }
    bool IsReplacementUsable(int32_t anyEncoding, int32_t first, int32_t second) override {
        mQuestions += "usable ";
        mAsked.push_back({anyEncoding, first, second});
        if (mRaise)
            throw GOSimpleException(GOFontResource::kNoEmbedStatus);
        return mUsable;
    }

    bool mUsable = true;
    bool mRaise = false;
    bool mEmbedded = false;
    bool mProgram = false;
    std::string mQuestions;
    std::vector<std::vector<int32_t>> mAsked;

private:
    GAObject mObject;
};

// fontconfig's answer for a name: the PostScript name of the font it would use.
std::string FcMatchPostScriptName(const std::string& name) {
    std::string output;
    if (shellcommand::RunCommand("fc-match -f '%{postscriptname}' '" + name + "'", &output) != 0)
        return "";
    return output;
}

bool FcListsPostScriptName(const std::string& name) {
    std::string output;
    shellcommand::RunCommand("fc-list -f '%{postscriptname}\\n'", &output);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line == name)
            return true;
    return false;
}

class GOVFontReplacerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const GStringTableBuiltInEntry kTexts[] = {{4310063, kFontDoesNotExist}};
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kTexts, 1, false);
    }

    void SetUp() override {
        QZV_NEED_TOOLS("/usr/bin/python3", "fc-match", "fc-list");
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                           "/tests/visitors/services/"
                                           "make_font_replacer_fixtures.py '" +
                                               mFolder.Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream lines(output);
        for (std::string key, number; lines >> key >> number;)
            mNumbers[key] = static_cast<uint32_t>(std::stoul(number));
        ASSERT_EQ(mNumbers.size(), 4u) << output;
        // The installed font is one fontconfig lists; the missing one it does not know.
        ASSERT_TRUE(FcListsPostScriptName("NimbusSans-Regular"));
        ASSERT_NE(FcMatchPostScriptName("QzvNoSuchFont"), "QzvNoSuchFont");
        ASSERT_NE(FcMatchPostScriptName("QzvDamaged"), "QzvDamaged");

        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        Factory().SetParsedStreamManager(mManager.get());
        mDocument = std::make_unique<GODocument>(GPathName(mFolder.Path("fonts.pdf").c_str()));
        mLog = std::make_shared<MakerLog>();
        GOVFontReplacer::SetMaker(std::make_unique<RecordingMaker>(mLog));
    }
    void TearDown() override {
        GOVFontReplacer::SetMaker(nullptr);
        mDocument.reset();
        if (mManager)
            Factory().SetParsedStreamManager(nullptr);
        mManager.reset();
    }

    static GOObjectFactory& Factory() { return *GOObjectFactory::Instance(); }
    GOFontResource* Font(const std::string& key) {
        auto* font = dynamic_cast<GOFontResource*>(
            Factory().GetFontResource(mDocument->GetPDFDoc().GetObject(mNumbers.at(key))));
        EXPECT_NE(font, nullptr) << key;
        return font;
    }
    std::unique_ptr<GOVFontReplacer> ForResource(GOFontResource* font, int32_t smart, int32_t first,
                                                 int32_t second) {
        GSharedObject<GOFontResource> holder(font);
        std::unique_ptr<GOVFontReplacer> replacer =
            GOVFontReplacer::CreateForFontResource(holder, smart, first, second);
        EXPECT_TRUE(holder.IsNull());
        return replacer;
    }
    // The message of a failing replacer, by what it answers for a text; "-" when the replacer
    // is not a failing one.
    static std::string FailureOf(GOVFontReplacer& replacer, GOTextBase& text) {
        if (!dynamic_cast<GOVFailingFontReplacer*>(&replacer))
            return "-";
        GString message("left over");
        EXPECT_FALSE(replacer.Replace(text, message, 0));
        EXPECT_TRUE(replacer.NeedsReplacement(text));
        EXPECT_FALSE(replacer.GetFirstOption());
        EXPECT_FALSE(replacer.GetSecondOption());
        EXPECT_EQ(replacer.GetMode(), 1);
        return Utf8(message);
    }

    scratch::ScratchFolder mFolder;
    std::map<std::string, uint32_t> mNumbers;
    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    std::unique_ptr<GODocument> mDocument;
    std::shared_ptr<MakerLog> mLog;
};

// What the resource's facts lead to, for each value 0, 1 and 2 of the first argument: the kind
// the maker is asked for (none: ""), and then either the replacer's first option (single: first
// is 0, or true after the failed tests; smart: first is 1) or, when message is set, the failing
// replacer's message.
struct Outcome {
    const char* asked;
    bool firstOption;
    const char* message;
};

TEST_F(GOVFontReplacerTest, KindOptionsAndMessagesForEachResourceAndFlags) {
    const struct {
        const char* key;
        Outcome byFirst[3];
    } rows[] = {
        // Embedded: the smart kind over the resource.
        {"Embedded",
         {{"smart resource", false, nullptr},
          {"smart resource", true, nullptr},
          {"smart resource", false, nullptr}}},
        // Not embedded, its program installed: the smart kind.
        {"Installed",
         {{"smart resource", false, nullptr},
          {"smart resource", true, nullptr},
          {"smart resource", false, nullptr}}},
        // Neither: the resource unchanged when first is 0, else the font does not exist.
        {"Missing",
         {{"single", true, nullptr},
          {"", false, kFontDoesNotExist},
          {"", false, kFontDoesNotExist}}},
        // Embedded, but its program cannot be loaded: making the smart kind raises, which is no
        // message of the font's.
        {"Damaged",
         {{"smart resource", false, ""},
          {"smart resource", false, ""},
          {"smart resource", false, ""}}},
    };
    // The any-encoding flag (smart) and the second option (second), by their argument 0, 1, 2.
    const bool kIsOne[3] = {false, true, false};
    for (const auto& row : rows) {
        GOFontResource* font = Font(row.key);
        ASSERT_NE(font, nullptr);
        GOText text(GShortString(static_cast<unsigned char>(0x41)), font);
        for (int32_t smart = 0; smart < 3; ++smart) {
            for (int32_t first = 0; first < 3; ++first) {
                for (int32_t second = 0; second < 3; ++second) {
                    SCOPED_TRACE(std::string(row.key) + " smart " + std::to_string(smart) +
                                 " first " + std::to_string(first) + " second " +
                                 std::to_string(second));
                    const Outcome& expected = row.byFirst[first];
                    mLog->made.clear();
                    std::unique_ptr<GOVFontReplacer> replacer =
                        ForResource(font, smart, first, second);
                    ASSERT_NE(replacer, nullptr);
                    const std::string asked(expected.asked);
                    if (asked.empty()) {
                        EXPECT_TRUE(mLog->made.empty());
                    } else {
                        ASSERT_EQ(mLog->made.size(), 1u);
                        const MadeReplacer& made = mLog->made[0];
                        EXPECT_EQ(made.kind, asked);
                        EXPECT_EQ(made.resource, font);
                        if (asked == "single") {
                            EXPECT_EQ(made.a, expected.firstOption);
                            EXPECT_EQ(made.b, kIsOne[second]);
                        } else {
                            EXPECT_EQ(made.a, kIsOne[smart]);
                        }
                    }
                    if (expected.message) {
                        EXPECT_EQ(FailureOf(*replacer, text), expected.message);
                        continue;
                    }
                    EXPECT_EQ(FailureOf(*replacer, text), "-");
                    if (asked != "single") {
                        EXPECT_EQ(replacer->GetFirstOption(), expected.firstOption);
                        EXPECT_EQ(replacer->GetSecondOption(), kIsOne[second]);
                    }
                    EXPECT_EQ(replacer->GetMode(), 1);
                }
            }
        }
    }
}

// The font's mark for embedding, its embedding and its program are asked in this order, only
// until one holds; any of them gives the smart kind.
TEST_F(GOVFontReplacerTest, MarkEmbeddingAndProgramAreAskedInOrder) {
    const struct {
        bool marked, embedded, program;
        const char* questions;
        const char* asked;
    } cases[] = {
        {true, true, true, "usable ", "smart resource"},
        {false, true, true, "usable embedded ", "smart resource"},
        {false, false, true, "usable embedded program ", "smart resource"},
        {false, false, false, "usable embedded program ", "single"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions);
        GSharedObject<StandInFont> font(new StandInFont);
        font->mUsable = false;
        font->SetMarkedForEmbedding(c.marked);
        EXPECT_EQ(font->GetOwnFlag(), c.marked);
        font->mEmbedded = c.embedded;
        font->mProgram = c.program;
        mLog->made.clear();
        std::unique_ptr<GOVFontReplacer> replacer = ForResource(font.Get(), 1, 0, 1);
        EXPECT_EQ(font->mQuestions, c.questions);
        ASSERT_EQ(mLog->made.size(), 1u);
        EXPECT_EQ(mLog->made[0].kind, c.asked);
    }
    // The model's fonts carry no mark until one is set, and serve unchanged through no test.
    GOFontResource* missing = Font("Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->GetOwnFlag());
    EXPECT_FALSE(missing->IsReplacementUsable(0, 0, 0));
    missing->SetMarkedForEmbedding(true);
    EXPECT_TRUE(missing->GetOwnFlag());
    missing->SetMarkedForEmbedding(false);
}

// A font that serves unchanged gets the single kind with first option (first is 0) and second
// option (second is 1), and is asked with the three arguments; one whose test raises fails
// without a message.
TEST_F(GOVFontReplacerTest, FontThatServesUnchangedGetsTheSingleKind) {
    const struct {
        int32_t smart, first, second;
        bool firstOption, secondOption;
    } cases[] = {
        {0, 0, 0, true, false},  {1, 0, 1, true, true},   {2, 1, 1, false, true},
        {0, 2, 2, false, false}, {1, 1, 0, false, false},
    };
    GSharedObject<StandInFont> font(new StandInFont);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.smart) + " " + std::to_string(c.first) + " " +
                     std::to_string(c.second));
        mLog->made.clear();
        font->mAsked.clear();
        std::unique_ptr<GOVFontReplacer> replacer =
            ForResource(font.Get(), c.smart, c.first, c.second);
        ASSERT_EQ(font->mAsked.size(), 1u);
        EXPECT_EQ(font->mAsked[0], (std::vector<int32_t>{c.smart, c.first, c.second}));
        ASSERT_EQ(mLog->made.size(), 1u);
        EXPECT_EQ(mLog->made[0].kind, "single");
        EXPECT_EQ(mLog->made[0].resource, font.Get());
        EXPECT_EQ(mLog->made[0].a, c.firstOption);
        EXPECT_EQ(mLog->made[0].b, c.secondOption);
    }
    font->mRaise = true;
    mLog->made.clear();
    GOText text;
    std::unique_ptr<GOVFontReplacer> replacer = ForResource(font.Get(), 0, 0, 0);
    EXPECT_TRUE(mLog->made.empty());
    EXPECT_EQ(FailureOf(*replacer, text), "");
}

TEST_F(GOVFontReplacerTest, NoResourceFontDoesNotExist) {
    GSharedObject<GOFontResource> holder;
    std::unique_ptr<GOVFontReplacer> replacer =
        GOVFontReplacer::CreateForFontResource(holder, 1, 0, 1);
    GOText text;
    EXPECT_EQ(FailureOf(*replacer, text), kFontDoesNotExist);
    EXPECT_TRUE(mLog->made.empty());
}

// The reference the holder brings is let go exactly once: kept by the replacer made, and no
// longer counted once it is gone, on every path.
TEST_F(GOVFontReplacerTest, HolderReferenceIsTakenOnEveryPath) {
    const struct {
        const char* key;
        int32_t first;
        bool kept;
    } cases[] = {
        {"Embedded", 0, true},
        {"Missing", 0, true},
        {"Missing", 1, false},
        {"Damaged", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " first " + std::to_string(c.first));
        GOFontResource* font = Font(c.key);
        ASSERT_NE(font, nullptr);
        // The factory's list of fonts whose programs were loaded keeps a reference of its own
        // from the first load on: that load happens before counting.
        GFFont program;
        font->GetFontProgram(program);
        const int32_t before = font->GetRefCount();
        std::unique_ptr<GOVFontReplacer> replacer;
        {
            GSharedObject<GOFontResource> holder(font);
            ASSERT_EQ(font->GetRefCount(), before + 1);
            replacer = GOVFontReplacer::CreateForFontResource(holder, 0, c.first, 0);
            EXPECT_TRUE(holder.IsNull());
            EXPECT_EQ(font->GetRefCount(), before + (c.kept ? 1 : 0));
        }
        replacer.reset();
        EXPECT_EQ(font->GetRefCount(), before);
    }
    // A stand-in owned by nobody but the holder dies with the failing replacer's making.
    GSharedObject<StandInFont> owner(new StandInFont);
    owner->mRaise = true;
    GSharedObject<GOFontResource> holder(owner.Get());
    EXPECT_EQ(owner->GetRefCount(), 2);
    std::unique_ptr<GOVFontReplacer> replacer =
        GOVFontReplacer::CreateForFontResource(holder, 0, 0, 0);
    EXPECT_EQ(owner->GetRefCount(), 1);
}

// A name fontconfig does not know finds no program: every text fails with the message.
TEST_F(GOVFontReplacerTest, UnknownFontNameFailsEveryText) {
    const char* kName = "QzvNoSuchFont-Bold";
    ASSERT_NE(FcMatchPostScriptName(kName), kName);
    GFFont program;
    EXPECT_FALSE(Factory().FindInstalledFont(GString(kName), GOObjectFactory::kFontKindTrueType,
                                             program, 0, nullptr, true));
    std::unique_ptr<GOVFontReplacer> replacer =
        GOVFontReplacer::CreateForFontProgram(GString(kName), program, 0, 1, 1, 1, 1);
    EXPECT_TRUE(mLog->made.empty());
    for (const char* key : {"Embedded", "Installed", "Missing"}) {
        SCOPED_TRACE(key);
        GOText text(GShortString(static_cast<unsigned char>(0x41)), Font(key));
        EXPECT_EQ(FailureOf(*replacer, text), kFontDoesNotExist);
    }
}

// An installed program: the smart kind with embed (mode not 1), allow simple (second is 1),
// allow composite (third is 1), then the options (their arguments are 1).
TEST_F(GOVFontReplacerTest, ProgramGetsTheSmartKindWithItsFlags) {
    ASSERT_EQ(FcMatchPostScriptName("DejaVuSans"), "DejaVuSans");
    GFFont program;
    ASSERT_TRUE(Factory().FindInstalledFont(
        GString("DejaVuSans"), GOObjectFactory::kFontKindTrueType, program, 0, nullptr, false));
    const bool kIsOne[3] = {false, true, false};
    const bool kIsNotOne[3] = {true, false, true};
    for (int32_t code = 0; code < 243; ++code) {
        const int32_t mode = code % 3, second = code / 3 % 3, third = code / 9 % 3,
                      firstOption = code / 27 % 3, secondOption = code / 81;
        SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(second) + " " +
                     std::to_string(third) + " " + std::to_string(firstOption) + " " +
                     std::to_string(secondOption));
        mLog->made.clear();
        std::unique_ptr<GOVFontReplacer> replacer = GOVFontReplacer::CreateForFontProgram(
            GString("DejaVuSans"), program, mode, second, third, firstOption, secondOption);
        ASSERT_EQ(mLog->made.size(), 1u);
        const MadeReplacer& made = mLog->made[0];
        EXPECT_EQ(made.kind, "smart program");
        EXPECT_EQ(made.name, "DejaVuSans");
        EXPECT_FALSE(made.programEmpty);
        EXPECT_EQ(made.a, kIsNotOne[mode]);
        EXPECT_EQ(made.b, kIsOne[second]);
        EXPECT_EQ(made.c, kIsOne[third]);
        EXPECT_EQ(replacer->GetFirstOption(), kIsOne[firstOption]);
        EXPECT_EQ(replacer->GetSecondOption(), kIsOne[secondOption]);
        EXPECT_EQ(replacer->GetMode(), 1);
    }
}

// A maker that raises, one that makes nothing, and no maker at all: every kind asked for
// becomes a failing replacer without a message; the font's own failure keeps its message.
TEST_F(GOVFontReplacerTest, KindsThatCannotBeMadeFailWithoutMessage) {
    GFFont program;
    ASSERT_TRUE(Factory().FindInstalledFont(
        GString("DejaVuSans"), GOObjectFactory::kFontKindTrueType, program, 0, nullptr, false));
    GSharedObject<StandInFont> usable(new StandInFont);
    const struct {
        const char* name;
        bool raise, none, removed;
    } makers[] = {{"raising", true, false, false},
                  {"making nothing", false, true, false},
                  {"none installed", false, false, true}};
    GOText text;
    for (const auto& m : makers) {
        SCOPED_TRACE(m.name);
        mLog->raise = m.raise;
        mLog->none = m.none;
        if (m.removed)
            GOVFontReplacer::SetMaker(nullptr);
        const struct {
            const char* key; // null: the usable stand-in
            int32_t first;
            const char* message;
        } cases[] = {
            {"Embedded", 0, ""},
            {"Installed", 2, ""},
            {"Missing", 0, ""},
            {nullptr, 1, ""},
            {"Missing", 1, kFontDoesNotExist},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key ? c.key : "usable");
            std::unique_ptr<GOVFontReplacer> replacer =
                ForResource(c.key ? Font(c.key) : usable.Get(), 1, c.first, 1);
            EXPECT_EQ(FailureOf(*replacer, text), c.message);
        }
        std::unique_ptr<GOVFontReplacer> replacer =
            GOVFontReplacer::CreateForFontProgram(GString("DejaVuSans"), program, 0, 1, 1, 1, 1);
        EXPECT_EQ(FailureOf(*replacer, text), "");
        replacer =
            GOVFontReplacer::CreateForFontProgram(GString("DejaVuSans"), GFFont(), 0, 1, 1, 1, 1);
        EXPECT_EQ(FailureOf(*replacer, text), kFontDoesNotExist);
    }
    EXPECT_EQ(GOVFontReplacer::GetMaker(), nullptr);
}

TEST(GOVFailingFontReplacerTest, FailsEveryTextWithItsMessage) {
    GOVFailingFontReplacer replacer(GString("No way"));
    EXPECT_FALSE(replacer.GetFirstOption());
    EXPECT_FALSE(replacer.GetSecondOption());
    EXPECT_EQ(replacer.GetMode(), 1);
    EXPECT_EQ(Utf8(replacer.GetMessage()), "No way");
    for (int32_t option : {0, 1, -7}) {
        GOText text;
        GString message("left over");
        EXPECT_FALSE(replacer.Replace(text, message, option));
        EXPECT_EQ(Utf8(message), "No way");
        EXPECT_TRUE(replacer.NeedsReplacement(text));
    }
}

} // namespace govfontreplacertest
