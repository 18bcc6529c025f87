/*
 * Drives GANativeXRefUpdate directly, over a small file in memory, without a document or an object
 * cache. The update lies on top of the file's own table: it hands out and frees numbers, and keeps
 * new texts in a temporary file while the old entries stay readable. Numbers come from the free
 * list first and then from above the highest one. A text is written through CreateObjectData, read
 * through OpenObjectData and patched in place through ReplaceObjectData; each stream has to be
 * closed before the text is opened again.
 */
#include "pdf/native/GANativeXRefUpdate.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// The flag bits stay clear, whereas ids from NewReference carry bits 29 and 30. The tests compare
// the two kinds directly, so equality of ids has to disregard these flags.
GAObjectId ANativeXRefUpdateRef(uint32_t number, uint16_t generation = 0) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// The number is repeated inside the string, so a read at a wrong offset shows up as a different
// text. Object 1 takes 24 bytes and object 10 takes 26.
std::string ObjectText(uint32_t number) {
    return std::to_string(number) + " 0 obj\n(text " + std::to_string(number) + ")\nendobj\n";
}

// A file with objects 1 to 10; object 8 lives in object stream 10 and, when asked, number 3 is
// free for reuse with generation 1.
struct UpdateFixture {
    // mFile is set up first because the table keeps a pointer to it.
    explicit UpdateFixture(bool freeThree = false) : mFile(FileBytes()) {
        auto original = std::make_unique<GAXRefOriginal>(&mFile, -1);
        // The header "%PDF-1.7\n" is 9 bytes long, so object 1 starts at 9 and object 2 at 9 + 24
        // = 33.
        int64_t offset = 9;
        for (uint32_t n = 1; n <= 10; ++n) {
            if (n == 8)
                original->AddEntry(8, 0, 10, true, true, true);
            else if (n == 3 && freeThree)
                original->AddEntry(3, 1, 0, false, false, false);
            else
                original->AddEntry(n, 0, offset, true, false, false);
            // Advances for objects 3 and 8 too. FileBytes writes a plain text for all ten numbers,
            // whatever the table says about them, and the later offsets would be wrong otherwise.
            offset += int64_t(ObjectText(n).size());
        }
        // Needs the complete table, so it follows the loop. With freeThree set, this puts number 3
        // on the list.
        original->RebuildFreeList();
        // The update takes over the table. Ownership is let go of just after the constructor has
        // succeeded, so a throw in between can't leak the table.
        mUpdate = std::make_unique<GANativeXRefUpdate>(original.get());
        original.release();
    }

    static std::string FileBytes() {
        std::string bytes = "%PDF-1.7\n";
        for (uint32_t n = 1; n <= 10; ++n)
            bytes += ObjectText(n);
        return bytes;
    }

    // The stream is destroyed on return, which completes the text before a test reads it.
    // ASSERT_TRUE needs a function returning void, so a failure here doesn't stop the calling
    // test.
    void Write(const GAObjectId& id, const std::string& text) {
        std::unique_ptr<GOutStream> out(mUpdate->CreateObjectData(id));
        ASSERT_TRUE(out);
        out->Write(GBuffer(text.data(), int32_t(text.size())));
    }

    // The whole text, or "<none>" when the update gives no stream.
    std::string Read(const GAObjectId& id, bool* encrypted = nullptr, int32_t limit = 1 << 20) {
        // Handed back through encrypted: true for bytes taken from the PDF file as they are, false
        // for a text from the temporary file.
        bool flag = true;
        std::unique_ptr<GInStream> in(mUpdate->OpenObjectData(id, flag));
        if (encrypted)
            *encrypted = flag;
        if (!in)
            return "<none>";
        std::string text;
        GBuffer chunk;
        // Reads up to 1000 bytes at a time and may overshoot the limit, so the result is cut
        // afterwards. Tests that read from the PDF file pass the object's length as the limit: for
        // object 2 the first chunk may run into its neighbours, and 24 bytes are kept.
        while (int32_t(text.size()) < limit && in->Read(chunk, 1000) > 0)
            text.append(chunk.Data(), size_t(chunk.Length()));
        return text.substr(0, size_t(limit));
    }

    // Declared before mUpdate and so destroyed after it, as the table inside the update points to
    // this file.
    GAMemoryPDFFile mFile;
    std::unique_ptr<GANativeXRefUpdate> mUpdate;
};

} // namespace

TEST(GANativeXRefUpdateTest, NewNumbersAndDeletionsAtTheTop) {
    UpdateFixture f;
    GAXRef& x = *f.mUpdate;
    const GAObjectId a = x.NewReference();
    EXPECT_EQ(11u, a.GetNumber());
    EXPECT_EQ(0, a.mGeneration);
    EXPECT_EQ(0x60000000u, a.mRefWord & 0xE0000000u) << "flag bits 29 and 30, bit 31 clear";
    const GAObjectId b = x.NewReference();
    EXPECT_EQ(12u, b.GetNumber());
    EXPECT_EQ(12, x.GetMaxObjectNumber());
    // The file's highest number stays apart from the current one, which has grown to 12.
    EXPECT_EQ(10, x.GetReadMaxObjectNumber());
    EXPECT_TRUE(x.IsInUse(a));
    // A new object has no place in the PDF file, hence offset 0.
    EXPECT_EQ(0, x.GetObjectOffset(a));
    EXPECT_EQ(0, x.GetMaxGeneration(11));

    // The numbers are freed from the top down, so the highest number falls with each step: 12, 11,
    // 10.
    EXPECT_TRUE(x.FreeReference(b));
    EXPECT_EQ(11, x.GetMaxObjectNumber());
    EXPECT_TRUE(x.FreeReference(a));
    EXPECT_EQ(10, x.GetMaxObjectNumber());
    EXPECT_FALSE(x.IsInUse(a));

    // The file's own highest object stays deleted: giving its number back would bring it to life.
    EXPECT_TRUE(x.FreeReference(ANativeXRefUpdateRef(10)));
    EXPECT_FALSE(x.IsInUse(ANativeXRefUpdateRef(10)));
    EXPECT_EQ(10, x.GetMaxObjectNumber());
    // Number 10 is reused with generation 1, so that an old reference "10 0 R" doesn't lead to the
    // new object.
    const GAObjectId c = x.NewReference();
    EXPECT_EQ(10u, c.GetNumber());
    EXPECT_EQ(1, c.mGeneration);
}

// Entries a repair adds to the file's table later (the objects of encrypted object streams,
// found once they can be decrypted): a plain entry gives way to the compressed one, a free number
// taken stops being free, and numbers above the file's highest become the file's. Once a number
// was handed out (here the free 3), the update takes no more numbers from the file.
TEST(GANativeXRefUpdateTest, LateCompressedEntriesOfTheFile) {
    {
        UpdateFixture f(true);
        GAXRef& x = *f.mUpdate;
        GAXRefOriginal& original = *x.GetOriginal();
        EXPECT_FALSE(f.mUpdate->HasHandedOutNumbers());
        // The three numbers stand for the three cases: 3 is free, 5 has a plain entry and 14 lies
        // above the file's highest, 10.
        for (const uint32_t n : {3u, 5u, 14u})
            original.SetCompressedEntry(n, 10);
        // The update keeps its own highest number, so it has to be told after the table has grown.
        // The second block shows the same call without effect.
        f.mUpdate->TakeOriginalNumbers();
        for (const uint32_t n : {3u, 5u, 14u}) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(original.IsCompressed(ANativeXRefUpdateRef(n)));
            EXPECT_EQ(10u, original.GetObjectStreamReference(ANativeXRefUpdateRef(n)).GetNumber());
            EXPECT_TRUE(x.IsInUse(ANativeXRefUpdateRef(n)));
        }
        GTable<GAObjectId> free;
        original.GetFreeList(free);
        EXPECT_EQ(0, free.GetCount());
        EXPECT_EQ(14, x.GetReadMaxObjectNumber());
        // Numbering goes on above 14. The unused 11 to 13 are passed over.
        EXPECT_EQ(15u, x.NewReference().GetNumber());
    }
    {
        UpdateFixture f(true);
        GAXRef& x = *f.mUpdate;
        // Taking the free 3 is enough to fix the numbering. Number 14 then enters the file's
        // table, yet the highest number read stays 10 and the next new one is 11, not 15.
        EXPECT_EQ(3u, x.NewReference().GetNumber());
        EXPECT_TRUE(f.mUpdate->HasHandedOutNumbers());
        x.GetOriginal()->SetCompressedEntry(14, 10);
        f.mUpdate->TakeOriginalNumbers();
        EXPECT_EQ(10, x.GetReadMaxObjectNumber());
        EXPECT_EQ(11u, x.NewReference().GetNumber());
    }
}

TEST(GANativeXRefUpdateTest, DeletedNumbersAreReused) {
    struct Case {
        const char* name;
        bool freeThree;
        uint32_t firstNumber;
        uint16_t firstGeneration;
    };
    // In the first case the sequence is 5, then 11; in the second it is 3, 5, 11. Number 3 already
    // has generation 1 in the table and keeps it, while 5 goes from 0 to 1.
    const Case cases[] = {
        {"deleted object of the file, generation raised", false, 5, 1},
        {"the file's own free number first", true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFixture f(c.freeThree);
        GAXRef& x = *f.mUpdate;
        EXPECT_TRUE(x.FreeReference(ANativeXRefUpdateRef(5)));
        EXPECT_FALSE(x.IsInUse(ANativeXRefUpdateRef(5))) << "although the file lists it";
        // IsEntryInUse still goes by the file's entry, so the two calls differ for a number
        // deleted since the file was read.
        EXPECT_TRUE(x.IsEntryInUse(ANativeXRefUpdateRef(5)));
        EXPECT_EQ("<none>", f.Read(ANativeXRefUpdateRef(5)));
        GTable<GAObjectId> freeList;
        x.GetFreeList(freeList);
        ASSERT_EQ(c.freeThree ? 2 : 1, freeList.GetCount());
        // The deleted number is last, after the file's own free one. It is listed as it was
        // deleted; the raised generation shows when NewReference hands it out.
        EXPECT_EQ(ANativeXRefUpdateRef(5), freeList[freeList.GetCount() - 1]);

        const GAObjectId first = x.NewReference();
        EXPECT_EQ(c.firstNumber, first.GetNumber());
        EXPECT_EQ(c.firstGeneration, first.mGeneration);
        if (c.freeThree) {
            const GAObjectId second = x.NewReference();
            EXPECT_EQ(ANativeXRefUpdateRef(5, 1), second);
        }
        // The free list is used up now, so numbering continues above the file's highest.
        EXPECT_EQ(ANativeXRefUpdateRef(11), x.NewReference());
        EXPECT_EQ(11, x.GetMaxObjectNumber());
    }
}

TEST(GANativeXRefUpdateTest, ChangedTextsLiveInTheTemporaryFile) {
    UpdateFixture f;
    GAXRef& x = *f.mUpdate;
    bool encrypted = false;
    EXPECT_EQ(ObjectText(2),
              f.Read(ANativeXRefUpdateRef(2), &encrypted, int32_t(ObjectText(2).size())));
    EXPECT_TRUE(encrypted) << "bytes of the file as read";

    const int64_t oldOffset = x.GetObjectOffset(ANativeXRefUpdateRef(2));
    EXPECT_FALSE(x.IsChanged(ANativeXRefUpdateRef(2)));
    // Longer than the 1000 bytes Read asks for at once, so the text has to come back whole over
    // several reads.
    const std::string changed(3000, 'c');
    f.Write(ANativeXRefUpdateRef(2), changed);
    EXPECT_TRUE(x.IsChanged(ANativeXRefUpdateRef(2)));
    EXPECT_EQ(changed, f.Read(ANativeXRefUpdateRef(2), &encrypted));
    EXPECT_FALSE(encrypted);
    EXPECT_EQ(oldOffset, x.GetObjectOffset(ANativeXRefUpdateRef(2)))
        << "still where the old text lies";

    // A compressed object of the file is written plain from now on.
    EXPECT_TRUE(x.IsCompressed(ANativeXRefUpdateRef(8)));
    EXPECT_TRUE(x.IsFromXRefStream(ANativeXRefUpdateRef(8)));
    // Writing object 8 changes how it will be listed, but the table still knows that its old text
    // lay in object stream 10.
    f.Write(ANativeXRefUpdateRef(8), "<< /Was /Compressed >>");
    EXPECT_FALSE(x.IsCompressed(ANativeXRefUpdateRef(8)));
    EXPECT_FALSE(x.IsFromXRefStream(ANativeXRefUpdateRef(8)));
    EXPECT_EQ(ANativeXRefUpdateRef(10), x.GetObjectStreamReference(ANativeXRefUpdateRef(8)));

    // A new object's text; its number is above the file's, so it is new, not changed.
    const GAObjectId added = x.NewReference();
    f.Write(added, "(new)");
    EXPECT_FALSE(x.IsChanged(added));
    EXPECT_EQ("(new)", f.Read(added));
    // The second write replaces the first text completely, although it is longer.
    f.Write(added, "(newer)");
    EXPECT_EQ("(newer)", f.Read(added));

    // Deleting frees the text; the file is untouched.
    EXPECT_TRUE(x.FreeReference(ANativeXRefUpdateRef(2)));
    EXPECT_EQ("<none>", f.Read(ANativeXRefUpdateRef(2)));
    EXPECT_FALSE(x.IsChanged(ANativeXRefUpdateRef(2)));
    EXPECT_EQ(ObjectText(3),
              f.Read(ANativeXRefUpdateRef(3), nullptr, int32_t(ObjectText(3).size())));
}

// A patch lands exactly at the offset it is given, whatever the text holds elsewhere: a string
// that contains the placeholder text must stay as it is.
TEST(GANativeXRefUpdateTest, PatchWritesAtTheGivenOffset) {
    // Patches start behind the slash, so an offset is the position of the slash plus 1. What
    // follows the slash is 28 characters long.
    const std::string placeholder = "/TOLK:OstrivoLength 999999999";
    const std::string decoy = "<< /T (" + placeholder + ") ";
    struct Case {
        const char* name;
        std::string text;
        int64_t offset;
        bool opens;
    };
    // The second case patches bytes 1020 to 1047, which straddle 1024. The placeholder alone has
    // 29 bytes: offset 28 is its last byte and still opens, offset 29 is refused.
    const Case cases[] = {
        {"at the start", placeholder + " >>", 1, true},
        {"across a block border", std::string(1019, 'a') + placeholder + " >>", 1020, true},
        {"after a string holding the same text", decoy + placeholder + " >>",
         int64_t(decoy.size()) + 1, true},
        {"far into the text", std::string(5000, ' ') + placeholder, 5001, true},
        {"at the last byte", placeholder, int64_t(placeholder.size()) - 1, true},
        {"past the text", placeholder, int64_t(placeholder.size()), false},
        {"negative", placeholder, -1, false},
    };
    // Padded with 15 spaces to the 28 characters it covers. A patch overwrites and can't shorten
    // the text, so "/Length 12 0 R" is followed by blanks.
    const std::string length = "Length 12 0 R               ";
    ASSERT_EQ(28u, length.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFixture f;
        const GAObjectId id = f.mUpdate->NewReference();
        f.Write(id, c.text);
        std::unique_ptr<GOutStream> patch(f.mUpdate->ReplaceObjectData(id, c.offset));
        ASSERT_EQ(c.opens, bool(patch));
        // At the last byte a stream opens, but 28 bytes don't fit behind that offset, so the case
        // ends with the check that it opened.
        if (!patch || c.offset + 28 > int64_t(c.text.size()))
            continue;
        EXPECT_EQ(28, patch->Write(GBuffer(length.data(), 28)));
        // Closes the patch before the text is opened for reading.
        patch.reset();
        std::string expected = c.text;
        expected.replace(size_t(c.offset), 28, length);
        EXPECT_EQ(expected, f.Read(id));
    }
}

TEST(GANativeXRefUpdateTest, NoPatchForTextsOutsideTheTemporaryFile) {
    UpdateFixture f;
    EXPECT_FALSE(f.mUpdate->ReplaceObjectData(ANativeXRefUpdateRef(4), 1))
        << "text only in the PDF file";
    f.Write(ANativeXRefUpdateRef(4), "<< /TOLK:OstrivoLength 999999999 >>");
    // Offset 4 lies just behind "<< /". Now that the object has been written out, the request
    // refused above is granted.
    std::unique_ptr<GOutStream> patch(f.mUpdate->ReplaceObjectData(ANativeXRefUpdateRef(4), 4));
    EXPECT_TRUE(patch);
    patch.reset();
    // Deleting the object gives up its text, so the same offset is refused again.
    f.mUpdate->FreeReference(ANativeXRefUpdateRef(4));
    EXPECT_FALSE(f.mUpdate->ReplaceObjectData(ANativeXRefUpdateRef(4), 4)) << "deleted";
}

TEST(GANativeXRefUpdateTest, TemporaryFileIsPrivateAndGoesWithTheUpdate) {
    // Held by pointer so that the test can destroy the update halfway and look at the disk
    // afterwards.
    auto f = std::make_unique<UpdateFixture>();
    const GPathName path = f->mUpdate->GetTempFile().GetPathName();
    const std::string native = GString::ToStdString(path.GetPathString(), GUtf8EncodingGet());
    const std::string name = native.substr(native.rfind('/') + 1);
    EXPECT_EQ(0u, name.find("Osv_xRefUpdate_"));
    // The prefix takes 15 characters, which leaves 5 to tell one file from another.
    EXPECT_EQ(20u, name.size());
    struct stat info {};
    ASSERT_EQ(0, stat(native.c_str(), &info));
    // The mask removes the file type bits. What remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(0600u, info.st_mode & 0777);
    // Texts reach the disk once the caches are written back.
    f->Write(ANativeXRefUpdateRef(1), std::string(5000, 'x'));
    f->mUpdate->GetTempFile().Flush();
    ASSERT_EQ(0, stat(native.c_str(), &info));
    // At least the text's size; the file may hold more than the bare text.
    EXPECT_GE(info.st_size, 5000);
    f.reset();
    EXPECT_NE(0, stat(native.c_str(), &info)) << "deleted with the update";
}
