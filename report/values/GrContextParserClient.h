#pragma once

#include <cstdint>
#include <memory>

class GName;
class GString;
class GrVariableInfo;

// Receives what ParseMessagePlaceholders finds in a message text.
class GrContextParserClient {
public:
    enum ErrorCodes : int32_t {
        // A placeholder name is followed by a character that is not "%"; the text goes on.
        kErrorNameNotClosed = 0,
        // The text ends inside a placeholder.
        kErrorTextEnded = 1,
        // A second group in one placeholder; it replaces the first.
        kErrorSecondGroup = 2,
        // A character other than "..." and "]" inside a group.
        kErrorBadGroupCharacter = 3,
    };

    virtual ~GrContextParserClient();
    // The key is interned in the byte encoding of report keys.
    virtual void OnVariable(const GName& key, std::unique_ptr<GrVariableInfo> info) = 0;
    // A run of literal text ("%%" already turned into "%").
    virtual void OnText(const GString& text) = 0;
    virtual void OnError(int32_t code) = 0;
};

// Scans a report message for its placeholders: "%Key%", "%[]Key%" (all values), "%[...]Key%"
// (a range) and "%%" (a literal "%"). Syntax errors go to the client and the scan goes on, so
// the scan itself never fails.
void ParseMessagePlaceholders(const GString& text, GrContextParserClient& client);
