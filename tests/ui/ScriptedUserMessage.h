#pragma once

// A user-message handler for tests: it records every request, answers from a queue of expected
// requests, and fails the test on a request it was not told to expect (or of another kind) and
// on answers left unused when it is deleted. ScopedScriptedUserMessage installs one for a scope
// and puts the widget library's handler back afterwards.

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GUserMessage.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIUserMessage.h"

#include <gtest/gtest.h>

#include <QString>

#include <deque>
#include <string>
#include <vector>

namespace uitest {

struct UserMessageRequest {
    std::string operation;
    QString title;
    QString text;
};

// The button the user presses in a question that answers with a number (AskYesNo, AskOkCancel,
// Confirm). The double answers it in the interface's own convention: 0 for Yes and
// OK, 1 for No and Cancel, so a caller that reads the answer the wrong way round fails its test.
enum class Press { Yes, No, Ok, Cancel };

inline const char* PressName(Press press) {
    switch (press) {
    case Press::Yes:
        return "Yes";
    case Press::No:
        return "No";
    case Press::Ok:
        return "OK";
    case Press::Cancel:
        return "Cancel";
    }
    return "?";
}

class ScriptedUserMessage : public GUserMessage {
public:
    ~ScriptedUserMessage() override {
        for (const Answer& answer : mAnswers)
            ADD_FAILURE() << "expected " << answer.operation << " was never asked";
    }

    // The next request must be the question of that operation; the user presses the button
    // (Yes or No for AskYesNo, OK or Cancel for AskOkCancel and Confirm).
    void Expect(const std::string& operation, Press press) {
        const bool yesNo = press == Press::Yes || press == Press::No;
        bool hasButton = false;
        if (operation == "AskYesNo")
            hasButton = yesNo;
        else if (operation == "AskOkCancel" || operation == "Confirm")
            hasButton = !yesNo;
        if (!hasButton)
            ADD_FAILURE() << operation << " has no " << PressName(press) << " button";
        const int32_t result = press == Press::Yes || press == Press::Ok ? 0 : 1;
        mAnswers.push_back({operation, result, QString(), false});
    }

    // The next request must be of that operation (any but the questions above, which take a
    // Press); it answers result (for the boolean operations nonzero is true), with path or
    // password as what the user chose.
    void Expect(const std::string& operation, int32_t result, const QString& chosen = QString(),
                bool suppress = false) {
        if (operation == "AskYesNo" || operation == "AskOkCancel" || operation == "Confirm")
            ADD_FAILURE() << "answer " << operation << " with the button pressed (uitest::Press)";
        mAnswers.push_back({operation, result, chosen, suppress});
    }

    const std::vector<UserMessageRequest>& Requests() const { return mRequests; }

    int32_t Confirm(const GString& title, const GString& text) override {
        return Next("Confirm", title, text, 1).result;
    }
    void ShowInformation(const GString& title, const GString& text) override {
        Next("ShowInformation", title, text, 0);
    }
    void ShowError(const GString& title, const GString& text) override {
        Next("ShowError", title, text, 0);
    }
    int32_t AskOkCancel(const GString& title, const GString& text) override {
        return Next("AskOkCancel", title, text, 1).result;
    }
    int32_t AskYesNo(const GString& title, const GString& text) override {
        return Next("AskYesNo", title, text, 1).result;
    }
    int32_t ChooseFilesToOpen(const GString& title, const GString& text,
                              GTable<GPathName>& files) override {
        files.RemoveAll();
        return Next("ChooseFilesToOpen", title, text, 1).result;
    }
    int32_t ChooseFilesToOpenOfType(const GString& title, const GString& text,
                                    GTable<GPathName>& files) override {
        files.RemoveAll();
        return Next("ChooseFilesToOpenOfType", title, text, 1).result;
    }
    int32_t ChooseFileToOpen(const GString& title, const GTable<const FileTypeEntry*>&,
                             GPathName& path) override {
        return ChosenPath(Next("ChooseFileToOpen", title, GString(), 1), path, 0);
    }
    int32_t ChooseFileToOpenOfType(const GString& title, const FileTypeEntry*,
                                   GPathName& path) override {
        return ChosenPath(Next("ChooseFileToOpenOfType", title, GString(), 1), path, 0);
    }
    bool ChooseFileToSave(const GString& title, const GString& defaultName, const FileTypeEntry*,
                          GPathName& path) override {
        return ChosenPath(Next("ChooseFileToSave", title, defaultName, 0), path, 1) != 0;
    }
    int32_t ShowSuppressibleAlert(const GString& title, const GString& text, bool& suppressed,
                                  int32_t) override {
        const Answer answer = Next("ShowSuppressibleAlert", title, text, 0);
        if (answer.suppress)
            suppressed = true;
        return answer.result;
    }
    bool AskPassword(const GString& title, const GString& prompt, GBuffer& password) override {
        const Answer answer = Next("AskPassword", title, prompt, 0);
        const QByteArray bytes = answer.chosen.toLatin1();
        password.Assign(bytes.constData(), bytes.size());
        return answer.result != 0;
    }
    bool AskNewPassword(const GString& title, const GString& text, GString& password) override {
        const Answer answer = Next("AskNewPassword", title, text, 0);
        password = GStringFromQString(answer.chosen, true);
        return answer.result != 0;
    }

private:
    struct Answer {
        std::string operation;
        int32_t result;
        QString chosen;
        bool suppress;
    };

    Answer Next(const char* operation, const GString& title, const GString& text, int32_t refusal) {
        mRequests.push_back({operation, QStringFromGString(title), QStringFromGString(text)});
        if (mAnswers.empty()) {
            ADD_FAILURE() << "unexpected " << operation << " \""
                          << QStringFromGString(title).toStdString() << "\"";
            return {operation, refusal, QString(), false};
        }
        Answer answer = mAnswers.front();
        mAnswers.pop_front();
        if (answer.operation != operation) {
            ADD_FAILURE() << "expected " << answer.operation << ", asked " << operation;
            return {operation, refusal, QString(), false};
        }
        return answer;
    }

    // affirmative is the answer that says a file was chosen.
    static int32_t ChosenPath(const Answer& answer, GPathName& path, int32_t affirmative) {
        if (answer.result == affirmative)
            path = GPathNameFromQString(answer.chosen, true);
        return answer.result;
    }

    std::deque<Answer> mAnswers;
    std::vector<UserMessageRequest> mRequests;
};

class ScopedScriptedUserMessage {
public:
    ScopedScriptedUserMessage() : mHandler(new ScriptedUserMessage) {
        SetUserMessageHandler(mHandler);
    }
    // The handler is deleted by the core when the library's is installed in its place.
    ~ScopedScriptedUserMessage() { SetUserMessageHandler(new GQUIUserMessage); }
    ScopedScriptedUserMessage(const ScopedScriptedUserMessage&) = delete;
    ScopedScriptedUserMessage& operator=(const ScopedScriptedUserMessage&) = delete;

    ScriptedUserMessage& operator*() const { return *mHandler; }
    ScriptedUserMessage* operator->() const { return mHandler; }

private:
    ScriptedUserMessage* mHandler;
};

} // namespace uitest
