#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>

class GPathName;

// A user-visible text: a string-table id or an explicit text, plus arguments for its %1..%9
// placeholders. Nothing is looked up until the text is built, so a message made now is shown
// in the language that is current when it is shown.
class GLocalizedMessage {
public:
    GLocalizedMessage() : mId(0) {}
    explicit GLocalizedMessage(int32_t id) : mId(id) {}
    explicit GLocalizedMessage(const GString& text) : mId(0), mText(text) {}
    GLocalizedMessage(const GLocalizedMessage& other);
    GLocalizedMessage& operator=(const GLocalizedMessage& other);
    ~GLocalizedMessage();

    // Arguments fill the placeholders in the order they were added.
    void AddMessageIdArgument(int32_t id);
    void AddIntegerArgument(int32_t value);
    void AddArgument(const GString& text);
    // A copy of the path is kept; its native text fills the placeholder.
    void AddPathArgument(const GPathName& path);
    void AddMessageArgument(const GLocalizedMessage& message);
    // A length in points, shown in the unit current when the text is built, with 4 decimals.
    void AddNumberArgument(double points);

    // This message followed by the other one; either part is still built in the language asked
    // for later.
    void Append(const GLocalizedMessage& other);

    // 0 for a message made from an explicit text.
    int32_t GetID() const { return mId; }
    bool IsEmpty() const { return mId == 0 && mText.IsEmpty(); }
    void ClearArguments();

    // False (and an empty out) when the text, or that of a nested message, is missing in the
    // language.
    bool BuildText(const GString& language, GString& out) const;
    // In the current language, else in English; empty when neither has the text.
    GString GetText() const;

private:
    enum ArgumentKind : int32_t {
        kMessageIdArgument = 1,
        kIntegerArgument = 2,
        kTextArgument = 3,
        kPathArgument = 4,
        kMessageArgument = 5,
        kLengthArgument = 6,
    };

    // The value is owned by the message and allocated by kind.
    struct Argument {
        int32_t mKind;
        void* mValue;
    };

    void AddOwnedArgument(int32_t kind, void* value);
    void CopyArgumentsFrom(const GLocalizedMessage& other);
    static void* CopyValue(const Argument& argument);
    static void DeleteValue(const Argument& argument);
    static bool BuildArgumentText(const Argument& argument, const GString& language, GString& out);

    int32_t mId;
    GString mText;
    GTable<Argument> mArguments;
};
