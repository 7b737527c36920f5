// The test a teacher edits: snapshots of the test for undo, the source check for the faults.
#include "teacher/SourceDocument.h"

#include "platform/FileLimits.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"
#include "testsource/ExampleSource.h"
#include "testsource/SourceContent.h"
#include "testsource/SourceKeys.h"
#include "testsource/SourceParser.h"
#include "testsource/SourceWriter.h"
#include "testsource/SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>
#include <algorithm>

namespace izpit {

// One change: the state before and after it, and the field it is about.
class SourceEdit : public QUndoCommand {
  public:
    // `before` and `after` are whole snapshots of the test and its pictures, not differences. That
    // stays affordable because the QString and QByteArray values in them share their data until
    // one side is changed.
    SourceEdit(SourceDocument& document, const QString& label, SourceField where, SourceState before,
               SourceState after, QString mergeKey)
        : QUndoCommand(label), m_document(document), m_where(std::move(where)), m_before(std::move(before)),
          m_after(std::move(after)), m_mergeKey(std::move(mergeKey)) {}

    // Undo reports the same field as redo, so a listener is led to the place of the edit in both
    // directions.
    void undo() override { m_document.Restore(m_before, m_where); }
    // QUndoStack::push calls redo() at once, and that first call is what puts a fresh edit into
    // the document; Apply does not assign the state itself.
    void redo() override { m_document.Restore(m_after, m_where); }
    // An id of -1 tells the stack never to merge the command. Keyed edits all share id 1, so the
    // stack offers any two neighbours of them and mergeWith has to compare the keys.
    int id() const override { return m_mergeKey.isEmpty() ? -1 : 1; }
    // The stack calls this only for a command with an equal id, which is what the cast relies on.
    // Only m_after is taken over and m_before stays: after typing "а", "аб", "абв" into one field,
    // a single undo returns to the text before "а".
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const SourceEdit*>(other);
        if (next->m_mergeKey != m_mergeKey) return false;
        m_after = next->m_after;
        return true;
    }

  private:
    // A plain reference, so no command may outlive the document; the document's destructor empties
    // the stack for this reason.
    SourceDocument& m_document;
    SourceField m_where;
    SourceState m_before;
    SourceState m_after;
    // Empty for an edit that must stay a step of its own.
    QString m_mergeKey;
};

namespace {

// Whether the file beside the test holds these bytes; anything that cannot be read (a pipe, a device, a
// file too large to be a picture) does not.
bool SameBytes(const QString& path, const QByteArray& bytes) {
    // An unreadable or oversized file counts as different, so Save refuses to replace it rather
    // than taking it for the same picture.
    const LocalRead file = ReadLocalFile(path, filelimits::kPicture);
    return file.ok() && file.bytes == bytes;
}

// Splitting an empty text would give one empty row, so it is turned into no rows at all. A line
// break at the end does count: "a\n" gives the rows "a" and "".
QStringList Rows(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Only the number of answers is set here, 4 giving four empty texts; everything else keeps the
// defaults of SourceQuestion.
SourceQuestion EmptyQuestion(int answers) {
    SourceQuestion q;
    for (int i = 0; i < answers; ++i)
        q.answers << QString();
    return q;
}

TestSource NewTest() {
    TestSource s;
    s.questions.push_back(EmptyQuestion(4));
    return s;
}

// A name the source check accepts for a file of the test's folder: no path, no leading dot.
QString PlainPictureName(const QString& fileName) {
    // QFileInfo cuts the folder part by the rules of the running platform. Where the backslash is
    // no separator it stays in the name, and the loop below turns it, like a colon, into an
    // underscore.
    QString name = QFileInfo(fileName).fileName();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':') c = u'_';
    // Every leading dot goes, so "..a.png" becomes "a.png". A name made of dots alone ends up
    // empty and gets the fixed name below.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("kartina.png") : name;
}

// The test's one-line fields and texts of many lines, by key.
QString* LineField(TestSource& s, const QString& key) {
    // Returns a pointer into `s`, so the same lookup serves reading and writing. Null means that
    // the key is no one-line field, and the callers then try RowsField.
    if (key == keys::Title) return &s.title;
    if (key == keys::Subject) return &s.subject;
    if (key == keys::Author) return &s.author;
    if (key == keys::TestId) return &s.testId;
    if (key == keys::ConfigurationVersion) return &s.configurationVersion;
    return nullptr;
}
// Null here, after LineField has also given null, means that the key is no field of the test.
QStringList* RowsField(TestSource& s, const QString& key) {
    if (key == keys::Instructions) return &s.instructions;
    if (key == keys::Introduction) return &s.introduction;
    if (key == keys::Literature) return &s.literature;
    if (key == keys::Material) return &s.material;
    return nullptr;
}
// The explanation is absent because it is kept as rows, not as one text; QuestionField and
// SetQuestionField handle it themselves.
QString* QuestionLine(SourceQuestion& q, const QString& key) {
    if (key == keys::Question) return &q.text;
    if (key == keys::QuestionHelp) return &q.questionHelp;
    if (key == keys::AnswersHelp) return &q.answersHelp;
    if (key == keys::OtherHelp) return &q.otherHelp;
    return nullptr;
}
// Two kinds of nothing must be kept apart: a null pointer means the key names no picture field,
// while a pointer to an empty optional means the question has no picture there.
std::optional<SourcePicture>* PictureField(SourceQuestion& q, const QString& key) {
    if (key == keys::Picture) return &q.picture;
    if (key == keys::ExplanationPicture) return &q.explanationPicture;
    return nullptr;
}

} // namespace

SourceDocument::SourceDocument() : m_undo(std::make_unique<QUndoStack>()) {
    // Set directly and not through Apply, so a new document starts with an empty history and
    // counts as unmodified.
    m_state.source = NewTest();
}

SourceDocument::~SourceDocument() {
    m_undo->clear(); // the commands refer to the document
}

// Until there is a path the fixed source name stands in, so Faults has a file name to pass to the
// check for an unsaved test too.
QString SourceDocument::FileName() const {
    return m_path.isEmpty() ? QString::fromLatin1(kSourceFileName) : QFileInfo(m_path).fileName();
}

// Everything is read and parsed before Reset touches the document, which is why a failure leaves
// it as it was. A test with faults still opens as long as the parser gives a partial one; its
// faults are not returned here, since Faults() checks the text afresh.
SourceFaults SourceDocument::Open(const QString& path) {
    const LocalRead file = ReadLocalFile(path, filelimits::kTestSource);
    if (!file.ok()) return {{path, {}, file.Reason()}};
    const SourceParse parse = ParseTestSource(file.bytes, QFileInfo(path).fileName());
    if (!parse.partial) return parse.faults;
    // The lookup answers with either the bytes or a text.
    const PictureLookup folder = FolderPictures(QFileInfo(path).absolutePath());
    PictureFiles pictures;
    // A picture that does not load is left out of the map but stays named in its question, so the
    // check reports it as missing. Pictures are kept by name, so two questions naming the same
    // file share one entry.
    for (const SourceQuestion& q : parse.partial->questions)
        for (const auto* picture : {&q.picture, &q.explanationPicture})
            if (*picture)
                if (const auto bytes = folder((*picture)->file); std::holds_alternative<QByteArray>(bytes))
                    pictures[(*picture)->file] = std::get<QByteArray>(bytes);
    Reset(*parse.partial, pictures);
    // Must come after Reset, which empties the path.
    m_path = QFileInfo(path).absoluteFilePath();
    return {};
}

// The history goes first because its commands hold snapshots of the former test, and undoing one
// would bring that test back. An emptied stack is clean, so Modified() is false afterwards.
// Listeners get an empty field, as no single one changed.
void SourceDocument::Reset(const TestSource& source, const PictureFiles& pictures) {
    m_undo->clear();
    m_path.clear();
    Restore({source, pictures}, {});
}

// Works in two passes: the first compares every named picture with the folder and may refuse, the
// second writes. A refusal over one picture therefore leaves the folder untouched.
QString SourceDocument::Save(const QString& path) {
    // The folder of the new path, not of m_path, so saving to another place takes the pictures
    // along.
    const QDir folder = QFileInfo(path).absoluteDir();
    std::vector<std::pair<QString, QByteArray>> toWrite;
    for (const SourceQuestion& q : m_state.source.questions)
        for (const auto* picture : {&q.picture, &q.explanationPicture}) {
            if (!*picture) continue;
            const auto it = m_state.pictures.find((*picture)->file);
            if (it == m_state.pictures.end()) continue; // a missing picture stays a fault of the check
            const QString existing = folder.filePath(it->first);
            if (QFileInfo::exists(existing)) {
                // An identical file is already in place and needs no writing, which is the usual
                // case when a test is saved again.
                if (SameBytes(existing, it->second)) continue;
                return QStringLiteral("В папката „%1“ вече има друг файл „%2“; тестът не е записан. Изберете "
                                      "друга папка или махнете този файл.")
                    .arg(QDir::toNativeSeparators(folder.absolutePath()), it->first);
            }
            // A picture named by several questions is queued once.
            if (std::none_of(toWrite.begin(), toWrite.end(),
                             [&](const auto& w) { return w.first == it->first; }))
                toWrite.emplace_back(it->first, it->second);
        }
    QString reason;
    // Stops at the first failure, with the path and the clean mark still unchanged. Pictures
    // written before it stay in the folder, and the next attempt finds them identical and passes
    // over them.
    for (const auto& [name, bytes] : toWrite)
        if (!ReplaceFileWhole(folder.filePath(name), bytes, &reason))
            return QStringLiteral("Картината „%1“ не е записана: %2").arg(name, reason);
    // The source goes last, so a failed picture never leaves a new source that names files not yet
    // written.
    if (!ReplaceFileWhole(path, Text(), &reason))
        return QStringLiteral("Тестът не е записан: %1").arg(reason);
    m_path = QFileInfo(path).absoluteFilePath();
    // Marks the present place in the history as saved: undoing from here makes Modified() true,
    // and redoing back makes it false again.
    m_undo->setClean();
    // The test has not changed, but its path and modified state may have, so the listeners are
    // told with an empty field.
    for (const auto& listener : m_listeners)
        listener({});
    return {};
}

// Both Save and Faults take their text from here, so the check sees the bytes that a save would
// write.
QByteArray SourceDocument::Text() const {
    return WriteTestSource(m_state.source);
}

// The check runs only when asked for and its result is kept until Restore drops it, so repeated
// calls between two edits cost nothing. The returned reference is good only until the next change.
const SourceFaults& SourceDocument::Faults() {
    if (!m_faults) {
        m_faults = CompileTestSource(Text(), FileName(), PictureFilesLookup(), SvgPictureRenderer()).faults;
    }
    return *m_faults;
}

PictureLookup SourceDocument::PictureFilesLookup() const {
    return [&pictures = m_state.pictures](const QString& name) -> std::variant<QByteArray, QString> {
        const auto it = pictures.find(name);
        // The string side of the variant marks failure and carries the message; the byte side is
        // the picture.
        if (it == pictures.end()) return MissingPictureText(name);
        return it->second;
    };
}

bool SourceDocument::Apply(const QString& label, const SourceField& where, const Change& change,
                           const QString& mergeKey) {
    // The change works on a copy. When it returns false the copy is thrown away, and the state,
    // the history and the listeners notice nothing; the setters use this for values that are
    // invalid or already there.
    SourceState after = m_state;
    if (!change(after)) return false;
    // The push runs redo() and so Restore, which means the new state is in place and the listeners
    // have been called before Apply returns.
    m_undo->push(new SourceEdit(*this, label, where, m_state, std::move(after), mergeKey));
    return true;
}

// New edits, undo, redo and Reset all pass through here. The state is replaced and the old faults
// dropped before any listener runs, so a listener that asks for Faults() gets those of the new
// state.
void SourceDocument::Restore(const SourceState& state, const SourceField& where) {
    m_state = state;
    m_faults.reset();
    for (const auto& listener : m_listeners)
        listener(where);
}

// Turns a number counted from 1 into a pointer into `state`: 3 gives questions[2], while 0 or one
// past the last gives null. The pointer does not survive an insertion or removal in the list.
SourceQuestion* SourceDocument::Question(SourceState& state, int question) const {
    if (question < 1 || question > static_cast<int>(state.source.questions.size())) return nullptr;
    return &state.source.questions[question - 1];
}

// Question number 0 in the field stands for the test itself. Successive edits of one key share a
// merge key and become one undo step.
void SourceDocument::SetTestField(const QString& key, const QString& value) {
    Apply(
        QStringLiteral("„%1“").arg(key), {0, key},
        [&](SourceState& s) {
            // The subject is compared with the old title, so this must happen before the title is
            // overwritten. With both "A", a new title "B" changes both; with the subject "X" only
            // the title changes. Being one edit, both are undone together.
            if (QString* line = LineField(s.source, key)) {
                if (*line == value) return false;
                // The subject follows the title until it is given a text of its own.
                if (key == keys::Title && s.source.subject == s.source.title) s.source.subject = value;
                *line = value;
                return true;
            }
            QStringList* rows = RowsField(s.source, key);
            // An unknown key ends here too, without an entry in the history.
            if (!rows || *rows == Rows(value)) return false;
            *rows = Rows(value);
            return true;
        },
        QStringLiteral("0/") + key);
}

QString SourceDocument::TestField(const QString& key) const {
    // The const is cast away only to share the lookups with the setter; nothing is written through
    // the pointers.
    TestSource& s = const_cast<TestSource&>(m_state.source);
    if (const QString* line = LineField(s, key)) return *line;
    if (const QStringList* rows = RowsField(s, key)) return rows->join(u'\n');
    return {};
}

QString SourceDocument::QuestionField(const SourceQuestion& q, const QString& key) {
    SourceQuestion& question = const_cast<SourceQuestion&>(q);
    if (const QString* line = QuestionLine(question, key)) return *line;
    // Joined with the same line break that Rows splits at. A key that is no text field gives an
    // empty text.
    if (key == keys::Explanation) return q.explanation.join(u'\n');
    return {};
}

// The merge key holds the question's number as well, so typing into the same field of another
// question starts a new undo step.
void SourceDocument::SetQuestionField(int question, const QString& key, const QString& value) {
    Apply(
        QStringLiteral("въпрос %1: „%2“").arg(question).arg(key), {question, key},
        [&](SourceState& s) {
            SourceQuestion* q = Question(s, question);
            if (!q) return false;
            if (QString* line = QuestionLine(*q, key)) {
                if (*line == value) return false;
                *line = value;
                return true;
            }
            if (key != keys::Explanation || q->explanation == Rows(value)) return false;
            q->explanation = Rows(value);
            return true;
        },
        QStringLiteral("%1/%2").arg(question).arg(key));
}

void SourceDocument::SetAnswer(int question, int item, const QString& text) {
    Apply(
        QStringLiteral("въпрос %1: отговор %2").arg(question).arg(item), {question, keys::Answers, item},
        [&](SourceState& s) {
            SourceQuestion* q = Question(s, question);
            // The order matters: the question and the item's range are tested before the answer is
            // read. Item 2 is answers[1].
            if (!q || item < 1 || item > q->answers.size() || q->answers[item - 1] == text) return false;
            q->answers[item - 1] = text;
            return true;
        },
        QStringLiteral("%1/%2/%3").arg(question).arg(keys::Answers).arg(item));
}

// No merge key, so each change of the count is undone separately and brings back the texts of
// dropped answers.
void SourceDocument::SetAnswerCount(int question, int count) {
    Apply(QStringLiteral("въпрос %1: брой отговори").arg(question), {question, keys::Answers},
          [&](SourceState& s) {
              SourceQuestion* q = Question(s, question);
              if (!q || count < sourcelimits::kMinAnswers || count > sourcelimits::kMaxAnswers ||
                  count == q->answers.size())
                  return false;
              while (q->answers.size() < count)
                  q->answers << QString();
              // Cuts from the end when the count goes down: from 6 to 4, answers 5 and 6 go. After
              // the loop above has added answers it changes nothing.
              q->answers.resize(count);
              return true;
          });
}

void SourceDocument::SetCorrect(int question, int item, bool correct) {
    Apply(QStringLiteral("въпрос %1: верен отговор %2").arg(question).arg(item),
          {question, keys::Correct, item}, [&](SourceState& s) {
              SourceQuestion* q = Question(s, question);
              // The limit is the greatest number of answers allowed, not this question's present
              // number, so a mark beyond its answers can still be set or cleared.
              if (!q || item < 1 || item > sourcelimits::kMaxAnswers) return false;
              std::vector<int>& c = q->correct;
              const bool now = std::find(c.begin(), c.end(), item) != c.end();
              if (now == correct) return false;
              // Inserting at the upper bound keeps an ascending list ascending: 3 put into 1, 4
              // gives 1, 3, 4. The test above has already ruled out a duplicate and the removal of
              // an item that is not there.
              if (correct)
                  c.insert(std::upper_bound(c.begin(), c.end(), item), item);
              else
                  c.erase(std::find(c.begin(), c.end(), item));
              return true;
          });
}

// Steps in a row merge: going from 1 over 2 to 3 is undone to 1 at once.
void SourceDocument::SetWeight(int question, int weight) {
    Apply(
        QStringLiteral("въпрос %1: тежест").arg(question), {question, keys::Weight},
        [&](SourceState& s) {
            SourceQuestion* q = Question(s, question);
            if (!q || q->weight == weight) return false;
            q->weight = weight;
            return true;
        },
        QStringLiteral("%1/%2").arg(question).arg(keys::Weight));
}

void SourceDocument::SetArgument(int question, bool argument) {
    Apply(QStringLiteral("въпрос %1: аргумент").arg(question), {question, keys::Argument},
          [&](SourceState& s) {
              SourceQuestion* q = Question(s, question);
              if (!q || q->argument == argument) return false;
              q->argument = argument;
              return true;
          });
}

// Any key other than the explanation's gives the question's own picture. The reference points into
// `q` and lives no longer than it.
const std::optional<SourcePicture>& SourceDocument::PictureOf(const SourceQuestion& q, const QString& key) {
    return key == keys::ExplanationPicture ? q.explanationPicture : q.picture;
}

QString FreePictureName(const QString& wanted, const std::function<bool(const QString&)>& taken) {
    if (!taken(wanted)) return wanted;
    const QFileInfo info(wanted);
    // Only the last suffix is split off, so "a.b.png" is followed by "a.b-2.png". The loop ends
    // only when `taken` lets a name through.
    const QString base = info.completeBaseName(), suffix = info.suffix();
    for (int n = 2;; ++n) {
        const QString name = QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(suffix);
        if (!taken(name)) return name;
    }
}

// Picks the name first, against both memory and the folder, then makes the edit. An empty result
// means that the question does not exist or the key names no picture.
QString SourceDocument::SetPicture(int question, const QString& key, const QString& fileName,
                                   const QByteArray& bytes) {
    const QString plain = PlainPictureName(fileName);
    const QDir folder = m_path.isEmpty() ? QDir() : QFileInfo(m_path).absoluteDir();
    // The same bytes under the same name are the same picture; any other file of that name is another.
    const auto taken = [&](const QString& name) {
        // Pictures in memory decide before the disk is looked at. If "kartina.png" is held with
        // other bytes, the new one becomes "kartina-2.png"; with the same bytes the name is
        // reused.
        const auto it = m_state.pictures.find(name);
        if (it != m_state.pictures.end()) return it->second != bytes;
        if (m_path.isEmpty()) return false;
        const QString existing = folder.filePath(name);
        // A different file on disk also takes the name, because Save would refuse to write over
        // it.
        return QFileInfo::exists(existing) && !SameBytes(existing, bytes);
    };
    const QString name = FreePictureName(plain, taken);
    const bool done =
        Apply(QStringLiteral("въпрос %1: „%2“").arg(question).arg(key), {question, key}, [&](SourceState& s) {
            SourceQuestion* q = Question(s, question);
            std::optional<SourcePicture>* picture = q ? PictureField(*q, key) : nullptr;
            if (!picture) return false;
            *picture = SourcePicture{name, {}};
            // The bytes of a replaced picture stay in the map under their old name. Save goes by
            // the names in the questions, so such leftovers are not written.
            s.pictures[name] = bytes;
            return true;
        });
    return done ? name : QString();
}

void SourceDocument::ClearPicture(int question, const QString& key) {
    Apply(QStringLiteral("въпрос %1: без „%2“").arg(question).arg(key), {question, key}, [&](SourceState& s) {
        SourceQuestion* q = Question(s, question);
        std::optional<SourcePicture>* picture = q ? PictureField(*q, key) : nullptr;
        // Clearing where there is no picture adds no undo step.
        if (!picture || !*picture) return false;
        picture->reset();
        return true;
    });
}

// `after` is also the index of the new question: with 5 questions, 2 inserts at index 2 and makes
// it question 3.
bool SourceDocument::AddQuestion(int after) {
    return Apply(QStringLiteral("нов въпрос"), {after + 1, keys::Question}, [&](SourceState& s) {
        auto& questions = s.source.questions;
        const int count = static_cast<int>(questions.size());
        if (count >= sourcelimits::kMaxQuestions || after < 0 || after > count) return false;
        // An opened test may have a first question with too few answers, so the number taken from
        // it is raised to the minimum.
        const int answers = questions.empty() ? 4 : static_cast<int>(questions.front().answers.size());
        questions.insert(questions.begin() + after,
                         EmptyQuestion(std::max(answers, sourcelimits::kMinAnswers)));
        return true;
    });
}

bool SourceDocument::RemoveQuestion(int question) {
    // The field points to the question before the removed one; for the first question that is 0,
    // the test itself.
    return Apply(QStringLiteral("махнат въпрос %1").arg(question), {question - 1, QString()},
                 [&](SourceState& s) {
                     if (!Question(s, question)) return false;
                     s.source.questions.erase(s.source.questions.begin() + (question - 1));
                     return true;
                 });
}

bool SourceDocument::DuplicateQuestion(int question) {
    return Apply(QStringLiteral("копие на въпрос %1").arg(question), {question + 1, keys::Question},
                 [&](SourceState& s) {
                     const SourceQuestion* q = Question(s, question);
                     if (!q || static_cast<int>(s.source.questions.size()) >= sourcelimits::kMaxQuestions)
                         return false;
                     // Copied first because `q` points into the vector, whose elements may move on
                     // insertion. The index `question` is the place right after the original.
                     const SourceQuestion copy = *q;
                     s.source.questions.insert(s.source.questions.begin() + question, copy);
                     return true;
                 });
}

bool SourceDocument::MoveQuestion(int question, int by) {
    const int to = question + by;
    return Apply(QStringLiteral("преместен въпрос %1").arg(question), {to, QString()}, [&](SourceState& s) {
        const int count = static_cast<int>(s.source.questions.size());
        // Refuses a target outside the list, so nothing wraps round or stops at the end.
        if (!Question(s, question) || to < 1 || to > count || by == 0) return false;
        auto& questions = s.source.questions;
        const SourceQuestion moved = questions[question - 1];
        questions.erase(questions.begin() + (question - 1));
        // After the removal, index to - 1 is the final place in both directions. Moving question 2
        // of A B C D by 2 gives A C D, then A C D B.
        questions.insert(questions.begin() + (to - 1), moved);
        return true;
    });
}

} // namespace izpit
