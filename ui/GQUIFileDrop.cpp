#include "ui/GQUIFileDrop.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIStringTable.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>

#include <set>

namespace {

bool ReadFileTable(const QByteArray& bytes, GTable<GPathName>& out) {
    if (bytes.size() > kMaxDropPayloadBytes || bytes.size() % 2 != 0)
        return false;
    const GBuffer payload(bytes.constData(), bytes.size());
    // The memory stream is its own buffer: a long line can always be put back.
    GMemoryInStream memory(payload);
    // UTF-16 whether or not the mark is there; a mark in the other order is still honoured.
    GBin2TextStream reader(memory, GUnicodeEncodingGet());
    GTable<GString> texts;
    ReadStringTable(reader, texts);
    for (int32_t i = 0; i < texts.GetCount(); ++i)
        out.Append(GPathName(texts[i]));
    return true;
}

bool ReadUriList(const QMimeData& data, GTable<GPathName>& out) {
    if (data.data(QLatin1String(kUriListMimeType)).size() > kMaxDropPayloadBytes)
        return false;
    const QList<QUrl> urls = data.urls();
    for (const QUrl& url : urls)
        out.Append(GPathNameFromQString(url.toLocalFile(), true));
    return true;
}

} // namespace

QMimeData* MakeFileTableMimeData(const GTable<GPathName>& paths) {
    GTable<GString> texts;
    std::set<GString> seen;
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const GString text = paths[i].GetString();
        if (seen.insert(text).second)
            texts.Append(text);
    }
    const GBuffer bytes = WriteStringTableBytes(texts);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kFileTableMimeType), QByteArray(bytes.Data(), bytes.Length()));
    return data;
}

bool ReadDroppedFiles(const QMimeData& data, GTable<GPathName>& out) {
    out.RemoveAll();
    bool read = false;
    if (data.hasFormat(QLatin1String(kFileTableMimeType)))
        read = ReadFileTable(data.data(QLatin1String(kFileTableMimeType)), out);
    else if (data.hasFormat(QLatin1String(kUriListMimeType)))
        read = ReadUriList(data, out);
    if (!read)
        out.RemoveAll();
    return read;
}
