// The payload of a packed program: read back whole, every kind of damage refused, never a crash.
#include "SourceFixture.h"

#include "content/ExecutableImage.h"
#include "content/Payload.h"
#include "content/PictureIntegrity.h"
#include "support/Builders.h"
#include "testsource/ExampleSource.h"
#include "testsource/ProgramContent.h"
#include "testsource/SourcePackage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// The smallest ELF file: a 64-bit little-endian header that says the image is the header alone, so a
// payload's header is looked for right after it.
QByteArray PretendProgram() {
    QByteArray elf(64, '\0');
    elf.replace(0, 6,
                QByteArray("\x7F"
                           "ELF\x02\x01",
                           6));
    qToLittleEndian(quint16(64), elf.data() + 0x34); // e_ehsize
    return elf;
}
const QByteArray kProgram = PretendProgram();

std::vector<PayloadEntry> Entries() {
    return {
        {QStringLiteral("test.yaml"), QByteArray("заглавие: Т\n"), kRoleSourceFile},
        {QStringLiteral("картина.png"), QByteArray(1000, '\x89'), kRoleSourceFile | kRoleShown, QSize(4, 3)},
        {QStringLiteral("a.svg"), QByteArray("<svg/>"), kRoleSourceFile},
        {QStringLiteral("a.svg"), QByteArray(), kRoleShown, QSize(1, 1)}};
}

std::vector<PayloadEntry> PackedExample() {
    return test::PackedExample(SvgPictureRenderer());
}

// A payload in the first format, which kept only the teacher's files under one checksum.
QByteArray FirstFormat(const std::vector<PayloadEntry>& entries) {
    const auto put = [](QByteArray& out, auto value) {
        char b[sizeof value];
        qToLittleEndian(value, b);
        out.append(b, sizeof value);
    };
    QByteArray body = EncodePayload(entries).left(8); // the header's magic is the same
    put(body, quint32(1));
    put(body, quint32(entries.size()));
    for (const PayloadEntry& e : entries) {
        put(body, quint32(e.name.toUtf8().size()));
        body += e.name.toUtf8();
        put(body, quint64(e.data.size()));
        body += e.data;
    }
    QByteArray trailer("IZPITEND");
    put(trailer, quint32(1));
    put(trailer, quint32(0));
    put(trailer, quint64(body.size()));
    trailer += QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    return body + trailer;
}

TEST(Payload, ReadsBackEveryEntry) {
    const PayloadRead read = ReadPayload(kProgram + EncodePayload(Entries()));
    ASSERT_EQ(read.state, PayloadState::Present) << read.fault.toStdString();
    EXPECT_EQ(read.programSize, kProgram.size());
    EXPECT_EQ(read.entries, Entries());
}

TEST(Payload, APlainProgramHasNone) {
    const PayloadRead read = ReadPayload(kProgram);
    EXPECT_EQ(read.state, PayloadState::Absent);
    EXPECT_EQ(read.programSize, kProgram.size());
    EXPECT_EQ(ReadPayload(QByteArray()).state, PayloadState::Absent);
}

// The programs themselves must not hold the payload's opening bytes, or every plain start would refuse.
TEST(Payload, TheProgramsHoldNoPayloadOfTheirOwn) {
    EXPECT_EQ(ReadPayloadFile(QCoreApplication::applicationFilePath()).state, PayloadState::Absent);
    EXPECT_EQ(ReadPayloadFile(QStringLiteral(IZPIT_PROGRAM)).state, PayloadState::Absent);
}

struct Damage {
    const char* name;
    std::function<QByteArray(QByteArray)> apply;
};

class PayloadDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(PayloadDamageTest, IsRefused) {
    const QByteArray packed = kProgram + EncodePayload(Entries());
    const PayloadRead read = ReadPayload(GetParam().apply(packed));
    EXPECT_EQ(read.state, PayloadState::Damaged);
    EXPECT_FALSE(read.fault.isEmpty());
    EXPECT_TRUE(read.entries.empty());
}

QByteArray Flip(QByteArray bytes, qsizetype fromEnd) {
    bytes[bytes.size() - fromEnd] = static_cast<char>(bytes[bytes.size() - fromEnd] ^ 0x01);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PayloadDamageTest,
    ::testing::Values(Damage{"LastByteCut", [](QByteArray b) { return b.left(b.size() - 1); }},
                      Damage{"TrailerCut", [](QByteArray b) { return b.left(b.size() - 56); }},
                      Damage{"CutInTheMiddle", [](QByteArray b) { return b.left(kProgram.size() + 500); }},
                      Damage{"OnlyTheHeaderLeft", [](QByteArray b) { return b.left(kProgram.size() + 16); }},
                      Damage{"ByteOfAPictureChanged", [](QByteArray b) { return Flip(b, 56 + 100); }},
                      Damage{"ByteOfTheIndexChanged",
                             [](QByteArray b) { return Flip(b, b.size() - kProgram.size() - 20); }},
                      Damage{"ChecksumChanged", [](QByteArray b) { return Flip(b, 1); }},
                      Damage{"LengthTooLarge", [](QByteArray b) { return Flip(b, 56 - 16 - 7); }},
                      Damage{"LengthTooSmall", [](QByteArray b) { return Flip(b, 56 - 16); }},
                      Damage{"VersionChanged", [](QByteArray b) { return Flip(b, 56 - 8); }},
                      Damage{"StartCut", [](QByteArray b) { return b.mid(kProgram.size() + 3); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// A payload with a matching checksum but entries that do not fit, or names that would leave the folder.
TEST(Payload, ABodyThatLiesAboutItsEntriesIsRefused) {
    for (const QString& name : {QStringLiteral("../x.yaml"), QStringLiteral("a/b"), QStringLiteral("C:x"),
                                QStringLiteral(".."), QString()}) {
        const PayloadRead read = ReadPayload(kProgram + EncodePayload({{name, QByteArray("x")}}));
        EXPECT_EQ(read.state, PayloadState::Damaged) << name.toStdString();
    }
}

// Made by hand, since izpit-pack never writes them: the index's checksum matches, the entries do not.
TEST(Payload, EntriesThatCannotBeUnpackedWholeAreRefused) {
    const struct {
        const char* name;
        std::vector<PayloadEntry> entries;
        const char* fault;
    } cases[] = {
        {"TwoOfOneName",
         {{u"test.yaml"_qs, "a", kRoleSourceFile}, {u"test.yaml"_qs, "b", kRoleSourceFile}},
         "вложен два пъти"},
        {"NoEntries", {}, "няма файлове"},
        {"NotUtf8", {{QString::fromLatin1("\xff\xfe.svg"), "a", kRoleSourceFile}}, "не е записано в UTF-8"},
        {"ShownWithoutSize", {{u"a.png"_qs, "a", kRoleShown}}, "размер на картината"},
        {"NoRole", {{u"a.png"_qs, "a", 0}}, "предназначение"},
    };
    for (const auto& c : cases) {
        QByteArray packed = kProgram + EncodePayload(c.entries);
        if (QByteArrayView(c.name) ==
            "NotUtf8") { // the name in Latin-1 bytes, as another program might write
            packed.replace(QString::fromLatin1("\xff\xfe.svg").toUtf8(), QByteArray("\xff\xfe\xff\xfe.svg"));
            // sealed again: the index is the body but for its one byte of data
            const QByteArray index = packed.mid(kProgram.size(), packed.size() - kProgram.size() - 56 - 1);
            packed.replace(packed.size() - 32, 32,
                           QCryptographicHash::hash(index, QCryptographicHash::Sha256));
        }
        const PayloadRead read = ReadPayload(packed);
        EXPECT_EQ(read.state, PayloadState::Damaged) << c.name;
        EXPECT_TRUE(read.fault.contains(QString::fromUtf8(c.fault)))
            << c.name << ": " << read.fault.toStdString();
        EXPECT_TRUE(read.entries.empty()) << c.name;
    }
}

TEST(Payload, NewerFormatsAreRefusedNamingWhatToDo) {
    QByteArray packed = kProgram + EncodePayload(Entries());
    qToLittleEndian(quint32(3), packed.data() + packed.size() - 56 + 8);
    const PayloadRead read = ReadPayload(packed);
    EXPECT_EQ(read.state, PayloadState::Damaged);
    EXPECT_TRUE(read.fault.contains(u"по-нова версия на izpit-pack")) << read.fault.toStdString();
}

TEST(Payload, TheFirstFormatIsStillRead) {
    const std::vector<PayloadEntry> files = {{u"test.yaml"_qs, "x"}, {u"a.png"_qs, "p"}, {u"b.svg"_qs, "s"}};
    const PayloadRead read = ReadPayload(kProgram + FirstFormat(files));
    ASSERT_EQ(read.state, PayloadState::Present) << read.fault.toStdString();
    EXPECT_EQ(read.format, 1u);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[1].data, "p");
    // The source and the SVG file were never shown as they are; the PNG was.
    EXPECT_EQ(read.entries[0].roles, quint32(kRoleSourceFile));
    EXPECT_EQ(read.entries[1].roles, quint32(kRoleSourceFile | kRoleShown));
    EXPECT_EQ(read.entries[2].roles, quint32(kRoleSourceFile));
    EXPECT_EQ(ReadPayload(Flip(kProgram + FirstFormat(files), 56 + 1)).state, PayloadState::Damaged);
}

TEST(Payload, PlainFileNames) {
    EXPECT_TRUE(IsPlainFileName(QStringLiteral("test.yaml")));
    EXPECT_TRUE(IsPlainFileName(QStringLiteral("картина 1.png")));
    EXPECT_FALSE(IsPlainFileName(QStringLiteral("..")));
    EXPECT_FALSE(IsPlainFileName(QStringLiteral("a\\b.png")));
    EXPECT_FALSE(IsPlainFileName(QStringLiteral("/etc/passwd")));
    EXPECT_FALSE(IsPlainFileName(QStringLiteral("a\nb")));
}

class ProgramContentTest : public ::testing::Test {
  protected:
    QString Program(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("program"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ProgramContentTest, APackedTestIsRun) {
    const ProgramContent content = LoadProgramContent(Program(kProgram + EncodePayload(PackedExample())),
                                                      QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    EXPECT_TRUE(content.packed);
    EXPECT_EQ(content.load.bundle.Row(tables::List_awtori, 0, 3), u"MOY_TEST");
    // The SVG picture is shown as the PNG drawn from it, at the SVG's own size.
    const ContentPicture* picture = content.load.bundle.Picture(PictureStore::Test_GraW, 1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 360 * kPictureTwipsPerPixel);
    EXPECT_EQ(picture->Decode().size(), QSize(360, 160));
}

// The checks izpit-pack made are not made again at every start: pictures are read where they are shown,
// and a picture changed after packing shows as no picture instead of other bytes.
TEST_F(ProgramContentTest, PicturesAreReadAndCheckedWhereTheyAreShown) {
    std::vector<PayloadEntry> entries = PackedExample();
    QByteArray packed = kProgram + EncodePayload(entries);
    const QString program = Program(packed);
    const ProgramContent content = LoadProgramContent(program, QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    ASSERT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    const ContentPicture* picture = content.load.bundle.Picture(PictureStore::Test_GraW, 1);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->encoded.isEmpty());
    EXPECT_FALSE(picture->Decode().isNull());
#ifdef Q_OS_WIN
    // Not yet explained: under Wine the byte written below through a second handle is not read back
    // through the program's own open file, which keeps showing the packed (unchanged) picture.
    GTEST_SKIP() << "a change to the open program file is not seen through its own handle under Wine";
#endif
    // One byte of the last picture's data (just before the trailer) changed on the disk while running.
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(packed.size() - 57);
    file.write(QByteArray(1, static_cast<char>(packed[packed.size() - 57] ^ 0x40)));
    file.close();
    const ContentPicture* last = content.load.bundle.Picture(PictureStore::Test_GraO, 3);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->Bytes().isEmpty());
    EXPECT_TRUE(last->Decode().isNull());
    // Read whole, as "unpack" reads it, the same payload is refused.
    EXPECT_EQ(ReadPayloadFile(program).state, PayloadState::Damaged);
}

TEST_F(ProgramContentTest, ATestFileIsRunAndAnythingElseIsRefused) {
    const QString test = m_dir.filePath(QStringLiteral("MOY_TEST.izpit"));
    QFile file(test);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodePayload(PackedExample()));
    file.close();
    const ProgramContent content = LoadTestFile(test);
    EXPECT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    EXPECT_EQ(content.load.bundle.Row(tables::List_awtori, 0, 3), u"MOY_TEST");
    EXPECT_TRUE(LoadTestFile(Program(kProgram)).refusal.contains(u"не е тест на izpit"));
    EXPECT_TRUE(
        LoadTestFile(Program(kProgram + EncodePayload(PackedExample()))).refusal.contains(u"не е тест"));
    EXPECT_TRUE(LoadTestFile(m_dir.filePath(u"none.izpit"_qs)).refusal.contains(u"Няма файл"));
    const QByteArray whole = EncodePayload(PackedExample());
    EXPECT_TRUE(LoadTestFile(Program(whole.left(whole.size() - 3)))
                    .refusal.contains(u"във файла „program“ е повреден"));
}

TEST_F(ProgramContentTest, AnOlderPackedTestRunsUnlessItNeedsAnSvgDrawn) {
    std::vector<PayloadEntry> files = ExampleTestFiles();
    const ProgramContent withSvg =
        LoadProgramContent(Program(kProgram + FirstFormat(files)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(withSvg.refusal.contains(u"пакетирайте теста отново")) << withSvg.refusal.toStdString();
    files[0].data.replace("planeti.svg", "planeti.png").replace("orbiti.svg", "planeti.png");
    files[1] = {u"planeti.png"_qs, testing::PngBytes(40, 30)};
    const ProgramContent plain =
        LoadProgramContent(Program(kProgram + FirstFormat(files)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    ASSERT_TRUE(plain.refusal.isEmpty()) << plain.refusal.toStdString();
    EXPECT_EQ(plain.load.bundle.Picture(PictureStore::Test_GraW, 1)->width, 40 * kPictureTwipsPerPixel);
}

TEST_F(ProgramContentTest, ASourceBeyondTheLimitIsRefusedAtOnce) {
    std::vector<PayloadEntry> entries = PackedExample();
    entries[0].data += QByteArray(sourcelimits::kMaxSourceBytes, '\n');
    const ProgramContent content = LoadProgramContent(Program(kProgram + EncodePayload(entries)),
                                                      QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.contains(u"твърде голям")) << content.refusal.toStdString();
    EXPECT_TRUE(content.refusal.contains(u"4 MB")) << content.refusal.toStdString();
}

TEST_F(ProgramContentTest, WithoutPayloadTheBuiltInContentIsRun) {
    const ProgramContent content =
        LoadProgramContent(Program(kProgram), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.isEmpty());
    EXPECT_FALSE(content.packed);
    EXPECT_EQ(content.load.bundle.Row(tables::List_awtori, 0, 3), u"QV_TAKE3");
}

TEST_F(ProgramContentTest, FaultyBuiltInContentIsRefusedInBulgarianWithItsFaults) {
    QTemporaryDir content;
    QFile store(content.path() + QStringLiteral("/Text_wyp.json"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("{ \"store\": ");
    store.close();
    const ProgramContent program = LoadProgramContent(Program(kProgram), content.path());
    EXPECT_TRUE(program.refusal.startsWith(u"Съдържанието на теста, вградено в тази програма, е повредено"))
        << program.refusal.toStdString();
    EXPECT_TRUE(program.refusal.contains(u"Text_wyp.json")) << program.refusal.toStdString();
}

TEST_F(ProgramContentTest, ADamagedPayloadIsRefusedInWords) {
    const QByteArray packed = kProgram + EncodePayload(PackedExample());
    const ProgramContent content =
        LoadProgramContent(Program(packed.left(packed.size() - 10)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.startsWith(u"Тестът, вложен в тази програма, е повреден"))
        << content.refusal.toStdString();
    EXPECT_TRUE(content.load.bundle.Stores().empty());
}

// A payload made by hand around a faulty source: the program refuses what the check refuses.
TEST_F(ProgramContentTest, AFaultySourceIsRefusedWithItsFaults) {
    std::vector<PayloadEntry> files = PackedExample();
    files[0].data.replace("верни: 3", "верни: 9");
    const ProgramContent content =
        LoadProgramContent(Program(kProgram + EncodePayload(files)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.contains(u"има грешки")) << content.refusal.toStdString();
    EXPECT_TRUE(content.refusal.contains(u"test.yaml:")) << content.refusal.toStdString();
    EXPECT_TRUE(content.load.bundle.Stores().empty());
}

TEST_F(ProgramContentTest, AMissingPictureIsRefused) {
    std::vector<PayloadEntry> files = PackedExample();
    files.pop_back();
    files.pop_back();
    const ProgramContent content =
        LoadProgramContent(Program(kProgram + EncodePayload(files)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.contains(u"няма файл")) << content.refusal.toStdString();
}

// The real programs: their images end where their files do, so nothing after them is taken for a cut
// payload, and a packed copy whose trailer was lost is still told from a plain one.
TEST_F(ProgramContentTest, TheProgramsImageEndsWithItsFileAndACutPayloadIsFoundAfterIt) {
    QFile own(QStringLiteral(IZPIT_PROGRAM));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    const QByteArray program = own.readAll();
    const auto read = [&program](qint64 offset, qint64 length) { return program.mid(offset, length); };
    EXPECT_EQ(ExecutableImageEnd(read), program.size());
    EXPECT_EQ(ExecutableImageEnd([](qint64, qint64) { return QByteArray(64, '\0'); }), std::nullopt);

    const QByteArray packed = program + EncodePayload(Entries());
    const PayloadRead cut = OpenPayloadFile(Program(packed.left(packed.size() - 56)));
    EXPECT_EQ(cut.state, PayloadState::Damaged);
    EXPECT_TRUE(cut.fault.contains(u"краят на вложения тест липсва")) << cut.fault.toStdString();
}

// Files made to look like payloads: what their lengths claim is refused before anything that large is
// read, and a payload's opening bytes count only where a payload would begin.
class CraftedPayloadTest : public ProgramContentTest {
  protected:
    // `head` at the start, `tail` ending the file at `size`, nothing written between (a sparse file).
    QString Sparse(const QByteArray& head, const QByteArray& tail, qint64 size) {
        const QString path = m_dir.filePath(QStringLiteral("crafted"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        EXPECT_TRUE(file.resize(size - tail.size()));
        EXPECT_TRUE(file.seek(size - tail.size()));
        file.write(tail);
        return path;
    }
    static QByteArray Trailer(quint32 format, quint64 length, const QByteArray& digest) {
        QByteArray trailer("IZPITEND");
        char b[8];
        qToLittleEndian(format, b);
        trailer.append(b, 4);
        trailer.append(4, '\0');
        qToLittleEndian(length, b);
        trailer.append(b, 8);
        return trailer + digest;
    }
    static constexpr qint64 kHuge = 2LL * 1024 * 1024 * 1024;
};

TEST_F(CraftedPayloadTest, AFirstFormatBodyClaimedHugeIsRefusedUnread) {
    const QByteArray digest(32, 'x');
    const PayloadRead read = OpenPayloadFile(Sparse(kProgram, Trailer(1, kHuge - 200, digest), kHuge));
    EXPECT_EQ(read.state, PayloadState::Damaged);
    EXPECT_TRUE(read.fault.contains(u"най-много 64 MB")) << read.fault.toStdString();
}

TEST_F(CraftedPayloadTest, TheOpeningBytesCountOnlyWhereAPayloadWouldBegin) {
    const QByteArray header = EncodePayload(Entries()).left(16);
    // Zeros with a payload's header in the middle and no trailer: a plain file, not a cut payload.
    const PayloadRead zeros =
        OpenPayloadFile(Sparse(kProgram, QByteArray(1000, '\0') + header + QByteArray(64, '\0'), kHuge));
    EXPECT_EQ(zeros.state, PayloadState::Absent);
    // Right after the program's image it is a payload that was cut.
    EXPECT_EQ(ReadPayload(kProgram + header + QByteArray(100, '\0')).state, PayloadState::Damaged);
    EXPECT_EQ(ReadPayload(kProgram + QByteArray(1, '\0') + header).state, PayloadState::Absent);
}

// A shown picture whose entry claims more than a picture may be: refused when the test opens, naming it,
// before its bytes are read where it would be shown.
TEST_F(CraftedPayloadTest, AShownPictureClaimedLargerThanAPictureMayBeIsRefusedNamingIt) {
    const QByteArray source("заглавие: Т\n");
    const quint64 claimed = quint64(kHuge);
    QByteArray index = EncodePayload(
        {{QStringLiteral("test.yaml"), source, kRoleSourceFile},
         {QStringLiteral("голяма.png"), QByteArray(1, 'p'), kRoleSourceFile | kRoleShown, QSize(4, 3)}});
    // The index ends where the source's data begins; the picture's length is the last 8 bytes before its
    // checksum.
    const qsizetype indexSize = index.indexOf(source);
    index.truncate(indexSize);
    qToLittleEndian(claimed, index.data() + indexSize - 32 - 8);
    const QByteArray digest = QCryptographicHash::hash(index, QCryptographicHash::Sha256);
    const quint64 body = quint64(indexSize) + quint64(source.size()) + claimed;
    const QString path =
        Sparse(kProgram + index + source, Trailer(2, body, digest), kProgram.size() + qint64(body) + 56);
    const PayloadRead read = OpenPayloadFile(path);
    EXPECT_EQ(read.state, PayloadState::Damaged);
    EXPECT_TRUE(read.fault.contains(u"„голяма.png“")) << read.fault.toStdString();
    EXPECT_TRUE(read.fault.contains(u"най-много 8 MB")) << read.fault.toStdString();
    // Of the same layout but a picture within the limit, the index is read as before.
    EXPECT_EQ(ReadPayload(kProgram + EncodePayload({{QStringLiteral("test.yaml"), source, kRoleSourceFile},
                                                    {QStringLiteral("голяма.png"), QByteArray(8 << 20, 'p'),
                                                     kRoleSourceFile | kRoleShown, QSize(4, 3)}}))
                  .state,
              PayloadState::Present);
}

TEST(Payload, AFirstFormatEntryLargerThanAPictureMayBeIsRefused) {
    const PayloadRead read = ReadPayload(
        kProgram + FirstFormat({{u"test.yaml"_qs, "x"}, {u"a.png"_qs, QByteArray((8 << 20) + 1, 'p')}}));
    EXPECT_EQ(read.state, PayloadState::Damaged);
    EXPECT_TRUE(read.fault.contains(u"„a.png“")) << read.fault.toStdString();
}

// Twelve bytes of the last picture changed (an explanation picture of question 3): the test opens, as the
// source and the index are whole, and the check of its pictures names the question.
TEST_F(ProgramContentTest, TheCheckOfThePicturesNamesTheQuestionOfADamagedOne) {
    const QByteArray packed = kProgram + EncodePayload(PackedExample());
    QByteArray damaged = packed;
    for (qsizetype i = damaged.size() - 56 - 20; i < damaged.size() - 56 - 8; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    const std::atomic<bool> goOn{false};
    const ProgramContent whole = LoadProgramContent(Program(packed), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    ASSERT_TRUE(whole.refusal.isEmpty()) << whole.refusal.toStdString();
    EXPECT_EQ(PictureCheckOf(whole.load.bundle)(goOn), std::nullopt);

    const ProgramContent content =
        LoadProgramContent(Program(damaged), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    ASSERT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    const PictureCheckJob check = PictureCheckOf(content.load.bundle);
    EXPECT_EQ(check(goOn), 3);
    const std::atomic<bool> stop{true};
    EXPECT_EQ(check(stop), std::nullopt);
    // The built-in test keeps its pictures in memory: nothing is read, nothing is damaged.
    EXPECT_EQ(PictureCheckOf(test::ShippedContent())(goOn), std::nullopt);
}

} // namespace
} // namespace izpit
