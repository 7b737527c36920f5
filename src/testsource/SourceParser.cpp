// Reading a test source: YAML through yaml-cpp, then each field checked against what a test may hold.
#include "testsource/SourceParser.h"

#include "testsource/SourceKeys.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>
#include <tuple>
#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

namespace izpit {

// A line of 0 or less stands for a fault without a known place, and then only the file and the
// message are joined. Otherwise the result has the form "test.yaml:12:5: ...", with line and
// column counted from 1.
QString SourceFault::Text() const {
    if (place.line <= 0) return file + QStringLiteral(": ") + message;
    return QStringLiteral("%1:%2:%3: %4").arg(file).arg(place.line).arg(place.column).arg(message);
}

// Walks the bytes sequence by sequence and returns the offset of the lead byte of the first broken
// one, or -1 when all are well formed. Each lead byte sets how many continuation bytes must follow
// and the smallest value that length may encode. For example C3 A9 gives 3, then (3 << 6) | 0x29 =
// 0xE9, which is at least 0x80 and so passes.
qsizetype FirstInvalidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned c = p[i];
        int more = 0;
        unsigned min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000;
        } else {
            // Reached by a continuation byte (80 to BF) with no lead byte before it, and by F8 to
            // FF, which start no UTF-8 sequence.
            return i;
        }
        // Keeps only the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one,
        // two or three continuation bytes.
        unsigned value = c & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            // The bound is tested before the byte is read, so a sequence cut off by the end of the
            // data is reported at its lead byte.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return i;
            value = (value << 6) | (p[i + k] & 0x3F);
        }
        // Refuses a value written in more bytes than it needs (C0 80 decodes to 0, below 0x80),
        // one beyond the last code point (F4 90 80 80 gives 0x110000) and the surrogate halves (ED
        // A0 80 gives 0xD800).
        if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return i;
        i += more + 1;
    }
    return -1;
}

SourcePlace PlaceOfOffset(const QByteArray& bytes, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    // Offset 0 is handled apart because lastIndexOf reads a start of -1 as the last byte and would
    // search the whole text. When no line feed is found, -1 + 1 gives 0, the start of the first
    // line.
    const qsizetype lineStart = offset == 0 ? 0 : bytes.lastIndexOf('\n', offset - 1) + 1;
    const int line = static_cast<int>(bytes.left(lineStart).count('\n')) + 1;
    const QByteArray before = bytes.mid(lineStart, offset - lineStart);
    // Characters before the place; a broken sequence counts as one character per byte.
    const int column =
        static_cast<int>(FirstInvalidUtf8(before) < 0 ? QString::fromUtf8(before).size() : before.size()) + 1;
    return {line, column};
}

namespace {

// Anchored at both ends, so one other character anywhere refuses the text. The "+" also refuses
// empty text, which is why ReadTest makes no separate check for it; the length is tested there.
const QRegularExpression kTestIdRe(QStringLiteral("^[A-Za-z0-9_]+$"));

// A NUL would cut every text at it, whether it stands in the file or a quoted text's "\0" or "\x00"
// makes it.
const QString kNulFault =
    QStringLiteral("знак с код 0 (NUL) в текста; файлът на теста трябва да е обикновен текст");

// yaml-cpp's messages for the faults teachers make most, in the teacher's words; `line` is the line
// the fault was found on.
QString ExplainYamlError(const std::string& msg, const QByteArray& line) {
    // The tests run from the specific to the general and the first match wins. Tabs come first
    // because yaml-cpp's message for them also speaks of indentation and would otherwise get the
    // answer about columns. A message that matches nothing is passed on in yaml-cpp's own words.
    const QString m = QString::fromStdString(msg);
    qsizetype text = 0;
    while (text < line.size() && (line[text] == ' ' || line[text] == '\t'))
        ++text;
    // The leading spaces and tabs of the faulty line are looked at directly, since a tab there can
    // make yaml-cpp complain about something else. With an empty line, as Run passes for an
    // exception without a usable place, only the message decides.
    const QByteArray indent = line.left(text);
    if (indent.contains('\t') || m.contains(u"tab"))
        return QStringLiteral("табулация в отстъпа; отстъпите се пишат само с интервали");
    if (m.contains(u"illegal map value"))
        return QStringLiteral("неочаквано „: “ в текста; оградете текста в двойни кавички \"...\" или го "
                              "запишете като блок с „|“");
    if (m.contains(u"end of map") || m.contains(u"end of sequence") || m.contains(u"flow not found"))
        return QStringLiteral("незатворена скоба; очаква се „]“ или „}“");
    if (m.contains(u"end of string not found") || m.contains(u"unknown escape"))
        return QStringLiteral("незавършен текст в кавички или неизвестна последователност с „\\“");
    if (m.contains(u"indentation") || m.contains(u"block entry") || m.contains(u"block sequence") ||
        m.contains(u"block map"))
        return QStringLiteral("неправилен отстъп; полетата на едно ниво започват в една и съща колона, "
                              "а отговорите - след „- “");
    return QStringLiteral("неправилен запис (%1)").arg(m);
}

// Reads one source and collects its faults as it goes. Run checks the raw bytes, lets yaml-cpp
// build the node tree, then hands the root to ReadTest, which goes down through questions,
// appearance and effects. The readers share m_faults and m_field: they record a fault and carry on
// with a fallback value, so one pass can report many faults. An object serves one Run, because
// nothing resets its faults between runs.
class Parser {
  public:
    Parser(const QByteArray& bytes, const QString& file) : m_bytes(bytes), m_file(file) {}

    SourceParse Run() {
        SourceParse out;
        // The encoding is checked before anything else, since the YAML text and the columns of
        // later faults are all decoded as UTF-8. This return and the others before ReadTest leave
        // `partial` unset, as nothing has been read into it yet.
        const qsizetype bad = FirstInvalidUtf8(m_bytes);
        if (bad >= 0) {
            Fault(PlaceOfOffset(m_bytes, bad),
                  QStringLiteral("файлът не е в кодиране UTF-8; запишете го като UTF-8 (в Notepad: "
                                 "„Запиши като“, кодиране UTF-8)"));
            out.faults = m_faults;
            return out;
        }
        // A NUL would cut every text at it (and yaml-cpp reads it as the end of a quoted text).
        if (const qsizetype nul = m_bytes.indexOf('\0'); nul >= 0) {
            Fault(PlaceOfOffset(m_bytes, nul), kNulFault);
            out.faults = m_faults;
            return out;
        }
        // The marks of yaml-cpp must index m_text directly, because IsBlock looks up the byte at a
        // mark's position. So the byte-order mark is cut off and the line ends are changed first,
        // and yaml-cpp gets exactly this text. Changing CRLF to LF leaves line numbers as they are
        // in the teacher's file.
        if (m_bytes.startsWith("\xEF\xBB\xBF")) m_bomBytes = 3;
        m_text = m_bytes.mid(m_bomBytes);
        m_text.replace("\r\n", "\n");
        YAML::Node root;
        try {
            // The order of the handlers matters: DeepRecursion derives from ParserException, and
            // that from Exception. With a wider one first, the narrower handler would never run
            // and its more exact message would be lost.
            root = YAML::Load(m_text.toStdString());
        } catch (const YAML::DeepRecursion& e) {
            Fault(Place(e.mark), QStringLiteral("твърде много вложени нива (скоби „[“ и „{“ или отстъпи): "
                                                "над %1 на това място, а тестът има най-много няколко")
                                     .arg(e.depth()));
            out.faults = m_faults;
            return out;
        } catch (const YAML::ParserException& e) {
            Fault(Place(e.mark), ExplainYamlError(e.msg, LineAt(e.mark.line)));
            out.faults = m_faults;
            return out;
        } catch (const YAML::Exception& e) {
            // These exceptions are reported without a place, and no line is given to look for tabs
            // in.
            Fault({}, ExplainYamlError(e.msg, QByteArray()));
            out.faults = m_faults;
            return out;
        }
        TestSource source;
        // An empty file loads as a null node, so it ends here too and gets the message about the
        // expected fields.
        if (!root.IsMap()) {
            Fault({1, 1}, QStringLiteral("очаква се описание на тест: полета „заглавие: ...“, „код: ...“, "
                                         "„въпроси:“ и другите"));
        } else {
            // Runs outside the try block, so the readers test the kind of a node before taking its
            // value. A yaml-cpp call that throws in there would leave Run with an exception
            // instead of a fault.
            ReadTest(root, source);
        }
        out.faults = m_faults;
        // `source` is given only when there is no fault at all, while `partial` holds whatever was
        // read, fallback values included. The copy has to come before the move on the next line.
        if (m_faults.empty()) out.source = source;
        out.partial = std::move(source);
        return out;
    }

  private:
    // yaml-cpp counts lines from 0 and columns in bytes of the text it was given.
    SourcePlace Place(const YAML::Mark& mark) const {
        // A node without a position has a negative line; it gives an empty place rather than a
        // made-up one.
        if (mark.line < 0) return {};
        qsizetype start = 0;
        // Steps over one line feed for each line before the mark, which leaves `start` at the
        // first byte of the marked line, or at -1 when the text has fewer lines.
        for (int l = 0; l < mark.line && start >= 0; ++l) {
            start = m_text.indexOf('\n', start);
            if (start >= 0) ++start;
        }
        // Without the line's text the byte column cannot be turned into characters, so it is used
        // as it is.
        if (start < 0) return {mark.line + 1, mark.column + 1};
        // The bytes before the mark are decoded to count characters: a mark at byte column 8 after
        // four Cyrillic letters of two bytes each becomes column 5. Characters outside the basic
        // plane count as two, as QString measures them.
        const QByteArray before = m_text.mid(start, mark.column);
        return {mark.line + 1, static_cast<int>(QString::fromUtf8(before).size()) + 1};
    }
    SourcePlace Place(const YAML::Node& node) const { return Place(node.Mark()); }

    // Takes a line counted from 0, as in a yaml-cpp mark, and gives an empty line when the number
    // is out of range.
    QByteArray LineAt(int line) const {
        const QList<QByteArray> lines = m_text.split('\n');
        return line >= 0 && line < lines.size() ? lines[line] : QByteArray();
    }

    void Fault(SourcePlace place, const QString& message) {
        // The field is copied from m_field at this moment, so a FieldScope must already be alive
        // when the fault is recorded. One opened afterwards has no effect on it.
        m_faults.push_back({m_file, place, message, m_field});
    }

    // While one lives, every fault found is about its field.
    class FieldScope {
      public:
        // The previous field is saved before the new one takes its place. Scopes can therefore
        // nest: an answer's scope ends and the faults belong to the list of answers again, then to
        // the question.
        FieldScope(Parser& parser, SourceField field) : m_parser(parser), m_saved(parser.m_field) {
            m_parser.m_field = std::move(field);
        }
        ~FieldScope() { m_parser.m_field = m_saved; }
        // A copy would run the destructor a second time and put the old field back too early. The
        // `field` helper in ReadQuestion can still return a scope by value, because C++17 builds
        // the returned object directly in the caller's variable.
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

      private:
        Parser& m_parser;
        SourceField m_saved;
    };

    // The entries of a map by key, each key once and each known; faults name the others.
    std::map<QString, YAML::Node> Entries(const YAML::Node& map, const QStringList& known) {
        // The result holds only known keys, so callers ask count() before they use operator[],
        // which would otherwise add an empty entry and make a missing field look present.
        std::map<QString, YAML::Node> out;
        for (auto it = map.begin(); it != map.end(); ++it) {
            // The fallback value keeps as() from throwing when a key is itself a list or a map.
            const QString key = QString::fromStdString(it->first.as<std::string>(std::string()));
            if (!known.contains(key)) {
                Fault(
                    Place(it->first),
                    QStringLiteral("непознато поле „%1“; очаква се едно от: %2").arg(key, known.join(u", ")));
                continue;
            }
            // The value written first stays; a repeated field is reported and its value is not
            // read.
            if (out.count(key)) {
                Fault(Place(it->first), QStringLiteral("полето „%1“ е записано втори път").arg(key));
                continue;
            }
            out[key] = it->second;
        }
        return out;
    }

    std::optional<QString> Scalar(const YAML::Node& node, const QString& key) {
        // A field with nothing after its colon is a null node and reads as empty text, without a
        // fault. Whether empty is allowed is left to the caller; nullopt means that a fault has
        // already been recorded.
        if (node.IsNull()) return QString();
        if (!node.IsScalar()) {
            Fault(Place(node), QStringLiteral("„%1“: очаква се текст, а не списък или полета").arg(key));
            return std::nullopt;
        }
        // Run has refused NUL bytes in the file, so one found here comes from an escape in a
        // quoted text, which exists only after yaml-cpp has decoded it.
        if (node.Scalar().find('\0') != std::string::npos) {
            Fault(Place(node), kNulFault);
            return std::nullopt;
        }
        return QString::fromStdString(node.Scalar());
    }

    // A text of one line (long lines may be folded in the file: YAML joins them with spaces).
    QString Line(const YAML::Node& node, const QString& key, int maxLength = sourcelimits::kMaxLineLength) {
        const std::optional<QString> text = Scalar(node, key);
        if (!text) return QString();
        QString value = *text;
        // A block text normally ends with one line feed, which is not part of the line. One still
        // left after this means several lines. The value is returned even when a fault is
        // recorded, so the partial source keeps what the teacher wrote.
        if (value.endsWith(u'\n')) value.chop(1);
        if (value.contains(u'\n'))
            Fault(Place(node), QStringLiteral("„%1“: очаква се текст на един ред").arg(key));
        else if (value.size() > maxLength)
            Fault(Place(node), QStringLiteral("„%1“: текстът е дълъг %2 знака, а може да е най-много %3")
                                   .arg(key)
                                   .arg(value.size())
                                   .arg(maxLength));
        return value;
    }

    // A text of many lines, one row a line; a block ("|") keeps every line as written.
    QStringList Lines(const YAML::Node& node, const QString& key) {
        const std::optional<QString> text = Scalar(node, key);
        if (!text) return {};
        QString value = *text;
        // Without this the usual line feed at the end of a block would add an empty last row. A
        // field left empty still gives one empty row, not an empty list, because split returns the
        // whole text when it finds no separator.
        if (value.endsWith(u'\n')) value.chop(1);
        const QStringList rows = value.split(u'\n');
        const SourcePlace at = Place(node);
        const bool block = IsBlock(node);
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].size() > sourcelimits::kMaxLineLength)
                Fault(block ? SourcePlace{at.line + 1 + i, 1} : at,
                      QStringLiteral("„%1“: редът е дълъг %2 знака, а може да е най-много %3")
                          .arg(key)
                          .arg(rows[i].size())
                          .arg(sourcelimits::kMaxLineLength));
        return rows;
    }

    bool IsBlock(const YAML::Node& node) const {
        // The node tree does not tell how a text was written, so the character at its mark is
        // looked up. This works only while the mark's position counts bytes of m_text.
        const int pos = node.Mark().pos;
        return pos >= 0 && pos < m_text.size() && (m_text[pos] == '|' || m_text[pos] == '>');
    }

    std::optional<int> Number(const YAML::Node& node, const QString& key, int min, int max) {
        const std::optional<QString> text = Scalar(node, key);
        if (!text) return std::nullopt;
        bool ok = false;
        // Empty text and text with anything besides the number fail the conversion, so a field
        // left empty is a fault here, unlike in Scalar. nullopt always comes with a recorded
        // fault, and callers may put their default in its place.
        const int value = text->trimmed().toInt(&ok);
        if (!ok || value < min || value > max) {
            Fault(Place(node), QStringLiteral("„%1“: очаква се цяло число от %2 до %3, а е „%4“")
                                   .arg(key)
                                   .arg(min)
                                   .arg(max)
                                   .arg(*text));
            return std::nullopt;
        }
        return value;
    }

    // Accepts a YAML list or one text with the numbers separated by spaces, commas or semicolons,
    // so "1, 3" and [1, 3] give the same result. In a list each bad item is reported and left out;
    // in a text the first bad part ends the reading with an empty result. An empty text gives an
    // empty result and no fault, so callers must check the count themselves.
    std::vector<int> Numbers(const YAML::Node& node, const QString& key, int min, int max) {
        std::vector<int> out;
        if (node.IsSequence()) {
            for (const YAML::Node& item : node)
                if (const auto n = Number(item, key, min, max)) out.push_back(*n);
            return out;
        }
        const std::optional<QString> text = Scalar(node, key);
        if (!text) return out;
        static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
        for (const QString& part : text->split(separators, Qt::SkipEmptyParts)) {
            bool ok = false;
            const int value = part.toInt(&ok);
            if (!ok || value < min || value > max) {
                Fault(Place(node), QStringLiteral("„%1“: очакват се цели числа от %2 до %3, а има „%4“")
                                       .arg(key)
                                       .arg(min)
                                       .arg(max)
                                       .arg(part));
                return {};
            }
            out.push_back(value);
        }
        return out;
    }

    bool YesNo(const YAML::Node& node, const QString& key) {
        // Letter case and outer spaces do not matter. Anything outside the two lists, empty text
        // included, is a fault and counts as "no".
        const QString value = Scalar(node, key).value_or(QString()).trimmed().toLower();
        static const QStringList yes{QStringLiteral("да"), QStringLiteral("yes"), QStringLiteral("true")};
        static const QStringList no{QStringLiteral("не"), QStringLiteral("no"), QStringLiteral("false")};
        if (yes.contains(value)) return true;
        if (!no.contains(value)) Fault(Place(node), QStringLiteral("„%1“: очаква се „да“ или „не“").arg(key));
        return false;
    }

    std::optional<SourcePicture> Picture(const YAML::Node& node, const QString& key) {
        // Spaces around the name are dropped, since the name is later used to look the file up. An
        // empty name gives no picture, but one refused by the checks below is still returned with
        // its place, so the partial source shows it.
        const QString name = Line(node, key).trimmed();
        if (name.isEmpty()) {
            Fault(Place(node), QStringLiteral("„%1“: очаква се името на файла на картината").arg(key));
            return std::nullopt;
        }
        static const QRegularExpression kinds(QStringLiteral("\\.(png|jpe?g|svg)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        // The kind is tested only for a plain name, so one picture name gets at most one of these
        // two faults. The colon also rules out names that begin with a drive letter.
        if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.startsWith(u'.'))
            Fault(Place(node), QStringLiteral("„%1“: очаква се само име на файл от папката на теста, без "
                                              "път (без „/“, „\\“, „:“ и без „.“ в началото)")
                                   .arg(key));
        else if (!kinds.match(name).hasMatch())
            Fault(Place(node),
                  QStringLiteral("„%1“: картината трябва да е PNG, JPEG или SVG (.png, .jpg, .jpeg, .svg)")
                      .arg(key));
        return SourcePicture{name, Place(node)};
    }

    void ReadTest(const YAML::Node& root, TestSource& s) {
        auto e =
            Entries(root, {keys::Title, keys::Subject, keys::Author, keys::TestId, keys::ConfigurationVersion,
                           keys::Instructions, keys::Introduction, keys::Literature, keys::Material,
                           keys::Questions, keys::Appearance, keys::Effects});
        // The pointer it returns points into `e` and stays valid until ReadTest ends, as nothing
        // is removed from the map. A missing field has no node to point at, so its fault is placed
        // at the start of the file but still carries the field's name. The 0 in the field stands
        // for the test itself; questions count from 1.
        auto required = [&](const QString& key) -> const YAML::Node* {
            if (e.count(key)) return &e[key];
            const FieldScope field(*this, {0, key});
            Fault({1, 1}, QStringLiteral("липсва полето „%1“").arg(key));
            return nullptr;
        };
        if (const auto* n = required(keys::Title)) {
            const FieldScope field(*this, {0, keys::Title});
            s.title = Line(*n, keys::Title, sourcelimits::kMaxTitleLength);
            if (s.title.trimmed().isEmpty()) Fault(Place(*n), QStringLiteral("заглавието е празно"));
        }
        if (e.count(keys::Subject)) {
            const FieldScope field(*this, {0, keys::Subject});
            s.subject = Line(e[keys::Subject], keys::Subject);
        } else {
            // The title stands in only when the field is absent; a subject that is present but
            // empty stays empty. The title must be read before this.
            s.subject = s.title;
        }
        if (e.count(keys::Author)) {
            const FieldScope field(*this, {0, keys::Author});
            s.author = Line(e[keys::Author], keys::Author);
        }
        if (const auto* n = required(keys::TestId)) {
            const FieldScope field(*this, {0, keys::TestId});
            s.testId = Line(*n, keys::TestId);
            if (!kTestIdRe.match(s.testId).hasMatch() || s.testId.size() > sourcelimits::kMaxTestIdLength)
                Fault(Place(*n),
                      QStringLiteral("„код“: очакват се от 1 до %1 латински букви, цифри или „_“ "
                                     "(например QV_TAKE3); от него се именуват файловете в \\TEST\\")
                          .arg(sourcelimits::kMaxTestIdLength));
        }
        if (e.count(keys::ConfigurationVersion)) {
            const FieldScope field(*this, {0, keys::ConfigurationVersion});
            const YAML::Node& n = e[keys::ConfigurationVersion];
            s.configurationVersion = Line(n, keys::ConfigurationVersion);
            // One letter or digit followed by up to nine more characters makes the limit of 10.
            // "1.36" passes as "1" and ".36", while ".36" alone fails on its first character.
            static const QRegularExpression versionRe(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z._-]{0,9}$"));
            if (!versionRe.match(s.configurationVersion).hasMatch())
                Fault(Place(n), QStringLiteral("„версия“: очакват се от 1 до 10 латински букви, цифри, „.“, "
                                               "„-“ или „_“ (например 1.36); настройките на теста трябва да "
                                               "назовават същата версия"));
        }
        // Pairs each key with the list it fills, so the four texts are read in the same way. An
        // absent field leaves its list empty.
        const std::pair<const QString*, QStringList*> lists[] = {{&keys::Instructions, &s.instructions},
                                                                 {&keys::Introduction, &s.introduction},
                                                                 {&keys::Literature, &s.literature},
                                                                 {&keys::Material, &s.material}};
        for (const auto& [key, rows] : lists) {
            const FieldScope field(*this, {0, *key});
            if (e.count(*key)) *rows = Lines(e[*key], *key);
        }
        if (const auto* n = required(keys::Questions)) ReadQuestions(*n, s);
        if (e.count(keys::Appearance)) {
            const FieldScope field(*this, {0, keys::Appearance});
            s.appearance = ReadAppearance(e[keys::Appearance]);
        }
        if (e.count(keys::Effects)) {
            const FieldScope field(*this, {0, keys::Effects});
            s.effects = ReadEffects(e[keys::Effects]);
        }
    }

    void ReadQuestions(const YAML::Node& node, TestSource& s) {
        const FieldScope field(*this, {0, keys::Questions});
        if (!node.IsSequence()) {
            Fault(Place(node), QStringLiteral("„въпроси“: очаква се списък от въпроси, всеки започва с "
                                              "„- въпрос: ...“"));
            return;
        }
        // The number is taken from the count before the question is added, so it starts at 1.
        // ReadQuestion returns a question even for an item it cannot read, which keeps the numbers
        // equal to the positions in the file.
        for (const YAML::Node& item : node)
            s.questions.push_back(ReadQuestion(item, static_cast<int>(s.questions.size()) + 1));
        const int count = static_cast<int>(s.questions.size());
        if (count < sourcelimits::kMinQuestions || count > sourcelimits::kMaxQuestions)
            Fault(Place(node), QStringLiteral("тестът има %1 въпроса, а трябва да има от %2 до %3")
                                   .arg(count)
                                   .arg(sourcelimits::kMinQuestions)
                                   .arg(sourcelimits::kMaxQuestions));
        // The first question is read just below, and front() on an empty list is undefined.
        if (count == 0) return;
        // Question 1 sets the number that the others are compared with. A question with no answers
        // read is passed over, as its missing or unreadable list has been reported already.
        const qsizetype answers = s.questions.front().answers.size();
        for (int q = 1; q < count; ++q)
            if (s.questions[q].answers.size() != answers && !s.questions[q].answers.isEmpty()) {
                const FieldScope answersField(*this, {q + 1, keys::Answers});
                Fault(s.questions[q].place,
                      QStringLiteral("въпрос %1 има %2 отговора, а въпрос 1 има %3; всички въпроси трябва да "
                                     "имат еднакъв брой отговори")
                          .arg(q + 1)
                          .arg(s.questions[q].answers.size())
                          .arg(answers));
            }
    }

    // Reads the fields in an order that matters: the answers before the correct numbers, which are
    // checked against them. Every fault is recorded and the reading goes on, so the question
    // returned may be incomplete.
    SourceQuestion ReadQuestion(const YAML::Node& node, int number) {
        SourceQuestion q;
        q.place = Place(node);
        const FieldScope questionField(*this, {number, QString()});
        // Each use must be held in a named variable, because a scope that is not stored ends
        // within the same statement and later faults would lose their field.
        const auto field = [&](const QString& key) { return FieldScope(*this, {number, key}); };
        const QString name = QStringLiteral("въпрос %1").arg(number);
        if (!node.IsMap()) {
            Fault(q.place,
                  QStringLiteral("%1: очакват се полета „въпрос:“, „отговори:“, „верни:“").arg(name));
            return q;
        }
        auto e = Entries(node, {keys::Question, keys::Answers, keys::Correct, keys::Weight, keys::Argument,
                                keys::Explanation, keys::Picture, keys::ExplanationPicture,
                                keys::PictureDescription, keys::ExplanationPictureDescription,
                                keys::QuestionHelp, keys::AnswersHelp, keys::OtherHelp});
        for (const QString& key : {keys::Question, keys::Answers, keys::Correct})
            if (!e.count(key)) {
                const auto missing = field(key);
                Fault(q.place, QStringLiteral("%1: липсва полето „%2“").arg(name, key));
            }
        if (e.count(keys::Question)) {
            const auto text = field(keys::Question);
            q.text = Line(e[keys::Question], keys::Question);
            if (q.text.trimmed().isEmpty())
                Fault(Place(e[keys::Question]), QStringLiteral("%1: текстът на въпроса е празен").arg(name));
        }
        if (e.count(keys::Answers)) {
            const auto answers = field(keys::Answers);
            ReadAnswers(e[keys::Answers], name, q, number);
        }
        if (e.count(keys::Correct)) {
            const auto correct = field(keys::Correct);
            const YAML::Node& c = e[keys::Correct];
            // Comparing the number of faults before and after shows whether Numbers refused
            // anything. If it did, the list may be short or empty, and the checks below would add
            // misleading faults such as "no correct answer".
            const size_t faultsBefore = m_faults.size();
            q.correct = Numbers(c, keys::Correct, 1, 99);
            // Sorting serves both checks below: equal numbers become neighbours and the largest is
            // last. "3, 1, 3" becomes 1, 3, 3, which adjacent_find catches.
            std::sort(q.correct.begin(), q.correct.end());
            if (m_faults.size() != faultsBefore) {
                // the numbers themselves are wrong: named above
            } else if (q.correct.empty()) {
                Fault(Place(c), QStringLiteral("%1: няма верен отговор; очаква се „верни: НОМЕР“ (например "
                                               "„верни: 2“ или „верни: 1, 3“)")
                                    .arg(name));
            } else if (std::adjacent_find(q.correct.begin(), q.correct.end()) != q.correct.end()) {
                Fault(Place(c), QStringLiteral("%1: „верни“ назовава един отговор два пъти").arg(name));
            } else if (!q.answers.isEmpty() && q.correct.back() > q.answers.size()) {
                // The 99 given to Numbers is only a rough bound; this is the check against the
                // question's real answers. It is skipped when none were read, since every number
                // would then seem not to exist.
                Fault(Place(c), QStringLiteral("%1: верен отговор %2 не съществува; въпросът има %3 отговора")
                                    .arg(name)
                                    .arg(q.correct.back())
                                    .arg(q.answers.size()));
            }
        }
        if (e.count(keys::Weight)) {
            const auto weight = field(keys::Weight);
            // A weight that is present but wrong becomes 1 so that reading can go on; the recorded
            // fault still keeps the source from being accepted.
            q.weight = Number(e[keys::Weight], keys::Weight, 0, sourcelimits::kMaxWeight).value_or(1);
        }
        if (e.count(keys::Argument)) {
            const auto argument = field(keys::Argument);
            q.argument = YesNo(e[keys::Argument], keys::Argument);
        }
        if (e.count(keys::Explanation)) {
            const auto explanation = field(keys::Explanation);
            q.explanation = Lines(e[keys::Explanation], keys::Explanation);
        }
        // The picture of the question and that of its explanation follow the same rules, so both
        // go through one loop. The pointers lead into `q`, which has to outlive the loop.
        const std::tuple<const QString*, const QString*, std::optional<SourcePicture>*, QString*> pictures[] = {
            {&keys::Picture, &keys::PictureDescription, &q.picture, &q.pictureDescription},
            {&keys::ExplanationPicture, &keys::ExplanationPictureDescription, &q.explanationPicture,
             &q.explanationPictureDescription}};
        for (const auto& [key, descriptionKey, picture, description] : pictures) {
            // A description without its picture is a fault and is not stored. The opposite, a
            // picture without a description, passes here without one.
            if (e.count(*descriptionKey) && !e.count(*key)) {
                const auto descriptionField = field(*descriptionKey);
                Fault(Place(e[*descriptionKey]),
                      QStringLiteral("%1: „%2“ описва картина, а полето „%3“ липсва")
                          .arg(name, *descriptionKey, *key));
            }
            if (!e.count(*key)) continue;
            const auto pictureField = field(*key);
            *picture = Picture(e[*key], *key);
            // The picture is kept in spite of this fault, as it is with a refused name.
            if (number > sourcelimits::kMaxPictureQuestion)
                Fault(Place(e[*key]), QStringLiteral("%1: картини може да имат само въпроси от 1 до %2")
                                          .arg(name)
                                          .arg(sourcelimits::kMaxPictureQuestion));
            if (e.count(*descriptionKey)) {
                const auto descriptionField = field(*descriptionKey);
                *description = Line(e[*descriptionKey], *descriptionKey).trimmed();
            }
        }
        const std::pair<const QString*, QString*> helps[] = {{&keys::QuestionHelp, &q.questionHelp},
                                                             {&keys::AnswersHelp, &q.answersHelp},
                                                             {&keys::OtherHelp, &q.otherHelp}};
        for (const auto& [key, text] : helps)
            if (e.count(*key)) {
                const auto help = field(*key);
                *text = Line(e[*key], *key);
            }
        return q;
    }

    void ReadAnswers(const YAML::Node& node, const QString& name, SourceQuestion& q, int number) {
        if (!node.IsSequence()) {
            Fault(Place(node), QStringLiteral("%1: „отговори“: очаква се списък, всеки отговор на свой ред "
                                              "след „- “")
                                   .arg(name));
            return;
        }
        for (const YAML::Node& item : node) {
            // The answer's number is taken before the text is added, so the first is 1, the same
            // counting that the correct numbers use.
            const FieldScope answer(*this, {number, keys::Answers, static_cast<int>(q.answers.size()) + 1});
            const QString text = Line(item, keys::Answers);
            if (text.trimmed().isEmpty()) Fault(Place(item), QStringLiteral("%1: празен отговор").arg(name));
            // An empty answer is added as well. Leaving it out would move the later ones up, and
            // the correct numbers would point at the wrong answers.
            q.answers << text;
        }
        if (q.answers.size() < sourcelimits::kMinAnswers || q.answers.size() > sourcelimits::kMaxAnswers)
            Fault(Place(node), QStringLiteral("%1: има %2 отговора, а може да има от %3 до %4")
                                   .arg(name)
                                   .arg(q.answers.size())
                                   .arg(sourcelimits::kMinAnswers)
                                   .arg(sourcelimits::kMaxAnswers));
    }

    std::optional<SourceRgb> Colour(const YAML::Node& node, const QString& key) {
        // A number out of range is reported by Numbers, and often a second time below because
        // fewer than three are left. "128 128" has no bad number and gets only the fault about the
        // three expected.
        const std::vector<int> parts = Numbers(node, key, 0, 255);
        if (parts.size() == 3) return SourceRgb{parts[0], parts[1], parts[2]};
        Fault(Place(node), QStringLiteral("„%1“: очакват се три числа от 0 до 255: червено, зелено, синьо "
                                          "(например „128 128 128“)")
                               .arg(key));
        return std::nullopt;
    }

    SourceAppearance ReadAppearance(const YAML::Node& node) {
        // Starts from the defaults of SourceAppearance and overwrites only what the source gives
        // and what can be read. Faults inside all belong to the appearance field as a whole,
        // because no narrower scope is opened here.
        SourceAppearance a;
        if (!node.IsMap()) {
            Fault(Place(node), QStringLiteral("„изглед“: очакват се полета като „шрифт: ...“"));
            return a;
        }
        auto e = Entries(node, {keys::Font, keys::BoxFont, keys::FontSize, keys::WindowColour,
                                keys::BoxColour, keys::BoxTextColour, keys::ButtonColour});
        if (e.count(keys::Font)) {
            a.font = Line(e[keys::Font], keys::Font);
            if (a.font.trimmed().isEmpty()) Fault(Place(e[keys::Font]), QStringLiteral("„шрифт“ е празен"));
        }
        if (e.count(keys::BoxFont)) a.boxFont = Line(e[keys::BoxFont], keys::BoxFont);
        if (e.count(keys::FontSize))
            a.size = Number(e[keys::FontSize], keys::FontSize, 6, 72).value_or(a.size);
        const std::pair<const QString*, SourceRgb*> colours[] = {{&keys::WindowColour, &a.window},
                                                                 {&keys::BoxColour, &a.boxes},
                                                                 {&keys::BoxTextColour, &a.boxText},
                                                                 {&keys::ButtonColour, &a.buttons}};
        for (const auto& [key, rgb] : colours)
            if (e.count(*key)) *rgb = Colour(e[*key], *key).value_or(*rgb);
        return a;
    }

    std::vector<SourceEffect> ReadEffects(const YAML::Node& node) {
        std::vector<SourceEffect> out;
        // The kind is tested before the size, so the count is only asked of a list. With too many
        // effects none is read.
        if (!node.IsSequence() || node.size() < 1 || node.size() > sourcelimits::kMaxEffects) {
            Fault(Place(node), QStringLiteral("„ефекти“: очаква се списък от 1 до %1 ефекта, всеки с "
                                              "„- описание: ...“ и „стъпки: ...“")
                                   .arg(sourcelimits::kMaxEffects));
            return out;
        }
        for (const YAML::Node& item : node) {
            SourceEffect effect;
            const QString name = QStringLiteral("ефект %1").arg(out.size() + 1);
            if (!item.IsMap()) {
                Fault(Place(item), QStringLiteral("%1: очакват се полета „описание:“ и „стъпки:“").arg(name));
                continue;
            }
            auto e = Entries(item, {keys::Description, keys::Steps});
            if (!e.count(keys::Description) || !e.count(keys::Steps)) {
                Fault(Place(item), QStringLiteral("%1: очакват се полета „описание:“ и „стъпки:“").arg(name));
                continue;
            }
            effect.description = Line(e[keys::Description], keys::Description);
            if (effect.description.trimmed().isEmpty())
                Fault(Place(e[keys::Description]), QStringLiteral("%1: описанието е празно").arg(name));
            const std::vector<int> steps = Numbers(e[keys::Steps], keys::Steps, 1, 100);
            // A hundred numbers, each already held to 1 to 100, that are all different must
            // contain every number once. A list with 1 twice and 100 missing has the right length
            // but only 99 different values, and is refused.
            if (steps.size() != 100 || std::set<int>(steps.begin(), steps.end()).size() != 100)
                Fault(Place(e[keys::Steps]),
                      QStringLiteral("%1: очакват се 100 стъпки, всяко число от 1 до 100 точно по веднъж "
                                     "(10 реда по 10 числа, ред по ред на решетката)")
                          .arg(name));
            else
                std::copy(steps.begin(), steps.end(), effect.steps.begin());
            out.push_back(effect);
        }
        return out;
    }

    // The bytes as given; the places of encoding and NUL faults are offsets into these, while the
    // places of YAML nodes refer to m_text.
    QByteArray m_bytes;
    QByteArray m_text; // without the byte-order mark, line ends as LF
    int m_bomBytes = 0;
    QString m_file;
    SourceFaults m_faults;
    SourceField m_field; // the field being read
};

} // namespace

// Makes a new Parser for each call, so no faults or field are carried from one source to the next.
// Faults in the YAML come back in the result and are not thrown.
SourceParse ParseTestSource(const QByteArray& bytes, const QString& fileName) {
    return Parser(bytes, fileName).Run();
}

} // namespace izpit
