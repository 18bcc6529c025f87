#pragma once

// An action of the tests' own that declares report messages when its run is prepared, so that
// the customisation dialog has messages to list, and whose validation can be made to fail.

#include "core/localization/GLanguageList.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrValueNumber.h"
#include "tests/visitors/framework/GOTestVisitor.h"
#include "ui/GQUIStringConversion.h"

#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

namespace dialogtest {

constexpr int32_t kSizeMessage = 5299101;
constexpr int32_t kPageMessage = 5299102;

// English and a second language for the two messages; the language list is built again to take
// the second one in.
inline void RegisterMessages() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    static const GStringTableBuiltInEntry kEnglish[] = {
        {kSizeMessage, "Font size %Size% is below %Minimum%"},
        {kPageMessage, "Page %Page% is empty"},
    };
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kEnglish, 2, false);
    static const GStringTableBuiltInEntry kGerman[] = {
        {kSizeMessage, "Schriftgr\xc3\xb6\xc3\x9f"
                       "e %Size% unter %Minimum%"},
        {kPageMessage, "Seite %Page% ist leer"},
    };
    RegisterStringTable("deDE", "UTF8Encoding", kGerman, 2, false);
    ForgetLanguageList();
}

struct Declared {
    int32_t id;
    // The "Minimum" constant, or none when negative.
    double minimum;
};

class CustomisableVisitor : public GOTestVisitor {
public:
    explicit CustomisableVisitor(std::vector<Declared> messages, int32_t kind = kCheck,
                                 int32_t id = 17)
        : GOTestVisitor(id, kind), mMessages(std::move(messages)) {}

    bool Validate(GString& why) const override {
        if (mValid)
            return true;
        why = GString("not configured");
        return false;
    }
    void PrepareRun() override {
        if (mThrowInPrepareRun)
            throw std::runtime_error("preparation failed");
    }
    void ConfigurationCreated() override {
        for (size_t i = 0; i < mMessages.size(); ++i) {
            GrRecordConfiguration* configuration =
                i == 0 ? GetRecordConfiguration() : CreateDefaultRecordConfiguration(kWarning);
            SetRecordMessage(configuration, mMessages[i].id);
            if (mMessages[i].minimum >= 0)
                SetRecordConstant(configuration, GName("Minimum"),
                                  new GrValueNumber(mMessages[i].minimum));
        }
    }

    // The custom text of the id in the language; empty when there is none.
    QString CustomText(int32_t id, const char* language = kDefaultLanguageCode) const {
        const GRDBCustomMessageTable* table = GetCustomMessages();
        const GString* text = table ? table->GetCustomText(id, GString(language)) : nullptr;
        return text ? QStringFromGString(*text) : QString();
    }

    std::vector<Declared> mMessages;
    bool mValid = true;
    bool mThrowInPrepareRun = false;
};

} // namespace dialogtest
