// Importing GIFT and Aiken quizzes: their multiple-choice questions (and GIFT's true/false ones).
#include "testsource/QuizImport.h"

#include "common/LineEnds.h"
#include "testsource/SourceParser.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cstring>
#include <set>

namespace izpit {
namespace {

// A test around imported questions: named after the file, the code made of its Latin letters and digits.
TestSource Frame(const QString& fileName) {
    TestSource s;
    // completeBaseName drops only the last suffix, so "quiz.v2.txt" gives the title "quiz.v2".
    s.title = QFileInfo(fileName).completeBaseName();
    s.subject = s.title;
    // The code is built from the upper-cased title, keeping ASCII letters, digits and "_" until
    // the length limit is reached. "История-7b.txt" gives "7B": the Cyrillic letters and the
    // hyphen fall out.
    for (const QChar c : s.title.toUpper())
        if (s.testId.size() < sourcelimits::kMaxTestIdLength && c.unicode() < 0x80 &&
            (c.isLetterOrNumber() || c == u'_'))
            s.testId += c;
    // A name with no Latin letter or digit, such as one written wholly in Cyrillic, would leave
    // the code empty, so a fixed one stands in.
    if (s.testId.isEmpty()) s.testId = QStringLiteral("TEST");
    return s;
}

// The line starts of a text, so that the place of any offset is found without counting from the start.
class LineIndex {
  public:
    // The first start is 0 even for an empty text, so Place finds a line start at or before any
    // clamped offset. A start is also recorded after a final line break, one past the last byte.
    explicit LineIndex(const QByteArray& bytes) : m_bytes(bytes) {
        m_starts.push_back(0);
        for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1))
            m_starts.push_back(i + 1);
    }
    // upper_bound finds the first line start beyond the offset, and the one before it is the
    // offset's line. For "ab\ncd" the starts are 0 and 3; offset 4 falls after 3, the second
    // start, so the line is 2. Only the bytes from that start up to the offset go to
    // PlaceOfOffset, which supplies the column.
    SourcePlace Place(qsizetype offset) const {
        offset = std::clamp<qsizetype>(offset, 0, m_bytes.size());
        const auto line = std::upper_bound(m_starts.begin(), m_starts.end(), offset) - 1;
        const SourcePlace inLine = PlaceOfOffset(m_bytes.mid(*line, offset - *line), offset - *line);
        return {static_cast<int>(line - m_starts.begin()) + 1, inLine.column};
    }

  private:
    // A reference, not a copy: the byte array must outlive the index and keep its content, or the
    // starts no longer fit it.
    const QByteArray& m_bytes;
    std::vector<qsizetype> m_starts;
};

// A character no text may hold: a NUL cuts every text at it, and the other control characters show as
// nothing or as boxes. Raw or written as an HTML entity ("&#0;"), the fault is the same.
QString ControlCharacterFault(char32_t code) {
    if (code == 0) return QStringLiteral("знак с код 0 (NUL) в текста; файлът трябва да е обикновен текст");
    return QStringLiteral("знак с код %1 (управляващ знак) в текста; файлът трябва да е обикновен текст")
        .arg(static_cast<uint>(code));
}

// The first control character of the lines (line breaks and tabs are gone from them already).
std::optional<char32_t> FirstControlCharacter(const QStringList& lines) {
    // The lines are walked by code point, not by UTF-16 unit, so the value returned is the one the
    // fault text prints. The category covers 0x00 to 0x1F and 0x7F to 0x9F.
    for (const QString& line : lines)
        for (const char32_t c : line.toUcs4())
            if (QChar::category(c) == QChar::Other_Control) return c;
    return std::nullopt;
}

// The common ground of the two format readers. A derived Run fills a TestSource through Add,
// reports through Fault and Note, and hands the source to Result, which decides whether it may
// leave. A reader serves one file: its lists and counters are not reset.
class Reader {
  public:
    // The index is built on the member m_bytes, not on the parameter, because it keeps a reference
    // and the parameter may be gone before the reader is.
    Reader(const QByteArray& bytes, const QString& file) : m_bytes(bytes), m_file(file), m_lines(m_bytes) {}

  protected:
    // The first screenful of faults is listed, the rest only counted.
    void Fault(qsizetype offset, const QString& message) {
        // With the limit of 20, a file with 25 faults lists the first 20 and leaves m_unlisted at
        // 5, which Result turns into one closing entry.
        if (m_faults.size() < static_cast<size_t>(kMaxListedImportFaults))
            m_faults.push_back({m_file, m_lines.Place(offset), message});
        else
            ++m_unlisted;
    }
    // Notes have no limit and do not stop an import; Result returns them with or without a source.
    void Note(qsizetype offset, const QString& message) {
        m_notes.push_back({m_file, m_lines.Place(offset), message});
    }
    SourcePlace Place(qsizetype offset) const { return m_lines.Place(offset); }
    // NUL is looked for first because it is valid UTF-8 and needs its own message. Run reads no
    // question after a false here, so the file gets this one fault instead of a trail of others
    // caused by misread bytes.
    bool CheckEncoding() {
        if (const qsizetype nul = m_bytes.indexOf('\0'); nul >= 0) {
            Fault(nul, ControlCharacterFault(0));
            return false;
        }
        const qsizetype bad = FirstInvalidUtf8(m_bytes);
        if (bad < 0) return true;
        Fault(bad, QStringLiteral("файлът не е в кодиране UTF-8; запишете го като UTF-8"));
        return false;
    }
    // A text without the byte-order marks an editor may leave inside it: they are no part of it.
    static QString Text(const QByteArray& bytes) {
        // The marks go before simplified(), since they are not white space and would keep the
        // blanks on both sides of them apart. simplified() then trims the ends and makes one space
        // of every run of white space.
        return QString::fromUtf8(bytes).remove(QChar(0xFEFF)).simplified();
    }
    // Both summaries are pushed straight into m_faults, past the limit in Fault, so they appear
    // even when the list is already full. They carry an empty place because they concern the whole
    // file.
    QuizImport Result(TestSource&& s) {
        if (m_questions > sourcelimits::kMaxQuestions)
            m_faults.push_back({m_file,
                                {},
                                QStringLiteral("файлът има %1 въпроса, а един тест може да има най-много %2; "
                                               "разделете въпросите в няколко файла")
                                    .arg(m_questions)
                                    .arg(sourcelimits::kMaxQuestions)});
        if (m_unlisted > 0)
            m_faults.push_back(
                {m_file, {}, QStringLiteral("и още %1 грешки, които не са изброени").arg(m_unlisted)});
        QuizImport out;
        out.faults = m_faults;
        out.notes = m_notes;
        // A single fault withholds the whole source: a caller gets every question or none.
        if (m_faults.empty()) out.source = std::move(s);
        return out;
    }
    // `at` is where a fault of the question is reported, `start` where the question begins.
    void Add(TestSource& s, SourceQuestion q, qsizetype at, qsizetype start) {
        // Takes the question by value and keeps it only if it passes. A rejected question does not
        // raise m_questions, so the number in the "too many questions" fault counts only questions
        // that were otherwise acceptable.
        if (q.answers.size() > sourcelimits::kMaxAnswers) {
            Fault(at, QStringLiteral("въпросът има %1 отговора, а може да има най-много %2")
                          .arg(q.answers.size())
                          .arg(sourcelimits::kMaxAnswers));
            return;
        }
        // In GIFT this catches a question whose answers all carry no credit, such as {~a ~b},
        // which the checks in GiftReader::Answers let through.
        if (q.correct.empty()) {
            Fault(at, QStringLiteral("въпросът няма верен отговор"));
            return;
        }
        // Beyond a test's questions they are only counted: the import is refused with their number.
        if (++m_questions > sourcelimits::kMaxQuestions) return;
        q.place = Place(start);
        s.questions.push_back(std::move(q));
    }

    // Must stay declared before m_lines: members are initialised in order of declaration, and the
    // index scans these bytes while it is being built.
    QByteArray m_bytes;
    QString m_file;
    LineIndex m_lines;
    SourceFaults m_faults;
    SourceFaults m_notes;
    int m_unlisted = 0;
    // Goes on counting past the limit although the questions are no longer stored, so that Result
    // can name the real number.
    int m_questions = 0;
};

// The formats a GIFT text may be written in.
enum class TextFormat { Plain, Html, Markdown };

// A GIFT text in its format as the program's text: paragraphs and line breaks as lines, entities
// resolved. What the text boxes cannot show is left out and named in `dropped`.
QStringList PlainLines(const QString& text, TextFormat format, std::set<QString>& dropped) {
    // Plain text was already brought to one line by Until, so it passes unchanged; an empty text
    // gives no line at all.
    if (format == TextFormat::Plain) return text.isEmpty() ? QStringList() : QStringList{text};
    QString plain;
    if (format == TextFormat::Html) {
        // Matches opening and closing tags alike. "<b>x</b>" therefore reports twice, and the set
        // keeps one entry.
        static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([A-Za-z][A-Za-z0-9]*)"));
        for (auto m = tag.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1).toLower();
            // These tags only lay the text out; their breaks survive as line ends in the plain
            // text, so nothing is reported as dropped.
            if (QStringList{u"p"_qs, u"br"_qs, u"div"_qs, u"span"_qs}.contains(name)) continue;
            if (QStringList{u"b"_qs, u"strong"_qs, u"i"_qs, u"em"_qs, u"u"_qs, u"sub"_qs, u"sup"_qs}.contains(
                    name))
                dropped.insert(QStringLiteral("получер, курсив, подчертан, горен или долен индекс"));
            else if (name == u"img")
                dropped.insert(QStringLiteral("картина в текста"));
            else if (name == u"a")
                dropped.insert(QStringLiteral("връзка (текстът ѝ остава)"));
            else
                dropped.insert(QStringLiteral("<%1>").arg(name));
        }
        plain = QTextDocumentFragment::fromHtml(text).toPlainText();
    } else {
        // A single "*" or "_" counts as emphasis only at the start or after white space and with a
        // non-blank behind it: "*важно*" matches, while "2 * 3" and "a_b" do not.
        static const QRegularExpression emphasis(QStringLiteral("\\*\\*|__|(^|\\s)[*_]\\S"));
        static const QRegularExpression link(QStringLiteral("\\]\\("));
        if (emphasis.match(text).hasMatch()) dropped.insert(QStringLiteral("получер или курсив"));
        // An image, "![x](y)", also contains the "](" of a link, so it has to be tested first or
        // it would be reported as a link.
        if (text.contains(u"!["))
            dropped.insert(QStringLiteral("картина в текста"));
        else if (link.match(text).hasMatch())
            dropped.insert(QStringLiteral("връзка (текстът ѝ остава)"));
        QTextDocument document;
        document.setMarkdown(text);
        plain = document.toPlainText();
    }
    // An image leaves this placeholder character in the plain text. It goes before the lines are
    // split, so a paragraph that held only an image becomes blank and is dropped.
    plain.remove(QChar::ObjectReplacementCharacter);
    QStringList lines;
    for (const QString& line : plain.split(u'\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    return lines;
}

// Walks the file with one byte index. The helpers take an index and return the one to go on from,
// except Until, which moves its argument. ReadQuestion consumes at least its "{" or runs to the
// end of the file, so the loop in Run makes progress even on faulty questions.
class GiftReader : Reader {
  public:
    using Reader::Reader;

    QuizImport Run() {
        TestSource s = Frame(m_file);
        if (!CheckEncoding()) return Result(std::move(s));
        const QByteArray& b = m_bytes;
        // The UTF-8 byte-order mark is skipped here because otherwise it would stand before a
        // leading "::", "//" or "$CATEGORY:" and hide it.
        qsizetype i = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (i < b.size()) {
            i = SkipBlankAndComments(i);
            // Trailing blanks and comments can end the file here; without this exit they would be
            // read as a question with no answers.
            if (i >= b.size()) break;
            // A category line is passed over whole, so the questions of all categories end up in
            // one test, in the order of the file.
            if (QByteArrayView(b).sliced(i).startsWith("$CATEGORY:")) {
                i = LineEnd(i);
                continue;
            }
            i = ReadQuestion(i, s);
        }
        return Result(std::move(s));
    }

  private:
    qsizetype LineEnd(qsizetype i) const {
        const qsizetype end = m_bytes.indexOf('\n', i);
        return end < 0 ? m_bytes.size() : end + 1;
    }
    // `i` may equal the size, where the slice is empty and nothing matches, but must not exceed
    // it.
    bool At(qsizetype i, const char* text) const {
        return QByteArrayView(m_bytes).sliced(i).startsWith(text);
    }

    // Blanks, line ends and "//" comment lines.
    qsizetype SkipBlankAndComments(qsizetype i) const {
        // A comment is recognised only as the first thing on a line. The index returned lies past
        // the indentation of the first line with content, or at the end of the file.
        while (i < m_bytes.size()) {
            qsizetype j = i;
            while (j < m_bytes.size() && (m_bytes[j] == ' ' || m_bytes[j] == '\t' || m_bytes[j] == '\r'))
                ++j;
            if (j < m_bytes.size() && m_bytes[j] == '\n')
                i = j + 1;
            else if (At(j, "//"))
                i = LineEnd(j);
            else
                return j;
        }
        return i;
    }

    // A text in its format as the program's lines; a control character its entities made is a fault
    // at `at`, as a raw one would be.
    QStringList Converted(const QString& text, TextFormat format, std::set<QString>& dropped, qsizetype at) {
        const QStringList lines = PlainLines(text, format, dropped);
        if (format != TextFormat::Plain)
            if (const std::optional<char32_t> control = FirstControlCharacter(lines))
                Fault(at, ControlCharacterFault(*control));
        return lines;
    }

    // Text up to one of `stops` that is not escaped with "\"; escapes resolved, line breaks as spaces.
    QString Until(qsizetype& i, const char* stops) const {
        // Leaves `i` on the stop character, not after it, or at the end of the file. With the
        // stops "=~#}", the bytes `2\=2 =4` give "2=2" and `i` rests on the second, unescaped "=".
        // Comparing single bytes is sound in UTF-8, because the bytes of a non-ASCII character are
        // all above 0x7F and the stops are ASCII.
        QByteArray out;
        while (i < m_bytes.size()) {
            const char c = m_bytes[i];
            if (c == '\\' && i + 1 < m_bytes.size()) {
                const char n = m_bytes[i + 1];
                out += n == 'n' ? ' ' : n;
                i += 2;
                continue;
            }
            // strchr also finds the terminating zero of `stops`, so a NUL byte would count as a
            // stop without the first test.
            if (c != '\0' && std::strchr(stops, c)) break;
            out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
            ++i;
        }
        return Text(out);
    }

    // The format a text names at its start ("[html]"), taken off the text.
    static TextFormat TakeFormat(QString& text, TextFormat otherwise) {
        // Matches only at the very start, which holds for an indented tag too because Until has
        // trimmed the text. "[moodle]" is treated as plain; without a tag the text keeps the
        // format passed in `otherwise`.
        static const QRegularExpression format(QStringLiteral("^\\[(html|moodle|plain|markdown)\\]\\s*"));
        const auto m = format.match(text);
        if (!m.hasMatch()) return otherwise;
        text.remove(0, m.capturedLength());
        const QString name = m.captured(1);
        return name == u"html"       ? TextFormat::Html
               : name == u"markdown" ? TextFormat::Markdown
                                     : TextFormat::Plain;
    }

    // One answer as written: its mark ("=" or "~"), the weight of a "%50%" prefix, its text and the
    // feedback after "#".
    struct Answer {
        // The offset of the mark itself, so that a fault points at this one answer and not at the
        // question.
        qsizetype at = 0;
        bool marked = false; // "="
        // Empty when no weight was written, which differs from a written "%0%": "=" without a
        // weight is worth 100, "=%0%" nothing.
        std::optional<double> percent;
        QString text;
        QString feedback;
    };

    // The weight an answer gives, in percent: "=" alone is 100, "~" alone is 0.
    static double Credit(const Answer& a) { return a.percent.value_or(a.marked ? 100.0 : 0.0); }

    // Reads one question and returns the index to go on from. After most faults that is just past
    // the question's "}", so one run can report the faults of several questions. The source is
    // touched only through Add at the end.
    qsizetype ReadQuestion(qsizetype i, TestSource& s) {
        const qsizetype start = i;
        if (At(i, "::")) { // a title: not part of the question
            const qsizetype close = m_bytes.indexOf("::", i + 2);
            // With no closing "::" the index goes to the end of the file, and the check for a
            // missing "{" below reports the question at its start.
            i = close < 0 ? m_bytes.size() : close + 2;
        }
        QString before = Until(i, "{");
        // The format named before the "{" holds for the whole question: its answers, feedback and
        // the text after the "}" are converted by it.
        const TextFormat format = TakeFormat(before, TextFormat::Plain);
        if (i >= m_bytes.size()) {
            Fault(start, QStringLiteral("въпросът няма отговори; очаква се „{“ с отговорите, например "
                                        "„{=верен ~грешен ~грешен}“"));
            return i;
        }
        // Kept for the faults that concern the answers as a whole; faults of a single answer use
        // its own offset.
        const qsizetype open = i++;
        SourceQuestion q;
        std::vector<Answer> answers;
        std::optional<bool> trueFalse;
        // Each pass reads one item of the answer block, chosen by its first character. The order
        // of the tests matters: "####" must come before "#", and a "#" with nothing before it must
        // be told from feedback.
        for (;;) {
            while (i < m_bytes.size() && QChar::isSpace(static_cast<uchar>(m_bytes[i])))
                ++i;
            if (i >= m_bytes.size()) {
                Fault(open, QStringLiteral("липсва затварящата „}“ на отговорите"));
                return i;
            }
            const char c = m_bytes[i];
            if (c == '}') {
                ++i;
                break;
            }
            // Looked for only where an item may begin; Until does not know it, so the "//" of a
            // web address inside an answer stays text.
            if (At(i, "//")) { // a comment line inside the answers
                i = LineEnd(i);
                continue;
            }
            if (At(i, "####")) {
                i += 4;
                q.explanation << Until(i, "}");
                continue;
            }
            // A "#" before any answer opens a numeric question, as in {#3:1}. Once an answer or a
            // true/false word has been read, the same character starts feedback.
            if (c == '#' && answers.empty() && !trueFalse) {
                Fault(i, QStringLiteral("числовите въпроси не се поддържат; поддържат се въпроси с избор"));
                return SkipPastBrace(i);
            }
            if (c == '#') { // feedback on the answer before it
                ++i;
                const QString feedback = Until(i, "=~}");
                if (!answers.empty())
                    answers.back().feedback = feedback;
                else if (!feedback
                              .isEmpty()) // of a true/false question: for the wrong, then the right answer
                    q.explanation << feedback;
                continue;
            }
            if (c != '=' && c != '~') {
                const qsizetype at = i;
                const QString word = Until(i, "}#").toUpper();
                const bool isTrue = word == u"T" || word == u"TRUE";
                // The word is accepted once and only before any other answer; its upper-casing
                // above makes "{true}" and "{T}" equal.
                if (answers.empty() && !trueFalse && (isTrue || word == u"F" || word == u"FALSE")) {
                    trueFalse = isTrue;
                    continue;
                }
                Fault(at, QStringLiteral("очаква се „=“ пред верен или „~“ пред грешен отговор"));
                return SkipPastBrace(i);
            }
            Answer a;
            a.at = i++;
            a.marked = c == '=';
            static const QRegularExpression weight(QStringLiteral("^%(-?[0-9]+(\\.[0-9]+)?)%"));
            // The weight is matched in a window of 12 bytes read as Latin-1, where one byte is one
            // character. That makes capturedLength a count of bytes, which can be added to `i`.
            const auto m = weight.match(QString::fromLatin1(m_bytes.mid(i, 12)));
            if (m.hasMatch()) {
                a.percent = m.captured(1).toDouble();
                i += m.capturedLength();
            }
            a.text = Until(i, "=~#}");
            // "->" marks a pair of a matching question, which has no single right answer to
            // import.
            if (a.text.contains(QStringLiteral("->"))) {
                Fault(a.at, QStringLiteral(
                                "въпросите за съпоставяне не се поддържат; поддържат се въпроси с избор"));
                return SkipPastBrace(i);
            }
            answers.push_back(std::move(a));
        }
        // Only the rest of the line that holds the "}" belongs to the question; the next line
        // starts something new.
        QString after = Until(i, "\n");
        // Called for its effect on the text: a tag there is removed, but the question's own format
        // stays in force.
        TakeFormat(after, format);
        std::set<QString> dropped;
        q.text = Converted(before, format, dropped, start).join(u' ');
        // Text after the braces makes a gap question: "Морето е {=Черно ~Бяло} и дълбоко." becomes
        // "Морето е _____ и дълбоко."
        if (!after.isEmpty())
            q.text += QStringLiteral(" _____ ") + Converted(after, format, dropped, start).join(u' ');
        if (trueFalse) {
            // The two answers stand in a fixed order, so {T} gives the correct answer 1 and {F}
            // gives 2.
            q.answers << QStringLiteral("Вярно") << QStringLiteral("Невярно");
            q.correct = {*trueFalse ? 1 : 2};
        } else if (!Answers(answers, format, dropped, q, open)) {
            // Answers has already reported the fault, and `i` is past the question, so reading
            // goes on with the next one.
            return i;
        }
        // Converted only now because Answers has just added the feedback of the single answers
        // behind the general one. One entry may become several lines.
        QStringList explanation;
        for (const QString& line : q.explanation)
            explanation << Converted(line, format, dropped, open);
        q.explanation = explanation;
        // Only the HTML and Markdown conversions fill `dropped`, so the choice between two names
        // below is enough. A converted question that lost nothing gets no note.
        if (!dropped.empty())
            Note(start, QStringLiteral("въпросът е в %1 и е превърнат в обикновен текст; махнато е: %2")
                            .arg(format == TextFormat::Html ? u"HTML"_qs : u"Markdown"_qs,
                                 QStringList(dropped.begin(), dropped.end()).join(QStringLiteral(", "))));
        Add(s, std::move(q), open, start);
        return i;
    }

    // The answers of a multiple-choice question, when the program scores them exactly as the weights
    // say: one answer with all the credit, none with part of it or with points taken away.
    bool Answers(const std::vector<Answer>& answers, TextFormat format, std::set<QString>& dropped,
                 SourceQuestion& q, qsizetype open) {
        // Looks at the mark, not at the weight. {=a =b}, a short-answer question, has no "~" and
        // is refused here.
        const bool anyWrong =
            std::any_of(answers.begin(), answers.end(), [](const Answer& a) { return !a.marked; });
        if (answers.empty() || !anyWrong) {
            Fault(open, QStringLiteral("поддържат се само въпроси с избор (поне един отговор с „~“) и "
                                       "въпроси „вярно/невярно“"));
            return false;
        }
        // Weights of exactly 0 and 100 pass; "~%50%" and "~%-100%" are refused at the answer that
        // carries them. Both numbers are exact in a double, so comparing with != is reliable.
        for (const Answer& a : answers) {
            const double credit = Credit(a);
            if (credit != 0 && credit != 100) {
                Fault(a.at,
                      QStringLiteral("отговорът дава част от точките (%1 %); програмата дава точки само за "
                                     "изцяло верен отговор, затова оставете един верен отговор без "
                                     "„%…%“ или опишете въпроса в теста (верни: …) както искате да се "
                                     "оценява")
                          .arg(credit));
                return false;
            }
        }
        // Counts credit, not marks, so "~%100%" counts as a full answer. A count of 0 is not
        // refused here; Add does that.
        const auto full =
            std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return Credit(a) == 100; });
        if (full > 1) {
            Fault(open,
                  QStringLiteral("въпросът има %1 отговора с пълни точки („=“), всеки от тях верен сам; "
                                 "програмата не може да приеме всеки от тях като верен; оставете един „=“")
                      .arg(full));
            return false;
        }
        // Answers are numbered from 1. {=София#Да ~Варна#Не} gives the answers София and Варна,
        // correct {1}, and the explanations „София“: Да and „Варна“: Не.
        for (size_t d = 0; d < answers.size(); ++d) {
            const Answer& a = answers[d];
            q.answers << Converted(a.text, format, dropped, a.at).join(u' ');
            if (Credit(a) == 100) q.correct.push_back(static_cast<int>(d) + 1);
            if (!a.feedback.isEmpty())
                q.explanation << QStringLiteral("„%1“: %2").arg(q.answers.back(), a.feedback);
        }
        return true;
    }

    // Gives up on the current question after a fault, so that Run resumes at the following one;
    // without a "}" it ends the file.
    qsizetype SkipPastBrace(qsizetype i) const {
        const qsizetype close = m_bytes.indexOf('}', i);
        return close < 0 ? m_bytes.size() : close + 1;
    }
};

// Reads line by line with questionAt as its state: negative between questions, otherwise the
// offset where the open question began. The first non-blank line opens a question, option lines
// add answers, and an "ANSWER:" line closes it.
class AikenReader : Reader {
  public:
    using Reader::Reader;

    QuizImport Run() {
        TestSource s = Frame(m_file);
        if (!CheckEncoding()) return Result(std::move(s));
        static const QRegularExpression option(QStringLiteral("^([A-Z])[.)]\\s+(.*)$"));
        // Accepts several letters parted by commas, so "ANSWER: A, C" marks two correct answers.
        static const QRegularExpression answer(QStringLiteral("^ANSWER:\\s*([A-Z](\\s*,\\s*[A-Z])*)\\s*$"));
        SourceQuestion q;
        qsizetype questionAt = -1;
        // The option letters read so far, in step with q.answers: the position of a letter here is
        // the position of its answer.
        QString letters;
        qsizetype offset = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (offset < m_bytes.size()) {
            qsizetype end = m_bytes.indexOf('\n', offset);
            if (end < 0) end = m_bytes.size();
            const QString line =
                QString::fromUtf8(m_bytes.mid(offset, end - offset)).remove(QChar(0xFEFF)).trimmed();
            // Taken before the offset moves on, so a fault points at the start of this line; the
            // offset may then pass the size by one, which ends the loop.
            const qsizetype at = offset;
            offset = end + 1;
            if (line.isEmpty()) continue;
            // Comes before the option and answer patterns, so the first line of a question is its
            // text even if it looks like "A. ...".
            if (questionAt < 0) {
                questionAt = at;
                q = SourceQuestion{};
                q.text = line;
                letters.clear();
                continue;
            }
            if (const auto m = option.match(line); m.hasMatch()) {
                const QChar letter = m.captured(1).front();
                // The expected letter follows from the number read so far: after A and B it is C.
                // A letter out of turn is still stored, so an "ANSWER:" line naming it does not
                // cause a second fault.
                if (letter != QChar(char16_t(u'A' + letters.size())))
                    Fault(at, QStringLiteral("очаква се отговор с буква %1")
                                  .arg(QChar(char16_t(u'A' + letters.size()))));
                letters += letter;
                q.answers << m.captured(2);
                continue;
            }
            // With the options A to D, "ANSWER: A, C" finds the positions 0 and 2 and gives the
            // correct answers 1 and 3.
            if (const auto m = answer.match(line); m.hasMatch()) {
                for (const QString& l : m.captured(1).split(u',')) {
                    const qsizetype d = letters.indexOf(l.trimmed());
                    if (d < 0)
                        Fault(at,
                              QStringLiteral("верният отговор „%1“ не е сред отговорите").arg(l.trimmed()));
                    else
                        q.correct.push_back(static_cast<int>(d) + 1);
                }
                // The letters may be written in any order; the list is kept ascending.
                std::sort(q.correct.begin(), q.correct.end());
                if (q.answers.size() < sourcelimits::kMinAnswers)
                    Fault(at, QStringLiteral("въпросът има по-малко от %1 отговора")
                                  .arg(sourcelimits::kMinAnswers));
                else
                    Add(s, std::move(q), questionAt, questionAt);
                // Closes the question whether it was added or refused; the moved-from `q` is
                // replaced when the next one opens.
                questionAt = -1;
                continue;
            }
            if (q.answers.isEmpty()) {
                q.text += u' ' + line; // a question written on several lines
                continue;
            }
            // Once an option has been read, a line of another shape no longer continues the
            // question. The question stays open, so its "ANSWER:" line is still read.
            Fault(at, QStringLiteral("очаква се отговор „B. текст“ или ред „ANSWER: буква“"));
        }
        // The file ended while a question was open; earlier ones were closed by their own
        // "ANSWER:" line.
        if (questionAt >= 0) Fault(questionAt, QStringLiteral("въпросът няма ред „ANSWER: буква“"));
        return Result(std::move(s));
    }
};

} // namespace

// The readers see LF line ends only, whichever the teacher's editor wrote; the places they name stay
// the lines and columns of the file itself.
QuizImport ImportQuiz(const QByteArray& bytes, const QString& fileName, QuizFormat format) {
    const QByteArray text = WithLfLineEnds(bytes);
    return format == QuizFormat::Gift ? GiftReader(text, fileName).Run() : AikenReader(text, fileName).Run();
}

// Looks only for the word at a line start, with or without indentation, and does not check the
// letters after it. Invalid UTF-8 does not stop the guess; the import that follows reports it.
QuizFormat GuessQuizFormat(const QByteArray& bytes) {
    static const QRegularExpression answerLine(QStringLiteral("(^|\\n)\\s*ANSWER:"));
    return answerLine.match(QString::fromUtf8(WithLfLineEnds(bytes))).hasMatch() ? QuizFormat::Aiken
                                                                                 : QuizFormat::Gift;
}

} // namespace izpit
