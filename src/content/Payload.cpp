// The payload appended to a packed program.
#include "content/Payload.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

namespace izpit {
namespace {

constexpr quint32 kVersion = 1;
constexpr qsizetype kHeaderSize = 16;
constexpr qsizetype kTrailerSize = 56;
constexpr qsizetype kMagicSize = 8;
constexpr quint32 kMaxEntries = 1000;

// The header's magic is kept in the program only in an inverted form, so that a plain program's own
// bytes never hold it: finding it means a payload whose trailer was cut off.
QByteArray HeaderMagic() {
    static const unsigned char inverted[kMagicSize] = {0xB6, 0xA5, 0xAF, 0xB6, 0xAB, 0xAF, 0xBE, 0xB4};
    volatile unsigned char mask = 0xFF;
    QByteArray magic(kMagicSize, '\0');
    for (qsizetype i = 0; i < kMagicSize; ++i)
        magic[i] = static_cast<char>(inverted[i] ^ mask);
    return magic;
}

const QByteArray& TrailerMagic() {
    static const QByteArray magic("IZPITEND", kMagicSize);
    return magic;
}

void Put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void Put64(QByteArray& out, quint64 v) {
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}
quint32 Get32(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.data() + at);
}
quint64 Get64(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<quint64>(data.data() + at);
}

PayloadRead Damaged(const QString& why) {
    PayloadRead out;
    out.state = PayloadState::Damaged;
    out.fault = why;
    return out;
}

// The entries of a body whose checksum matched; still read with every length checked.
PayloadRead ReadBody(QByteArrayView body, qint64 programSize) {
    if (body.size() < kHeaderSize || body.first(kMagicSize) != HeaderMagic())
        return Damaged(QStringLiteral("липсва началото на вложения тест"));
    if (Get32(body, 8) != kVersion) return Damaged(QStringLiteral("непознат вид на вложения тест"));
    const quint32 count = Get32(body, 12);
    if (count > kMaxEntries) return Damaged(QStringLiteral("твърде много файлове във вложения тест"));
    PayloadRead out;
    out.state = PayloadState::Present;
    out.programSize = programSize;
    qsizetype at = kHeaderSize;
    for (quint32 i = 0; i < count; ++i) {
        if (body.size() - at < 4) return Damaged(QStringLiteral("файл %1 е непълен").arg(i + 1));
        const quint32 nameSize = Get32(body, at);
        at += 4;
        if (static_cast<quint64>(body.size() - at) < nameSize + 8ull)
            return Damaged(QStringLiteral("файл %1 е непълен").arg(i + 1));
        const QString name = QString::fromUtf8(body.sliced(at, nameSize));
        at += nameSize;
        const quint64 dataSize = Get64(body, at);
        at += 8;
        if (static_cast<quint64>(body.size() - at) < dataSize)
            return Damaged(QStringLiteral("файл %1 е непълен").arg(i + 1));
        if (!IsPlainFileName(name)) return Damaged(QStringLiteral("недопустимо име на файл"));
        out.entries.push_back({name, body.sliced(at, static_cast<qsizetype>(dataSize)).toByteArray()});
        at += static_cast<qsizetype>(dataSize);
    }
    if (at != body.size()) return Damaged(QStringLiteral("излишни данни във вложения тест"));
    return out;
}

} // namespace

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u".." || name.size() > 255) return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
    return true;
}

QByteArray EncodePayload(const std::vector<PayloadEntry>& entries) {
    QByteArray body = HeaderMagic();
    Put32(body, kVersion);
    Put32(body, static_cast<quint32>(entries.size()));
    for (const PayloadEntry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        Put32(body, static_cast<quint32>(name.size()));
        body += name;
        Put64(body, static_cast<quint64>(e.data.size()));
        body += e.data;
    }
    QByteArray trailer = TrailerMagic();
    Put32(trailer, kVersion);
    Put32(trailer, 0);
    Put64(trailer, static_cast<quint64>(body.size()));
    trailer += QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    return body + trailer;
}

PayloadRead ReadPayload(QByteArrayView file) {
    const qsizetype size = file.size();
    const bool trailerFound =
        size >= kTrailerSize && file.last(kTrailerSize).first(kMagicSize) == TrailerMagic();
    if (!trailerFound) {
        if (QByteArrayView(file).indexOf(HeaderMagic()) >= 0)
            return Damaged(QStringLiteral("краят на вложения тест липсва: файлът е непълен"));
        PayloadRead out;
        out.programSize = size;
        return out;
    }
    const QByteArrayView trailer = file.last(kTrailerSize);
    if (Get32(trailer, 8) != kVersion) return Damaged(QStringLiteral("непознат вид на вложения тест"));
    const quint64 length = Get64(trailer, 16);
    if (length > static_cast<quint64>(size - kTrailerSize))
        return Damaged(QStringLiteral("вложеният тест е непълен"));
    const qsizetype start = size - kTrailerSize - static_cast<qsizetype>(length);
    const QByteArrayView body = file.sliced(start, static_cast<qsizetype>(length));
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != trailer.sliced(24, 32))
        return Damaged(
            QStringLiteral("вложеният тест е променен или повреден (контролната сума не съвпада)"));
    return ReadBody(body, start);
}

PayloadRead ReadPayloadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    if (size == 0) return {};
    if (const uchar* mapped = file.map(0, size))
        return ReadPayload(
            QByteArrayView(reinterpret_cast<const char*>(mapped), static_cast<qsizetype>(size)));
    return ReadPayload(file.readAll());
}

} // namespace izpit
