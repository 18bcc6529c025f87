/*
 * Turns one PDF object in text form into GAObject values by recursive descent. Read looks at the
 * first characters to choose a reader, and the container readers call Read again for each value
 * they hold. The helpers share one cursor, mPos, which they move past what they consume, so the
 * order of calls decides what each one sees. The reference count also builds up across nested
 * calls.
 */
#pragma once

// Reads the PDF text of one object as qpdf prints it (dictionaries, arrays, names, numbers,
// strings, booleans, null) into in-memory objects, so that tests can take dictionaries from qpdf
// without our own file parser. A reference reads as null and is counted.

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANull.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace ciphertest {

class PdfTextReader {
public:
    PdfTextReader(const GADoc& doc, const std::string& text) : mDoc(doc), mText(text) {}

    GAObject Read() {
        SkipSpace();
        // Tested before the single '<' below, which would otherwise take a dictionary for a
        // hexadecimal string.
        if (Starts("<<"))
            return ReadDict();
        const char c = Peek();
        if (c == '[')
            return ReadArray();
        if (c == '/')
            return GAName(mDoc, ToBuffer(ReadName()), 0);
        if (c == '<')
            return GAString(mDoc, ToBuffer(ReadHex()), 0);
        if (c == '(')
            return GAString(mDoc, ToBuffer(ReadLiteral()), 0);
        const std::string word = ReadWord();
        if (word == "true" || word == "false")
            return GABool(mDoc, word == "true", 0);
        // The word is empty when a delimiter stands where a value was expected. In "<< /K >>" the
        // value of K reads as null and the cursor stays on ">>", so ReadDict still finds its end.
        if (word.empty() || word == "null")
            return GAObject();
        // "n g R": a reference.
        const size_t mark = mPos;
        const std::string generation = ReadWord();
        const std::string keyword = ReadWord();
        if (!generation.empty() && keyword == "R") {
            ++mReferences;
            return GAObject();
        }
        // Not a reference, so the two words read ahead are given back. In "[1 2 3]" the look-ahead
        // from 1 takes 2 and 3, finds no R, and returns to just after the 1.
        mPos = mark;
        return GANumber(mDoc, std::strtod(word.c_str(), nullptr), 0);
    }

    int References() const { return mReferences; }

private:
    static GBuffer ToBuffer(const std::string& bytes) {
        return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // The '\0' given at the end can also be a real byte of the text, so loops that must stop at
    // the end test mPos as well.
    char Peek() const { return mPos < mText.size() ? mText[mPos] : '\0'; }
    // The length is fixed at 2, so token must have exactly two characters.
    bool Starts(const char* token) const { return mText.compare(mPos, 2, token) == 0; }
    static bool IsSpace(char c) {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
    }
    static bool IsDelimiter(char c) {
        return IsSpace(c) || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' || c == '(' ||
               c == ')';
    }
    void SkipSpace() {
        while (mPos < mText.size() && IsSpace(mText[mPos]))
            ++mPos;
    }
    std::string ReadWord() {
        SkipSpace();
        const size_t start = mPos;
        while (mPos < mText.size() && !IsDelimiter(mText[mPos]))
            ++mPos;
        return mText.substr(start, mPos - start);
    }
    static int HexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    std::string ReadName() {
        ++mPos;
        std::string name;
        while (mPos < mText.size() && !IsDelimiter(mText[mPos])) {
            // "#20" gives 2 * 16 + 0 = 32, a space. A '#' with fewer than two characters after it
            // is kept as it stands.
            if (mText[mPos] == '#' && mPos + 2 < mText.size()) {
                name.push_back(
                    static_cast<char>(HexValue(mText[mPos + 1]) * 16 + HexValue(mText[mPos + 2])));
                mPos += 3;
            } else {
                name.push_back(mText[mPos++]);
            }
        }
        return name;
    }
    std::string ReadHex() {
        ++mPos;
        std::string bytes;
        // Holds the first digit of a pair, or -1 between pairs. "<4A 6>" gives 0x4A, then the lone
        // 6 is padded to 0x60.
        int high = -1;
        while (mPos < mText.size() && mText[mPos] != '>') {
            const int value = HexValue(mText[mPos++]);
            if (value < 0)
                continue;
            if (high < 0) {
                high = value;
            } else {
                bytes.push_back(static_cast<char>(high * 16 + value));
                high = -1;
            }
        }
        if (high >= 0)
            bytes.push_back(static_cast<char>(high * 16));
        ++mPos;
        return bytes;
    }
    std::string ReadLiteral() {
        ++mPos;
        std::string bytes;
        int depth = 1;
        while (mPos < mText.size()) {
            const char c = mText[mPos++];
            if (c == '\\' && mPos < mText.size()) {
                const char e = mText[mPos++];
                const char* from = "nrtbf";
                const char* to = "\n\r\t\b\f";
                const char* hit = std::strchr(from, e);
                // strchr also matches the terminator of the list, so a zero byte must be excluded
                // here.
                if (hit != nullptr && e != '\0') {
                    bytes.push_back(to[hit - from]);
                } else if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    // Takes at most two more octal digits: "\053" goes 0, 5, 43, which is '+'.
                    // Peek returns '\0' at the end, which stops the loop.
                    for (int i = 0; i < 2 && Peek() >= '0' && Peek() <= '7'; ++i)
                        value = value * 8 + (mText[mPos++] - '0');
                    bytes.push_back(static_cast<char>(value));
                } else if (e != '\n' && e != '\r') {
                    // Other escapes, such as an escaped parenthesis, stand for the character
                    // itself and leave depth unchanged.
                    bytes.push_back(e);
                }
                continue;
            }
            if (c == '(')
                ++depth;
            // Only the parenthesis that brings depth to 0 ends the string, so "(a(b)c)" reads as
            // a(b)c.
            if (c == ')' && --depth == 0)
                break;
            bytes.push_back(c);
        }
        return bytes;
    }
    GAObject ReadDict() {
        mPos += 2;
        const GADict dict(mDoc, 0);
        for (;;) {
            SkipSpace();
            if (Starts(">>") || mPos >= mText.size()) {
                mPos += 2;
                return dict;
            }
            // Whatever is not a name where a key is due is skipped one character at a time, until
            // a name or the end turns up.
            if (Peek() != '/') {
                ++mPos;
                continue;
            }
            GName key;
            key.Assign(ToBuffer(ReadName()));
            // The key must be read first, because Read continues from where ReadName left the
            // cursor.
            dict.Put(key, Read());
        }
    }
    GAObject ReadArray() {
        ++mPos;
        const GAArray array(mDoc, 0);
        for (;;) {
            SkipSpace();
            if (Peek() == ']' || mPos >= mText.size()) {
                ++mPos;
                return array;
            }
            // A reference is appended as a null: "[5 0 R 7]" makes two calls, one with null and
            // one with 7.
            array.Append(Read());
        }
    }

    GADoc mDoc;
    std::string mText;
    size_t mPos = 0;
    int mReferences = 0;
};

} // namespace ciphertest
