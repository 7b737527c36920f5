// Any bytes as the body of a packed test (header, index and data), sealed again before it is read: each
// entry's checksum and the index's are made to match, so that the entry parser, the source reader and
// the picture decoding are reached, not only the checksum's refusal. A payload read is whole, its
// entries are valid, it encodes back to the same entries, and the program's start path never crashes.
#include "FuzzCheck.h"
#include "content/Payload.h"
#include "testsource/ProgramContent.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <set>

using namespace izpit;

namespace {

constexpr qsizetype kHeader = 16;
constexpr qsizetype kDigest = 32;

QByteArray Sha256(QByteArrayView data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// The body with every checksum it claims made true, and the trailer that seals it.
QByteArray Sealed(QByteArray body) {
    qsizetype at = kHeader;
    const quint32 count = body.size() >= kHeader ? qFromLittleEndian<quint32>(body.constData() + 12) : 0;
    std::vector<std::pair<qsizetype, qint64>> digests; // where each digest lies, the length of its data
    for (quint32 i = 0; i < count && i < kMaxPayloadEntries; ++i) {
        if (body.size() - at < 16) break;
        const quint32 name = qFromLittleEndian<quint32>(body.constData() + at + 12);
        if (name > 1024 || body.size() - at - 16 < qsizetype(name) + 8 + kDigest) break;
        at += 16 + name;
        const quint64 length = qFromLittleEndian<quint64>(body.constData() + at);
        digests.push_back({at + 8, static_cast<qint64>(std::min<quint64>(length, quint64(body.size())))});
        at += 8 + kDigest;
    }
    qsizetype data = at;
    for (const auto& [digest, length] : digests) {
        if (length > body.size() - data) break;
        body.replace(digest, kDigest, Sha256(QByteArrayView(body).sliced(data, length)));
        data += length;
    }
    QByteArray trailer("IZPITEND");
    char b[8];
    qToLittleEndian(kPayloadFormat, b);
    trailer.append(b, 4);
    qToLittleEndian(quint32(0), b);
    trailer.append(b, 4);
    qToLittleEndian(quint64(body.size()), b);
    trailer.append(b, 8);
    trailer += Sha256(QByteArrayView(body).first(std::min(at, body.size())));
    return body + trailer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PayloadRead read =
        ReadPayload(Sealed(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    FUZZ_CHECK((read.state == PayloadState::Damaged) == !read.fault.isEmpty());
    if (read.state != PayloadState::Present) {
        FUZZ_CHECK(read.entries.empty());
        return 0;
    }
    FUZZ_CHECK(!read.entries.empty() && read.entries.size() <= kMaxPayloadEntries);
    FUZZ_CHECK(read.programSize == 0);
    std::set<std::pair<QString, quint32>> seen;
    for (const PayloadEntry& e : read.entries) {
        FUZZ_CHECK(IsPlainFileName(e.name));
        FUZZ_CHECK(e.roles != 0 && (e.roles & ~quint32(kRoleSourceFile | kRoleShown)) == 0);
        FUZZ_CHECK(!(e.roles & kRoleShown) || (e.size.width() >= 1 && e.size.height() >= 1));
        for (quint32 role : {quint32(kRoleSourceFile), quint32(kRoleShown)})
            FUZZ_CHECK(!(e.roles & role) || seen.insert({e.name, role}).second);
    }
    // Encoded again, the same entries come back.
    const PayloadRead again = ReadPayload(EncodePayload(read.entries));
    FUZZ_CHECK(again.state == PayloadState::Present && again.entries == read.entries);
    // The program's start with these entries, then every picture decoded where it would be shown.
    const ProgramContent content = ContentFromPayload(read.entries, QStringLiteral(" в теста"));
    FUZZ_CHECK(content.refusal.isEmpty() || content.load.bundle.Stores().empty());
    for (PictureStore store : {PictureStore::Test_GraW, PictureStore::Test_GraO})
        for (const auto& [question, picture] : content.load.bundle.Pictures(store))
            if (picture.width <= 1000 * kPictureTwipsPerPixel &&
                picture.height <= 1000 * kPictureTwipsPerPixel)
                (void)picture.Decode();
    return 0;
}
