/*
 * Turns lists into table values, one entry per element in the same order, so an empty list gives
 * an empty table.
 */
#include "report/values/GrValueBuilders.h"

#include "core/localization/GLocalizedMessage.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"

GrValueTable* MakeNumberTableValue(const GTable<int32_t>& numbers) {
    auto* table = new GrValueTable;
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
        table->Append(new GrValueNumber(numbers[i]));
    return table;
}

GrValueTable* MakeNumberTablesValue(const GTable<GTable<int32_t>>& tables) {
    auto* table = new GrValueTable;
    // An empty inner table still gets its entry, which keeps the outer positions aligned with the
    // input.
    for (int32_t i = 0; i < tables.GetCount(); ++i)
        table->Append(MakeNumberTableValue(tables[i]));
    return table;
}

GrValueTable* MakeMessageTableValue(const GTable<GLocalizedMessage>& messages) {
    auto* table = new GrValueTable;
    for (int32_t i = 0; i < messages.GetCount(); ++i) {
        const GLocalizedMessage& message = messages[i];
        const GString text = message.GetText();
        GString plain;
        // If the text of id 7 is "Font missing", a message with id 7 reading the same is kept as
        // the id, while one reading "Font 3 missing" is kept as text, since the id alone would
        // lose the 3. A negative id is never looked up.
        if (message.GetID() >= 0 && LookupLocalizedString(message.GetID(), plain) &&
            plain == text)
            table->Append(new GrValueStringID(message.GetID()));
        else
            table->Append(new GrValueString(text));
    }
    return table;
}
