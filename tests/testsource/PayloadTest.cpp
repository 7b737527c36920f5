// The payload of a packed program: read back whole, every kind of damage refused, never a crash.
#include "SourceFixture.h"

#include "content/Payload.h"
#include "support/Svg.h"
#include "testsource/ExampleSource.h"
#include "testsource/PackedTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

const QByteArray kProgram = QByteArray("\x7F"
                                       "ELF pretend program bytes",
                                       26);

std::vector<PayloadEntry> Entries() {
    return {{QStringLiteral("test.yaml"), QByteArray("заглавие: Т\n")},
            {QStringLiteral("картина.png"), QByteArray(1000, '\x89')},
            {QStringLiteral("empty.svg"), QByteArray()}};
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
    IZPIT_SKIP_WITHOUT_SVG(); // the example's pictures are SVG
    const ProgramContent content = LoadProgramContent(Program(kProgram + EncodePayload(ExampleTestFiles())),
                                                      QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    EXPECT_TRUE(content.packed);
    EXPECT_EQ(content.load.bundle.Row(tables::List_awtori, 0, 3), u"MOY_TEST");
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
    const QByteArray packed = kProgram + EncodePayload(ExampleTestFiles());
    const ProgramContent content =
        LoadProgramContent(Program(packed.left(packed.size() - 10)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.startsWith(u"Тестът, вложен в тази програма, е повреден"))
        << content.refusal.toStdString();
    EXPECT_TRUE(content.load.bundle.Stores().empty());
}

// A payload made by hand around a faulty source: the program refuses what the check refuses.
TEST_F(ProgramContentTest, AFaultySourceIsRefusedWithItsFaults) {
    std::vector<PayloadEntry> files = ExampleTestFiles();
    files[0].data.replace("верни: 3", "верни: 9");
    const ProgramContent content =
        LoadProgramContent(Program(kProgram + EncodePayload(files)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.contains(u"има грешки")) << content.refusal.toStdString();
    EXPECT_TRUE(content.refusal.contains(u"test.yaml:")) << content.refusal.toStdString();
    EXPECT_TRUE(content.load.bundle.Stores().empty());
}

TEST_F(ProgramContentTest, AMissingPictureIsRefused) {
    std::vector<PayloadEntry> files = ExampleTestFiles();
    files.pop_back();
    const ProgramContent content =
        LoadProgramContent(Program(kProgram + EncodePayload(files)), QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    EXPECT_TRUE(content.refusal.contains(u"няма файл")) << content.refusal.toStdString();
}

} // namespace
} // namespace izpit
