#include "ProfileReader.h"

#include "Windows1252Text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace RegisterKelo {

namespace {

// Far more than any product's INI file; it keeps a path that names a huge
// or endless file from stalling the start.
constexpr qint64 MaxProfileBytes = 1 << 20;

QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView Unquote(QStringView value) {
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.sliced(1, value.size() - 2);
    return value;
}

QString FindValue(QStringView text, QStringView section, QStringView key) {
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = TrimBlanks(text.sliced(pos, end - pos));
        // A line ends in CR LF, LF or CR.
        const bool crLf = end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n';
        pos = end + (crLf ? 2 : 1);

        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            const QStringView name =
                TrimBlanks(close < 0 ? line.sliced(1) : line.sliced(1, close - 1));
            if (inSection)
                return {}; // only the first section of that name counts
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (TrimBlanks(line.first(equals)).compare(key, Qt::CaseInsensitive) == 0)
            return Unquote(TrimBlanks(line.sliced(equals + 1))).toString();
    }
    return {};
}

} // namespace

QString DecodeProfileText(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return FromWindows1252(bytes);
}

QString GetProfileString(const QString &path, QStringView section, QStringView key) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(MaxProfileBytes);
    return FindValue(DecodeProfileText(bytes), section, key);
}

} // namespace RegisterKelo
