// Importing GIFT and Aiken quizzes: their multiple-choice questions (and GIFT's true/false ones).
#include "testsource/QuizImport.h"

#include "testsource/SourceParser.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>

namespace izpit {
namespace {

// A test around imported questions: named after the file, the code made of its Latin letters and digits.
TestSource Frame(const QString& fileName) {
    TestSource s;
    s.title = QFileInfo(fileName).completeBaseName();
    s.subject = s.title;
    for (const QChar c : s.title.toUpper())
        if (s.testId.size() < sourcelimits::kMaxTestIdLength && c.unicode() < 0x80 &&
            (c.isLetterOrNumber() || c == u'_'))
            s.testId += c;
    if (s.testId.isEmpty()) s.testId = QStringLiteral("TEST");
    return s;
}

class Reader {
  public:
    Reader(const QByteArray& bytes, const QString& file) : m_bytes(bytes), m_file(file) {}

  protected:
    void Fault(qsizetype offset, const QString& message) {
        m_faults.push_back({m_file, PlaceOfOffset(m_bytes, offset), message});
    }
    bool CheckEncoding() {
        const qsizetype bad = FirstInvalidUtf8(m_bytes);
        if (bad < 0) return true;
        Fault(bad, QStringLiteral("файлът не е в кодиране UTF-8; запишете го като UTF-8"));
        return false;
    }
    QuizImport Result(TestSource&& s) {
        QuizImport out;
        out.faults = m_faults;
        if (m_faults.empty()) out.source = std::move(s);
        return out;
    }
    void Add(TestSource& s, SourceQuestion q, qsizetype at) {
        if (q.answers.size() > sourcelimits::kMaxAnswers) {
            Fault(at, QStringLiteral("въпросът има %1 отговора, а може да има най-много %2")
                          .arg(q.answers.size())
                          .arg(sourcelimits::kMaxAnswers));
            return;
        }
        if (q.correct.empty()) {
            Fault(at, QStringLiteral("въпросът няма верен отговор"));
            return;
        }
        s.questions.push_back(std::move(q));
    }

    QByteArray m_bytes;
    QString m_file;
    SourceFaults m_faults;
};

class GiftReader : Reader {
  public:
    using Reader::Reader;

    QuizImport Run() {
        TestSource s = Frame(m_file);
        if (!CheckEncoding()) return Result(std::move(s));
        const QByteArray& b = m_bytes;
        qsizetype i = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (i < b.size()) {
            i = SkipBlankAndComments(i);
            if (i >= b.size()) break;
            if (b.mid(i, 10) == "$CATEGORY:") {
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

    qsizetype SkipBlankAndComments(qsizetype i) const {
        while (i < m_bytes.size()) {
            qsizetype j = i;
            while (j < m_bytes.size() && (m_bytes[j] == ' ' || m_bytes[j] == '\t' || m_bytes[j] == '\r'))
                ++j;
            if (j < m_bytes.size() && m_bytes[j] == '\n')
                i = j + 1;
            else if (m_bytes.mid(j, 2) == "//")
                i = LineEnd(j);
            else
                return j;
        }
        return i;
    }

    // Text up to one of `stops` that is not escaped with "\"; escapes resolved, line breaks as spaces.
    QString Until(qsizetype& i, const char* stops) const {
        QByteArray out;
        while (i < m_bytes.size()) {
            const char c = m_bytes[i];
            if (c == '\\' && i + 1 < m_bytes.size()) {
                const char n = m_bytes[i + 1];
                out += n == 'n' ? ' ' : n;
                i += 2;
                continue;
            }
            if (std::strchr(stops, c)) break;
            out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
            ++i;
        }
        return QString::fromUtf8(out).simplified();
    }

    static QString WithoutFormat(QString text) {
        static const QRegularExpression format(QStringLiteral("^\\[(html|moodle|plain|markdown)\\]\\s*"));
        return text.remove(format);
    }

    qsizetype ReadQuestion(qsizetype i, TestSource& s) {
        const qsizetype start = i;
        if (m_bytes.mid(i, 2) == "::") { // a title: not part of the question
            const qsizetype close = m_bytes.indexOf("::", i + 2);
            i = close < 0 ? m_bytes.size() : close + 2;
        }
        const QString before = WithoutFormat(Until(i, "{"));
        if (i >= m_bytes.size()) {
            Fault(start, QStringLiteral("въпросът няма отговори; очаква се „{“ с отговорите, например "
                                        "„{=верен ~грешен ~грешен}“"));
            return i;
        }
        const qsizetype open = i++;
        SourceQuestion q;
        q.place = PlaceOfOffset(m_bytes, start);
        bool any = false, wrong = false;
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
            if (m_bytes.mid(i, 4) == "####") {
                i += 4;
                const QString general = Until(i, "}");
                if (!general.isEmpty()) q.explanation << general;
                continue;
            }
            if (c == '#' && !any) {
                Fault(i, QStringLiteral("числовите въпроси не се поддържат; поддържат се въпроси с избор"));
                return SkipPastBrace(i);
            }
            if (c == '#') { // feedback on the answer before it: not part of a test
                ++i;
                Until(i, "=~}");
                continue;
            }
            if (c != '=' && c != '~') {
                const qsizetype at = i;
                const QString word = Until(i, "}#").toUpper();
                const bool isTrue = word == u"T" || word == u"TRUE";
                if (!any && (isTrue || word == u"F" || word == u"FALSE")) {
                    q.answers << QStringLiteral("Вярно") << QStringLiteral("Невярно");
                    q.correct = {isTrue ? 1 : 2};
                    any = wrong = true;
                    continue;
                }
                Fault(at, QStringLiteral("очаква се „=“ пред верен или „~“ пред грешен отговор"));
                return SkipPastBrace(i);
            }
            const qsizetype at = i++;
            int percent = c == '=' ? 100 : 0;
            static const QRegularExpression weight(QStringLiteral("^%(-?[0-9.]+)%"));
            const auto m = weight.match(QString::fromLatin1(m_bytes.mid(i, 12)));
            if (m.hasMatch()) {
                percent = static_cast<int>(m.captured(1).toDouble());
                i += m.capturedLength();
            }
            const QString answer = Until(i, "=~#}");
            if (answer.contains(QStringLiteral("->"))) {
                Fault(at, QStringLiteral(
                              "въпросите за съпоставяне не се поддържат; поддържат се въпроси с избор"));
                return SkipPastBrace(i);
            }
            any = true;
            if (c == '~') wrong = true;
            q.answers << answer;
            if (percent > 0) q.correct.push_back(static_cast<int>(q.answers.size()));
        }
        const QString after = WithoutFormat(Until(i, "\n"));
        q.text = after.isEmpty() ? before : before + QStringLiteral(" _____ ") + after;
        if (!any || !wrong) {
            Fault(open, QStringLiteral("поддържат се само въпроси с избор (поне един отговор с „~“) и "
                                       "въпроси „вярно/невярно“"));
            return i;
        }
        Add(s, std::move(q), open);
        return i;
    }

    qsizetype SkipPastBrace(qsizetype i) const {
        const qsizetype close = m_bytes.indexOf('}', i);
        return close < 0 ? m_bytes.size() : close + 1;
    }
};

class AikenReader : Reader {
  public:
    using Reader::Reader;

    QuizImport Run() {
        TestSource s = Frame(m_file);
        if (!CheckEncoding()) return Result(std::move(s));
        static const QRegularExpression option(QStringLiteral("^([A-Z])[.)]\\s+(.*)$"));
        static const QRegularExpression answer(QStringLiteral("^ANSWER:\\s*([A-Z](\\s*,\\s*[A-Z])*)\\s*$"));
        SourceQuestion q;
        qsizetype questionAt = -1;
        QString letters;
        qsizetype offset = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (offset < m_bytes.size()) {
            qsizetype end = m_bytes.indexOf('\n', offset);
            if (end < 0) end = m_bytes.size();
            const QString line = QString::fromUtf8(m_bytes.mid(offset, end - offset)).trimmed();
            const qsizetype at = offset;
            offset = end + 1;
            if (line.isEmpty()) continue;
            if (questionAt < 0) {
                questionAt = at;
                q = SourceQuestion{};
                q.place = PlaceOfOffset(m_bytes, at);
                q.text = line;
                letters.clear();
                continue;
            }
            if (const auto m = option.match(line); m.hasMatch()) {
                const QChar letter = m.captured(1).front();
                if (letter != QChar(char16_t(u'A' + letters.size())))
                    Fault(at, QStringLiteral("очаква се отговор с буква %1")
                                  .arg(QChar(char16_t(u'A' + letters.size()))));
                letters += letter;
                q.answers << m.captured(2);
                continue;
            }
            if (const auto m = answer.match(line); m.hasMatch()) {
                for (const QString& l : m.captured(1).split(u',')) {
                    const qsizetype d = letters.indexOf(l.trimmed());
                    if (d < 0)
                        Fault(at,
                              QStringLiteral("верният отговор „%1“ не е сред отговорите").arg(l.trimmed()));
                    else
                        q.correct.push_back(static_cast<int>(d) + 1);
                }
                std::sort(q.correct.begin(), q.correct.end());
                if (q.answers.size() < sourcelimits::kMinAnswers)
                    Fault(at, QStringLiteral("въпросът има по-малко от %1 отговора")
                                  .arg(sourcelimits::kMinAnswers));
                else
                    Add(s, std::move(q), questionAt);
                questionAt = -1;
                continue;
            }
            if (q.answers.isEmpty()) {
                q.text += u' ' + line; // a question written on several lines
                continue;
            }
            Fault(at, QStringLiteral("очаква се отговор „B. текст“ или ред „ANSWER: буква“"));
        }
        if (questionAt >= 0) Fault(questionAt, QStringLiteral("въпросът няма ред „ANSWER: буква“"));
        return Result(std::move(s));
    }
};

} // namespace

QuizImport ImportQuiz(const QByteArray& bytes, const QString& fileName, QuizFormat format) {
    return format == QuizFormat::Gift ? GiftReader(bytes, fileName).Run()
                                      : AikenReader(bytes, fileName).Run();
}

QuizFormat GuessQuizFormat(const QByteArray& bytes) {
    static const QRegularExpression answerLine(QStringLiteral("(^|\\n)\\s*ANSWER:"));
    return answerLine.match(QString::fromUtf8(bytes)).hasMatch() ? QuizFormat::Aiken : QuizFormat::Gift;
}

} // namespace izpit
