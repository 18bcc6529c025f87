// Copies made with clips of their own: the copy's clip is a new tree over the same clip paths,
// changing it leaves the source's alone, and fonts, images and colour spaces stay shared.
#include "model/content/GOCloneStrategyDeepClipping.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAFilter.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goclonestrategydeepclippingtest {

using texttestfonts::StandInSimpleFont;
using Box = GRectBase<double>;

// Each call builds a fresh clip path holding one rectangle and returns it as a raw pointer; the
// tests hand it straight to AddClip or AddMember.
GOClipPath* ClipRect(const Box& rect, int32_t rule) {
    GOPathSegments segments;
    segments.AddRect(rect);
    GOClipPath* clip = new GOClipPath(segments);
    clip->SetFillRule(rule);
    return clip;
}

// The clip's tree as text: each clip path's rule and segment bytes, groups in brackets.
std::string Describe(const GOClippingObject* clip) {
    // A null clip gets a word of its own, so it can't be taken for an empty group, which reads
    // "[]".
    if (clip == nullptr)
        return "none";
    // Groups recurse, and each member ends in a semicolon, so member order and nesting show in the
    // text. A group of two clip paths reads "[rule 1 ...;rule 2 ...;]".
    if (const auto* group = dynamic_cast<const GOClippingGroup*>(clip)) {
        std::string text = "[";
        for (int32_t i = 0; i < group->GetMemberCount(); ++i)
            text += Describe(group->GetMember(i)) + ";";
        return text + "]";
    }
    const auto* path = dynamic_cast<const GOClipPath*>(clip);
    if (path == nullptr)
        return "other";
    // Only content goes into the text, never an address. Equal texts therefore mean equal rules
    // and segments, not the same objects, and identity has to be compared by pointer.
    std::string text = "rule " + std::to_string(path->GetFillRule());
    for (int32_t i = 0; i < path->GetSubPathCount(); ++i) {
        text += " " + GBuffer::ToStdString(path->GetSubPath(i)->GetSegments());
    }
    return text;
}

// Clones through the strategy and narrows the result to the source's own type. A copy of another
// type comes back as null, so callers assert on the pointer before using it.
template <typename T>
std::unique_ptr<T> CopyOf(const T& source, GOCloneStrategy& strategy) {
    std::unique_ptr<GOObject> copy = source.Clone(strategy);
    T* typed = dynamic_cast<T*>(copy.get());
    // Ownership leaves the base pointer only once the cast has succeeded. After a failed cast it
    // still owns the object and destroys it on return; without the release, two owners would
    // delete one object.
    if (typed != nullptr)
        copy.release();
    return std::unique_ptr<T>(typed);
}

class GOCloneStrategyDeepClippingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs, with both document pointers null.
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mTarget = std::make_unique<GODocument>(true);
    }
    void TearDown() override {
        // The documents must go before the library shuts down. Left to the fixture's destructor,
        // they would outlive GOLibraryShutdown, since members are destroyed after TearDown.
        mTarget.reset();
        mDocument.reset();
        GOLibraryShutdown();
    }

    std::unique_ptr<GODocument> mDocument;
    std::unique_ptr<GODocument> mTarget;
};

TEST_F(GOCloneStrategyDeepClippingTest, AnElementWithoutClipCopiesWithoutClip) {
    GOPath path;
    GOCloneStrategyDeepClipping strategy(mTarget->GetPDFDoc());
    const std::unique_ptr<GOPath> copy = CopyOf(path, strategy);
    ASSERT_NE(copy, nullptr);
    // The copy must have no clip at all; an empty group in its place would fail here.
    EXPECT_EQ(copy->GetClipState(), nullptr);
}

TEST_F(GOCloneStrategyDeepClippingTest, TheCopysClipIsANewTreeOverTheSameClipPaths) {
    GOPath path;
    // The two clips differ in both rectangle and rule, so a copy that swapped or repeated them
    // would give a different text.
    path.AddClip(ClipRect(Box(0, 0, 10, 10), 1));
    path.AddClip(ClipRect(Box(5, 5, 20, 20), 2));
    const std::string before = Describe(path.GetClipState());
    // The eight characters checked are the bracket, "rule 1" and the space that precedes the first
    // subpath. They prove that the clip is a group and that its first path has geometry; a path
    // without subpaths would have a semicolon there.
    ASSERT_EQ(before.substr(0, 8), "[rule 1 ");

    GOCloneStrategyDeepClipping strategy(mTarget->GetPDFDoc());
    const std::unique_ptr<GOPath> copy = CopyOf(path, strategy);
    ASSERT_NE(copy, nullptr);
    auto* copiedGroup = dynamic_cast<GOClippingGroup*>(copy->GetClipState());
    const auto* sourceGroup = dynamic_cast<const GOClippingGroup*>(path.GetClipState());
    ASSERT_NE(copiedGroup, nullptr);
    ASSERT_NE(sourceGroup, nullptr);
    EXPECT_NE(copiedGroup, sourceGroup);
    EXPECT_EQ(Describe(copiedGroup), before);
    // Fatal, because the loop below and the fill rule change index into the group.
    ASSERT_EQ(copiedGroup->GetMemberCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE(copiedGroup->GetMember(i), sourceGroup->GetMember(i)) << i;

    // Re-clipping and changing the copy's clip paths leaves the source's tree as it was.
    dynamic_cast<GOClipPath*>(copiedGroup->GetMember(0))->SetFillRule(2);
    // The rule change tests that the clip path objects are separate, the added member that the
    // groups' lists are. Either one reaching the source would change its text.
    copiedGroup->AddMember(ClipRect(Box(1, 1, 2, 2), 1), false);
    EXPECT_NE(Describe(copy->GetClipState()), before);
    EXPECT_EQ(Describe(path.GetClipState()), before);
}

TEST_F(GOCloneStrategyDeepClippingTest, FontsImagesAndColourSpacesStayTheSameObjects) {
    GSharedObject<GOColorSpaceResource> calGray(
        GOObjectFactory::CreateCalGraySpace(mDocument->GetPDFDoc()));
    ASSERT_FALSE(calGray.IsNull());
    GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);

    GOPath path;
    path.SetFillColorSpace(calGray.Get());
    path.AddClip(ClipRect(Box(0, 0, 10, 10), 1));
    GOText text;
    text.SetFontResource(font.Get());
    text.SetFillColorSpace(calGray.Get());
    text.AddClip(ClipRect(Box(0, 0, 10, 10), 1));
    // Four one-byte samples fill the 2 by 2 image: 2 x 2 pixels, one grey component, 8 bits each.
    const GBuffer samples("\x10\x20\x30\x40", 4);
    GMemoryInStream data(samples);
    GTable<GAFilter> filters;
    GOImage image(*mDocument, {2, 2}, 8, data, calGray.Get(), filters, true);
    image.AddClip(ClipRect(Box(0, 0, 10, 10), 1));
    // Without this check, two null resources would compare equal further down and the sharing test
    // would pass for nothing.
    ASSERT_NE(image.GetImageResource(), nullptr);

    // The strategy is given the target's PDF document, while the colour space and image were made
    // with the other one, so sharing is checked across two documents.
    GOCloneStrategyDeepClipping strategy(mTarget->GetPDFDoc());
    const std::unique_ptr<GOPath> pathCopy = CopyOf(path, strategy);
    const std::unique_ptr<GOText> textCopy = CopyOf(text, strategy);
    const std::unique_ptr<GOImage> imageCopy = CopyOf(image, strategy);
    ASSERT_NE(pathCopy, nullptr);
    ASSERT_NE(textCopy, nullptr);
    ASSERT_NE(imageCopy, nullptr);
    // These are pointer comparisons: an equal but duplicated resource would fail them.
    EXPECT_EQ(pathCopy->GetFillColor().GetColorSpace(), calGray.Get());
    EXPECT_EQ(textCopy->GetFontResource(), font.Get());
    EXPECT_EQ(textCopy->GetFillColor().GetColorSpace(), calGray.Get());
    EXPECT_EQ(imageCopy->GetImageResource(), image.GetImageResource());
    EXPECT_EQ(imageCopy->GetColorSpace(), calGray.Get());
    // Each copy has a clip of its own all the same.
    EXPECT_NE(pathCopy->GetClipState(), path.GetClipState());
    EXPECT_NE(textCopy->GetClipState(), text.GetClipState());
    EXPECT_NE(imageCopy->GetClipState(), image.GetClipState());
}

} // namespace goclonestrategydeepclippingtest
