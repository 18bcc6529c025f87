// File-backed strings: their text in the file, and which of them are enciphered.
#include "pdf/native/GAStringNativeImp.h"

#include "core/containers/GTable.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAObject.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

TEST(GAStringNativeImpTest, WritesLiteralAndHexadecimalForms) {
    const struct {
        std::string bytes;
        bool hex;
        std::string written;
    } cases[] = {
        {"plain", false, " (plain)"},
        {"a\rb\nc", false, " (a\\rb\nc)"},
        {"(x)\\", false, " (\\(x\\)\\\\)"},
        {std::string("\0\xff", 2), false, std::string(" (\0\xff)", 5)},
        {"", false, " ()"},
        {"\x01\xAB\xff", true, " <01abff>"},
        {"", true, " <>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        GAStringNativeImp* string =
            new GAStringNativeImp(GBuffer(c.bytes.data(), int32_t(c.bytes.size())), c.hex);
        const GAObject holder = GAObject::Attach(string);
        GBuffer text;
        GMemoryOutStream out(&text);
        EXPECT_EQ(string->WriteBody(out, nullptr), int64_t(c.written.size()));
        EXPECT_EQ(GBuffer::ToStdString(text), c.written);
    }
}

TEST(GAStringNativeImpTest, LeavesSignatureValuesUnenciphered) {
    const struct {
        std::initializer_list<const char*> path;
        bool hex;
        bool qualifies;
    } cases[] = {
        {{}, false, true},
        {{}, true, true},
        {{"Contents"}, true, false},
        {{"Contents"}, false, true},
        {{"V", "Contents"}, true, false},
        {{"V", "Contents"}, false, true},
        {{"UR3", "Contents"}, false, false},
        {{"Perms", "UR3", "Contents"}, false, false},
        {{"Root", "Perms", "UR3", "Contents"}, false, false},
        {{"X", "UR3", "Contents"}, false, true},
        {{"Contents", "Title"}, true, true},
    };
    for (const auto& c : cases) {
        GTable<GName> path;
        std::string trace;
        for (const char* key : c.path) {
            path.Append(GName(key));
            trace += std::string("/") + key;
        }
        SCOPED_TRACE(trace + (c.hex ? " hex" : " literal"));
        EXPECT_EQ(GAStringNativeImp::QualifiesForEncryption(path, c.hex), c.qualifies);
        // Outside a signature dictionary (an annotation's Contents) every string is enciphered.
        EXPECT_TRUE(GAStringNativeImp::QualifiesForEncryption(path, c.hex, false));
    }
}
