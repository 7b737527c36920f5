// Writing a test source: fields in a fixed order, each text in the plainest form that reads back the same.
#include "testsource/SourceWriter.h"

#include "testsource/SourceKeys.h"

#include <algorithm>
#include <yaml-cpp/yaml.h>

namespace izpit {
namespace {

// What yaml-cpp reads from "k: <written>", or nothing when it does not read as one text.
std::optional<QString> ReadBack(const QString& written, int indent = 0) {
    try {
        const YAML::Node root =
            YAML::Load((QString(indent, u' ') + QStringLiteral("k: ") + written).toStdString());
        const YAML::Node value = root["k"];
        if (!value.IsScalar()) return std::nullopt;
        return QString::fromStdString(value.Scalar());
    } catch (const YAML::Exception&) {
        return std::nullopt;
    }
}

QString DoubleQuoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\', out += c;
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out + u'"';
}

// One line of text: as it is when it reads back the same, otherwise in double quotes.
QString Scalar(const QString& text) {
    if (!text.isEmpty() && !text.contains(u'\t') && ReadBack(text) == text) return text;
    return DoubleQuoted(text);
}

class Writer {
  public:
    QByteArray Take() { return m_out.toUtf8(); }

    void Comment(const QString& text) { m_out += QStringLiteral("# ") + text + u'\n'; }
    // A blank line between parts; none right after a block that keeps its trailing empty lines.
    void Blank() {
        if (!m_keptEnd) m_out += u'\n';
        m_keptEnd = false;
    }

    void Field(int indent, const QString& key, const QString& value) {
        m_keptEnd = false;
        m_out += Indent(indent) + key + QStringLiteral(": ") + Scalar(value) + u'\n';
    }

    // Many lines: one line as a plain field, more as a block that keeps every line as written.
    void Lines(int indent, const QString& key, const QStringList& rows) {
        m_keptEnd = false;
        if (rows.size() == 1) return Field(indent, key, rows.front());
        const QString joined = rows.join(u'\n');
        const QString inner = Indent(indent + 2);
        QString header = QStringLiteral("|");
        // The indentation is read from the first line that is not empty, unless the header names it.
        const auto firstText =
            std::find_if(rows.begin(), rows.end(), [](const QString& r) { return !r.isEmpty(); });
        if (firstText != rows.end() && firstText->startsWith(u' ')) header += QStringLiteral("2");
        if (rows.isEmpty() || rows.back().isEmpty()) header += u'+';
        QString block = header + u'\n';
        for (const QString& row : rows)
            block += (row.isEmpty() ? QString() : inner + row) + u'\n';
        // The block is kept only when it reads back exactly; otherwise the escaped one-line form.
        const std::optional<QString> back = ReadBack(block, indent);
        if (back && (*back == joined + u'\n') && !joined.contains(u'\t') && !joined.contains(u'\r')) {
            m_out += Indent(indent) + key + QStringLiteral(": ") + block;
            m_keptEnd = header.endsWith(u'+');
            return;
        }
        // In one line the rows end with a line break, as a block's do, so that an empty last row stays.
        m_out += Indent(indent) + key + QStringLiteral(": ") + DoubleQuoted(joined + u'\n') + u'\n';
    }

    void Item(int indent, const QString& value) {
        m_keptEnd = false;
        m_out += Indent(indent) + QStringLiteral("- ") + Scalar(value) + u'\n';
    }
    void Key(int indent, const QString& key) {
        m_keptEnd = false;
        m_out += Indent(indent) + key + QStringLiteral(":\n");
    }
    // The first field of a list item: "- key: value" at the item's indent.
    void ItemField(int indent, const QString& key, const QString& value) {
        m_keptEnd = false;
        m_out += Indent(indent) + QStringLiteral("- ") + key + QStringLiteral(": ") + Scalar(value) + u'\n';
    }

  private:
    static QString Indent(int n) { return QString(n, u' '); }
    QString m_out;
    bool m_keptEnd = false;
};

QString NumbersText(const std::vector<int>& numbers, const QString& separator) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(separator);
}

QString ColourText(const SourceRgb& rgb) {
    return QStringLiteral("%1 %2 %3").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
}

void WriteQuestion(Writer& w, const SourceQuestion& q) {
    w.ItemField(2, keys::Question, q.text);
    if (!q.questionHelp.isEmpty()) w.Field(4, keys::QuestionHelp, q.questionHelp);
    if (q.picture) w.Field(4, keys::Picture, q.picture->file);
    if (q.picture && !q.pictureDescription.isEmpty())
        w.Field(4, keys::PictureDescription, q.pictureDescription);
    w.Key(4, keys::Answers);
    for (const QString& answer : q.answers)
        w.Item(6, answer);
    if (!q.answersHelp.isEmpty()) w.Field(4, keys::AnswersHelp, q.answersHelp);
    w.Field(4, keys::Correct, NumbersText(q.correct, QStringLiteral(", ")));
    if (q.weight != 1) w.Field(4, keys::Weight, QString::number(q.weight));
    if (q.argument) w.Field(4, keys::Argument, QStringLiteral("да"));
    if (!q.explanation.isEmpty()) w.Lines(4, keys::Explanation, q.explanation);
    if (q.explanationPicture) w.Field(4, keys::ExplanationPicture, q.explanationPicture->file);
    if (q.explanationPicture && !q.explanationPictureDescription.isEmpty())
        w.Field(4, keys::ExplanationPictureDescription, q.explanationPictureDescription);
    if (!q.otherHelp.isEmpty()) w.Field(4, keys::OtherHelp, q.otherHelp);
}

void WriteAppearance(Writer& w, const SourceAppearance& a) {
    w.Key(0, keys::Appearance);
    w.Field(2, keys::Font, a.font);
    w.Field(2, keys::BoxFont, a.boxFont);
    w.Field(2, keys::FontSize, QString::number(a.size));
    w.Field(2, keys::WindowColour, ColourText(a.window));
    w.Field(2, keys::BoxColour, ColourText(a.boxes));
    w.Field(2, keys::BoxTextColour, ColourText(a.boxText));
    w.Field(2, keys::ButtonColour, ColourText(a.buttons));
}

void WriteEffects(Writer& w, const std::vector<SourceEffect>& effects) {
    w.Key(0, keys::Effects);
    for (const SourceEffect& effect : effects) {
        w.ItemField(2, keys::Description, effect.description);
        QStringList rows;
        for (int r = 0; r < 10; ++r)
            rows << NumbersText(
                std::vector<int>(effect.steps.begin() + r * 10, effect.steps.begin() + r * 10 + 10),
                QStringLiteral(" "));
        w.Lines(4, keys::Steps, rows);
    }
}

} // namespace

QByteArray WriteTestSource(const TestSource& s) {
    Writer w;
    w.Comment(QStringLiteral("Тест за програмата „Изпит“ (текст в UTF-8). Проверка: izpit-pack check; "
                             "програма: izpit-pack build."));
    w.Field(0, keys::Title, s.title);
    if (s.subject != s.title) w.Field(0, keys::Subject, s.subject);
    if (!s.author.isEmpty()) w.Field(0, keys::Author, s.author);
    w.Field(0, keys::TestId, s.testId);
    if (!s.configurationVersion.isEmpty()) w.Field(0, keys::ConfigurationVersion, s.configurationVersion);
    const std::pair<const QString*, const QStringList*> lists[] = {{&keys::Instructions, &s.instructions},
                                                                   {&keys::Introduction, &s.introduction},
                                                                   {&keys::Literature, &s.literature},
                                                                   {&keys::Material, &s.material}};
    for (const auto& [key, rows] : lists) {
        if (rows->isEmpty()) continue;
        w.Blank();
        w.Lines(0, *key, *rows);
    }
    w.Blank();
    w.Key(0, keys::Questions);
    for (size_t i = 0; i < s.questions.size(); ++i) {
        if (i > 0) w.Blank();
        WriteQuestion(w, s.questions[i]);
    }
    if (s.appearance) {
        w.Blank();
        WriteAppearance(w, *s.appearance);
    }
    if (s.effects) {
        w.Blank();
        WriteEffects(w, *s.effects);
    }
    return w.Take();
}

} // namespace izpit
