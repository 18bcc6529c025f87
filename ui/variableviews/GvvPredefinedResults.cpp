/*
 * Converts, compares and transports lists of predefined values with their labels.
 * ConvertPredefinedResults adapts a list in place to a result type. WritePredefinedPayload goes
 * through QVariant and QDataStream, while ReadPredefinedPayload parses the same bytes by hand and
 * accepts only the value types that the writer produces. The two must therefore change together,
 * along with the pair of value conversions.
 */
#include "ui/variableviews/GvvPredefinedResults.h"

#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <cstring>

const char* const kGvvPredefinedMimeType = "application/com.ostrivo.predefined-result.list";

// A type not listed becomes an empty value, the same as an invalid QVariant.
GvValue GvVariantFromQVariant(const QVariant& value) {
    switch (int(value.type())) {
    case QVariant::Bool:
        return GvValue(value.toBool());
    case QVariant::Int:
        return GvValue(int32_t(value.toInt()));
    case QVariant::LongLong:
        return GvValue(int64_t(value.toLongLong()));
    case QVariant::Double:
        return GvValue(value.toDouble());
    case QVariant::String:
        return GvValue(GStringFromQString(value.toString(), false));
    default:
        return GvValue();
    }
}

// The integer kinds stay apart, 32 bits as int and 64 bits as qlonglong, so that
// GvVariantFromQVariant can tell them apart again.
QVariant QVariantFromGvVariant(const GvValue& value) {
    switch (value.GetKind()) {
    case kGvReal:
        return QVariant(value.GetReal());
    case kGvInteger:
        return QVariant(int(value.GetInteger()));
    case kGvText:
        return QVariant(QStringFromGString(value.GetText()));
    case kGvBoolean:
        return QVariant(value.GetInteger() != 0);
    case kGvInteger64:
        return QVariant(qlonglong(value.GetInteger()));
    case kGvEmpty:
    default:
        return QVariant();
    }
}

// The kind counts too: the number 1 and the text "1" differ, whatever the comparison operator
// makes of them.
bool IsSameValue(const GvValue& a, const GvValue& b) {
    return a.GetKind() == b.GetKind() && a == b;
}

bool IsSamePredefinedList(const GvvPredefinedList& a, const GvvPredefinedList& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (!IsSameValue(a[i].GetValue(), b[i].GetValue()) || a[i].GetLabel() != b[i].GetLabel())
            return false;
    }
    return true;
}

// Only the end is trimmed, so leading spaces stay; a value that is not text comes back unchanged.
GvValue TrimTextValue(const GvValue& value) {
    if (value.GetKind() != kGvText || value.GetText().IsEmpty())
        return value;
    GString text = value.GetText();
    text.TrimRight();
    return GvValue(text);
}

void ConvertPredefinedResults(GvvPredefinedList& list, int32_t resultType) {
    switch (resultType) {
    case 0: // Number
    case 1: // Length
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            GvvPredefinedResult& item = list[i];
            const GString text = item.GetValue().ToString();
            bool ok = false;
            item.GetValue().ToNumberOrDefault(&ok);
            // A text that is no number moves to the label and the value becomes 0: "Red" turns
            // into value 0 with label "Red". An existing label wins over the text. An empty value
            // is left alone, as it marks a separator.
            if (!text.IsEmpty() && !ok) {
                if (item.GetLabel().IsEmpty())
                    item.SetLabel(text);
                item.SetValue(GvValue(0.0));
            }
            GString label = item.GetLabel();
            label.TrimRight();
            item.SetLabel(label);
        }
        break;
    case 2: // String
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            GvvPredefinedResult& item = list[i];
            // The label takes the value's place, which brings "Red" back after a change to
            // numbers; a value 5 labelled "Five" becomes the text "Five".
            if (!item.GetLabel().IsEmpty()) {
                item.SetValue(GvValue(item.GetLabel()));
                item.SetLabel(GString());
            }
            item.SetValue(TrimTextValue(item.GetValue()));
        }
        break;
    case 3: // Boolean
        list.RemoveAll();
        break;
    default:
        break;
    }
}

// The layout is a 4-byte count, then per item a variant (4-byte type, 1-byte null flag, data) and
// a string (4-byte length in bytes, UTF-16 units). One item, true labelled "A", takes 4 + 6 + 6 =
// 16 bytes.
QByteArray WritePredefinedPayload(const GvvPredefinedList& list) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(list.GetCount());
    for (int32_t i = 0; i < list.GetCount(); ++i)
        stream << QVariantFromGvVariant(list[i].GetValue())
               << QStringFromGString(list[i].GetLabel());
    return bytes;
}

namespace {

// A bounded big-endian reader over the payload: every read checks the bytes left first.
class PayloadReader {
public:
    // Keeps a pointer into the bytes, so the array must outlive the reader.
    explicit PayloadReader(const QByteArray& bytes)
        : mData(reinterpret_cast<const unsigned char*>(bytes.constData())),
          mSize(size_t(bytes.size())) {}

    bool ReadUInt(int bytes, uint64_t& out) {
        // mPos never passes mSize, so the unsigned subtraction cannot wrap.
        if (mSize - mPos < size_t(bytes))
            return false;
        out = 0;
        for (int i = 0; i < bytes; ++i)
            out = (out << 8) | mData[mPos++];
        return true;
    }

    bool ReadString(QString& out) {
        uint64_t length = 0;
        if (!ReadUInt(4, length))
            return false;
        // QDataStream writes this length for a null string, with no characters after it.
        if (length == 0xFFFFFFFFu) {
            out = QString();
            return true;
        }
        // UTF-16 units only; the length must fit in what is left.
        if ((length & 1) != 0 || length > mSize - mPos)
            return false;
        QString text;
        text.resize(int(length / 2));
        for (int i = 0; i < text.size(); ++i) {
            const unsigned unit = (unsigned(mData[mPos]) << 8) | mData[mPos + 1];
            mPos += 2;
            text[i] = QChar(ushort(unit));
        }
        out = text;
        return true;
    }

    bool ReadVariant(QVariant& out) {
        uint64_t type = 0;
        uint64_t nullFlag = 0;
        if (!ReadUInt(4, type) || !ReadUInt(1, nullFlag))
            return false;
        uint64_t bits = 0;
        switch (type) {
        case QVariant::Invalid:
            out = QVariant();
            return true;
        case QVariant::Bool:
            if (!ReadUInt(1, bits))
                return false;
            out = QVariant(bits != 0);
            return true;
        case QVariant::Int:
            if (!ReadUInt(4, bits))
                return false;
            // Narrowing first restores the sign: 0xFFFFFFFF becomes -1.
            out = QVariant(int(int32_t(uint32_t(bits))));
            return true;
        case QVariant::LongLong:
            if (!ReadUInt(8, bits))
                return false;
            out = QVariant(qlonglong(int64_t(bits)));
            return true;
        case QVariant::Double: {
            if (!ReadUInt(8, bits))
                return false;
            double number = 0;
            // ReadUInt has already put the bits in host order, so copying them gives the double
            // without a swap.
            std::memcpy(&number, &bits, sizeof number);
            out = QVariant(number);
            return true;
        }
        case QVariant::String: {
            QString text;
            if (!ReadString(text))
                return false;
            out = QVariant(text);
            return true;
        }
        default:
            // Another type would make the toolkit build arbitrary objects from foreign bytes.
            return false;
        }
    }

private:
    const unsigned char* mData;
    size_t mSize;
    size_t mPos = 0;
};

} // namespace

// On a false return out keeps its former content, since the items are gathered in a list of their
// own.
bool ReadPredefinedPayload(const QByteArray& payload, GvvPredefinedList& out) {
    PayloadReader reader(payload);
    uint64_t count = 0;
    if (!reader.ReadUInt(4, count))
        return false;
    // The count is compared as unsigned and never used to reserve: a lying count ends at the
    // end of the bytes.
    GvvPredefinedList items;
    for (uint64_t read = 0; read < count; ++read) {
        QVariant value;
        QString label;
        if (!reader.ReadVariant(value) || !reader.ReadString(label))
            return false;
        items.Append(
            GvvPredefinedResult(GvVariantFromQVariant(value), GStringFromQString(label, false)));
    }
    out = items;
    return true;
}
