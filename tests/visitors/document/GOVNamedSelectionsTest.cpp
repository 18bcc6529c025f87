/*
 * Checks that a selection saved under a name can be restored later, from the handing out of bits
 * up to whole run lists over PDF pages. A save attached to a run context claims one bit of the
 * objects' user flags under its name, and a restore looks that name up to learn the bit. Order
 * matters throughout: a visitor is named before it is attached, and a save is attached before the
 * restore that uses it. The first tests drive the visitors against a bare context; the later ones
 * put them in a table and compare the selection before the save with the one after the restore.
 */
#include "visitors/document/GOVSelectRestore.h"
#include "visitors/document/GOVSelectSave.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/elements/GONamedSelections.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govnamedselectionstest {

using recordfile::RecordDocument;
using selectionchain::Seen;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Validate is not given a line number here, so the messages expected below still hold the %1
// placeholder.
std::string Why(const GOVisitorBase& visitor) {
    GString why;
    return visitor.Validate(why) ? std::string("valid") : Text(why);
}

// The name travels as a setting, and LoadSettings makes the visitor act on it. On a save that is
// already attached this also renames its bit in the context.
void Name(GOVisitorBase& visitor, const char* name) {
    visitor.SetSetting(GBuffer("SelectionName"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(name))));
    visitor.LoadSettings();
}

// The name is set before the context, so the bit is claimed under that name at attachment. The
// context is kept by address and must outlive the save; the tests declare it first so that it is
// destroyed last.
std::unique_ptr<GOVSelectSave> SaveNamed(const char* name, GOVRunContext& context) {
    auto save = std::make_unique<GOVSelectSave>();
    Name(*save, name);
    save->SetRunContext(&context);
    return save;
}

TEST(GOVNamedSelectionsTest, TwentyFiveBitsGoOutInOrderAndComeBackOnDestruction) {
    GOVRunContext context;
    std::vector<std::unique_ptr<GOVSelectSave>> saves;
    for (int i = 0; i < 25; ++i) {
        saves.push_back(SaveNamed(("S" + std::to_string(i)).c_str(), context));
        // Bits go up from 8: the first save gets 8, the second 16, and the last, with i = 24, gets
        // 8 << 24 = 0x08000000. The values below 8 are never handed out here.
        EXPECT_EQ(saves.back()->GetSelectionBit(), uint32_t{8} << i) << i;
        EXPECT_EQ(Why(*saves.back()), "valid");
    }
    // With all 25 bits taken, the attachment leaves the save with bit 0 and also clears the name
    // it was given.
    auto extra = SaveNamed("Extra", context);
    EXPECT_EQ(extra->GetSelectionBit(), 0u);
    EXPECT_TRUE(extra->GetSelectionName().IsEmpty());
    EXPECT_EQ(Why(*extra), "Line %1: Too many named selections");
    // A destroyed save gives its bit back; the next attachment takes it.
    saves[3].reset();
    auto again = SaveNamed("Again", context);
    // The freed place is reused rather than a new one added: index 3 gives 8 << 3 = 64.
    EXPECT_EQ(again->GetSelectionBit(), uint32_t{8} << 3);
}

TEST(GOVNamedSelectionsTest, UnnamedSavesGetGeneratedNamesWhereTheContextAsksForThem) {
    GOVRunContext editor;
    // Flag 1 turns on the generated names; the run context below leaves its flags alone and gets
    // none.
    editor.SetFlags(1);
    auto first = SaveNamed("", editor);
    auto second = SaveNamed("", editor);
    EXPECT_EQ(Text(first->GetSelectionName()), "Untitled 1");
    EXPECT_EQ(Text(second->GetSelectionName()), "Untitled 2");
    EXPECT_EQ(first->GetSelectionBit(), 8u);
    EXPECT_EQ(second->GetSelectionBit(), 16u);
    EXPECT_EQ(Why(*first), "valid");
    GString description;
    second->GetDescription(description);
    EXPECT_EQ(Text(description), "Save selection as Untitled 2");

    // A run list's context generates no names: the save keeps its bit but is not valid.
    GOVRunContext run;
    auto unnamed = SaveNamed("", run);
    EXPECT_NE(unnamed->GetSelectionBit(), 0u);
    EXPECT_EQ(Why(*unnamed), "Line %1: Selection name is empty");
}

TEST(GOVNamedSelectionsTest, ANameSavedTwiceGetsTwoBitsAndFailsBoth) {
    GOVRunContext context;
    auto first = SaveNamed("A", context);
    auto second = SaveNamed("A", context);
    EXPECT_NE(first->GetSelectionBit(), 0u);
    EXPECT_NE(second->GetSelectionBit(), 0u);
    EXPECT_NE(first->GetSelectionBit(), second->GetSelectionBit());
    // The first save is asked only after the second is attached. A duplicate does not stop either
    // from getting a bit; it shows up in validation, and on both saves.
    EXPECT_EQ(Why(*first), "Line %1: Selection name is used more than once in this Action List");
    EXPECT_EQ(Why(*second), "Line %1: Selection name is used more than once in this Action List");
}

TEST(GOVNamedSelectionsTest, ARestoreFindsOnlyTheSavesTakenInBeforeIt) {
    GOVRunContext context;
    GOVSelectRestore early;
    Name(early, "A");
    early.SetRunContext(&context);
    auto save = SaveNamed("A", context);
    // The lookup happened when the restore was attached, so a save of the same name that arrives
    // later does not reach back to it.
    EXPECT_EQ(early.GetSelectionBit(), 0u);
    EXPECT_EQ(Why(early), "Line %1: Restoring unknown selection");

    GOVSelectRestore late;
    Name(late, "A");
    late.SetRunContext(&context);
    EXPECT_EQ(late.GetSelectionBit(), save->GetSelectionBit());
    EXPECT_EQ(Why(late), "valid");

    GOVSelectRestore unnamed;
    unnamed.SetRunContext(&context);
    EXPECT_EQ(Text(unnamed.GetDisplayName()), "<Undefined>");
    GString description;
    unnamed.GetDescription(description);
    EXPECT_EQ(Text(description), "Restore selection <Undefined>");
    EXPECT_EQ(Why(unnamed), "Line %1: Restoring unknown selection");

    // Renaming the save renames its bit; a restore of the old name finds nothing once its own
    // settings are loaded again.
    Name(*save, "B");
    EXPECT_EQ(Text(context.GetNamedSelections().Get()->GetName(save->GetSelectionBit())), "B");
    late.LoadSettings();
    EXPECT_EQ(late.GetSelectionBit(), 0u);
}

TEST(GOVNamedSelectionsTest, ClonesAndRecordsKeepOnlyTheName) {
    GOVRunContext context;
    auto save = SaveNamed("Kept", context);
    // Clone hands over a raw pointer that the caller owns. The copy is attached to no context, so
    // it cannot share or give back the original's bit.
    std::unique_ptr<GOVisitorBase> clone(save->Clone());
    auto* copy = static_cast<GOVSelectSave*>(clone.get());
    EXPECT_EQ(copy->GetSelectionBit(), 0u);
    EXPECT_TRUE(copy->GetNamedSelections().IsNull());
    EXPECT_EQ(Text(copy->GetSelectionName()), "Kept");

    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    save->WriteHeader(record);
    save->WriteSettings(record);
    GString stored;
    ASSERT_TRUE(record.ReadText(1, stored));
    EXPECT_EQ(Text(stored), "Kept");
    // A restore can read what a save wrote, because both keep the name under tag 1. ReadHeader
    // alone already brings the name over, before ReadSettings is called.
    GOVSelectRestore restore;
    ASSERT_TRUE(restore.ReadHeader(record));
    EXPECT_EQ(Text(restore.GetSelectionName()), "Kept");
    // A tag of another kind reads as an empty name.
    record.WriteLong(1, 7);
    ASSERT_TRUE(restore.ReadSettings(record));
    EXPECT_TRUE(restore.GetSelectionName().IsEmpty());
}

// Runs a run list of: a select, save "A", another select, restore "A"; answers what was selected
// after the first select and what after the restore, object by object in walk order.
void SaveAndRestore(const std::string& file, const GOObjectKindSet& saved,
                    const GOObjectKindSet& between, std::vector<Seen>& before,
                    std::vector<Seen>& after) {
    GODocument document(pikepdffixtures::PathOf(file));
    const auto pages = selectionchain::PagesOf(document);
    GOVTable table;
    table.AppendVisitor(new GOVSelectType(saved));
    auto* save = new GOVSelectSave;
    // Naming comes before appending, since appending is what attaches the visitor: the bits are
    // checked right after it, with no other call between. The save also has to go in ahead of the
    // restore, or the lookup would give 0.
    Name(*save, "A");
    table.AppendVisitor(save);
    table.AppendVisitor(new GOVSelectType(between));
    auto* restore = new GOVSelectRestore;
    Name(*restore, "A");
    table.AppendVisitor(restore);
    ASSERT_NE(save->GetSelectionBit(), 0u);
    ASSERT_EQ(restore->GetSelectionBit(), save->GetSelectionBit());
    GString message;
    int32_t line = 0;
    ASSERT_EQ(table.Validate(message, line, true), GOVTable::kValid) << Text(message);

    const GTable<GOVisitorBase*>& visitors = table.Visitors();
    // The first select runs by itself so that the selection can be recorded just before the save
    // sees it. The loop then runs the save, the second select and the restore, in that order.
    selectionchain::RunOne(document, pages, *visitors[0]);
    before = selectionchain::Collect(document, pages);
    for (int32_t i = 1; i < visitors.GetCount(); ++i)
        selectionchain::RunOne(document, pages, *visitors[i]);
    after = selectionchain::Collect(document, pages);
    // Only the save's own bit is kept, so other user flags cannot disturb the comparison; what is
    // left is nonzero exactly where that bit is set.
    for (Seen& s : after)
        s.userFlags &= save->GetSelectionBit();
}

// The restore selects exactly what the save saw selected, and the save's bit says the same.
void ExpectTheSavedSelection(const std::vector<Seen>& before, const std::vector<Seen>& after) {
    // Equal sizes are required before the loop indexes both vectors with the same i, and equal
    // objects before their states are compared.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(before[i].object, after[i].object) << i;
        EXPECT_EQ(after[i].selected, before[i].selected)
            << "object " << i << " of page " << before[i].page;
        EXPECT_EQ(after[i].userFlags != 0, before[i].selected)
            << "object " << i << " of page " << before[i].page;
    }
}

TEST(GOVNamedSelectionsRunTest, ARestoreBringsBackWhatTheSaveSaw) {
    std::string folder;
    ASSERT_NO_FATAL_FAILURE(selectionchain::NeedFixtures(folder));
    std::vector<Seen> before;
    std::vector<Seen> after;
    // Kind 25 is saved and kind 21 selected in between, so the restore has to bring back a
    // different selection from the one it finds.
    SaveAndRestore(folder + "/forms.pdf", GOObjectKindSet(25), GOObjectKindSet(21), before, after);
    ExpectTheSavedSelection(before, after);
    int texts = 0;
    for (const Seen& s : after)
        texts += s.selected && s.Is(25);
    // Two empty selections would also compare as equal; the exact count proves that something was
    // saved and restored.
    EXPECT_EQ(texts, 2);
}

TEST(GOVNamedSelectionsRunTest, SaveThenRestoreOnEveryCorpusPage) {
    QZV_NEED_CORPUS();
    int files = 0;
    int objects = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(1 << 20)) {
        SCOPED_TRACE(file);
        std::vector<Seen> before;
        std::vector<Seen> after;
        try {
            SaveAndRestore(file, GOObjectKindSet(24) | GOObjectKindSet(21),
                           GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo), before, after);
        } catch (const GException&) {
            // Files the engine cannot open are the readers' tests' business.
            continue;
        }
        ExpectTheSavedSelection(before, after);
        // Counted only for files that ran without a GException, so the checks after the loop fail
        // if every file was skipped or no objects were compared.
        ++files;
        objects += int(before.size());
    }
    EXPECT_GT(files, 0);
    EXPECT_GT(objects, 0);
    // The totals go into the test report as properties, which shows how much of the corpus a
    // passing run covered.
    RecordProperty("files", files);
    RecordProperty("objects", objects);
}

} // namespace govnamedselectionstest
