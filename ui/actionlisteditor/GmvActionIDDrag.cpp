/*
 * Packs action ids into drag data and reads them back. Writing turns each distinct id into decimal
 * text and stores the texts as a string table; reading checks the payload, decodes the table and
 * parses each text with ActionIDFromText. Both directions must use the same MIME type and table
 * format.
 */
#include "ui/actionlisteditor/GmvActionIDDrag.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIFileDrop.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIStringTable.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <limits>

QMimeData* MakeActionIDMimeData(const GTable<int32_t>& ids) {
    GTable<GString> texts;
    GTable<int32_t> seen;
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        // A repeated id is dropped at its later places: 5, 7, 5 is written as "5", "7".
        if (seen.IndexOf(ids[i]) >= 0)
            continue;
        seen.Append(ids[i]);
        texts.Append(GStringFromQString(QString::number(ids[i]), false));
    }
    const GBuffer bytes = WriteStringTableBytes(texts);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kActionIDTableMimeType), QByteArray(bytes.Data(), bytes.Length()));
    return data;
}

int32_t ActionIDFromText(const char16_t* text, int32_t length) {
    int32_t i = 0;
    while (i < length && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' ||
                          text[i] == u'\r' || text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t value = 0;
    // The magnitude of the smallest 32-bit value, 2147483648. Clamping to it after each digit
    // keeps the 64-bit value from overflowing on long digit runs. "3000000000" ends at the limit
    // and gives 2147483647, with a minus sign -2147483648.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > kLimit)
            value = kLimit;
    }
    if (negative)
        return int32_t(-value);
    return value >= kLimit ? std::numeric_limits<int32_t>::max() : int32_t(value);
}

bool ReadActionIDs(const QMimeData& data, GTable<int32_t>& out) {
    out.RemoveAll();
    const QString type = QLatin1String(kActionIDTableMimeType);
    if (!data.hasFormat(type))
        return false;
    const QByteArray bytes = data.data(type);
    // UTF-16 text takes two bytes per unit, so an odd size cannot be such a table.
    if (bytes.size() > kMaxDropPayloadBytes || bytes.size() % 2 != 0)
        return false;
    const GBuffer payload(bytes.constData(), bytes.size());
    GMemoryInStream memory(payload);
    GBin2TextStream reader(memory, GUnicodeEncodingGet());
    // Filled separately from out, which therefore stays empty when the reader throws halfway.
    GTable<GString> texts;
    try {
        ReadStringTable(reader, texts);
    } catch (const GException&) {
        // A line beyond the reader's limit: no table a library drag writes.
        return false;
    }
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        const QString text = QStringFromGString(texts[i]);
        out.Append(ActionIDFromText(reinterpret_cast<const char16_t*>(text.utf16()),
                                    int32_t(text.size())));
    }
    return true;
}
