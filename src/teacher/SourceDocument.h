// The test a teacher edits in the window: a test source and the bytes of its pictures in memory, changed
// by operations that can be undone, checked by the source check after each change, and read from and
// written to the same UTF-8 file and picture folder as izpit-pack uses.
#pragma once

#include "testsource/SourceContent.h"
#include "testsource/TestSource.h"

#include <QByteArray>
#include <QUndoStack>
#include <functional>
#include <map>
#include <memory>

namespace izpit {

// The pictures of a test by file name.
using PictureFiles = std::map<QString, QByteArray>;

// Everything an operation changes: the test and its pictures.
struct SourceState {
    TestSource source;
    PictureFiles pictures;
};

class SourceDocument {
  public:
    SourceDocument(); // a new test of one empty question, not yet saved anywhere
    ~SourceDocument();
    SourceDocument(const SourceDocument&) = delete;
    SourceDocument& operator=(const SourceDocument&) = delete;

    // Reads a source file and the pictures it names from its folder. A file that is not a readable
    // test source leaves the document as it was and gives the faults that say why.
    SourceFaults Open(const QString& path);
    // A test made elsewhere (an import), unsaved; the undo history starts again.
    void Reset(const TestSource& source, const PictureFiles& pictures = {});
    // Writes the pictures the test names into the folder of `path`, then the source into `path`, each
    // file replaced whole. A different file of a picture's name already in that folder is never written
    // over: the save is refused with its name. Empty when saved; otherwise why not.
    QString Save(const QString& path);

    const TestSource& Source() const { return m_state.source; }
    const PictureFiles& Pictures() const { return m_state.pictures; }
    // The pictures as a source's lookup (valid while the document lives and is not changed).
    PictureLookup PictureFilesLookup() const;
    QString Path() const { return m_path; } // empty until saved or opened
    QString FileName() const;               // the name of the source file inside the payload
    bool Modified() const { return !m_undo->isClean(); }

    // The source check of the test as it is now, in the check's own words, each fault with its field.
    const SourceFaults& Faults();
    // The source text as it would be saved.
    QByteArray Text() const;

    // The test's own one-line fields (keys::Title, Subject, Author, TestId) and texts of many lines
    // (keys::Instructions, Introduction, Literature, Material), one row a line.
    void SetTestField(const QString& key, const QString& value);
    QString TestField(const QString& key) const;

    // A question's text fields (keys::Question, QuestionHelp, AnswersHelp, OtherHelp, Explanation).
    void SetQuestionField(int question, const QString& key, const QString& value);
    static QString QuestionField(const SourceQuestion& q, const QString& key);
    // Answer `item`, 1 up to the question's number of answers (2..6, new answers empty).
    void SetAnswer(int question, int item, const QString& text);
    void SetAnswerCount(int question, int count);
    void SetCorrect(int question, int item, bool correct);
    void SetWeight(int question, int weight);
    void SetArgument(int question, bool argument);
    // A picture (keys::Picture or keys::ExplanationPicture) from a file's bytes; a name another picture
    // already has is changed to one of its own. Returns the name the test uses.
    QString SetPicture(int question, const QString& key, const QString& fileName, const QByteArray& bytes);
    void ClearPicture(int question, const QString& key);
    static const std::optional<SourcePicture>& PictureOf(const SourceQuestion& q, const QString& key);

    // Question operations; questions count from 1. Each returns false and changes nothing when it
    // cannot be done (a 41st question, a question that does not exist, a move past either end).
    bool AddQuestion(int after); // a new question after `after` (0: first), as many answers as question 1
    bool RemoveQuestion(int question);
    bool DuplicateQuestion(int question);
    bool MoveQuestion(int question, int by);

    QUndoStack& History() { return *m_undo; }

    // Called after every change with the field that changed (after an undo or redo too).
    void OnChange(std::function<void(const SourceField&)> listener) {
        m_listeners.push_back(std::move(listener));
    }

  private:
    friend class SourceEdit;
    using Change = std::function<bool(SourceState&)>;
    // Applies `change` to a copy of the state and pushes it; edits with the same non-empty merge key in
    // a row are undone together (the letters of one word typed into one field).
    bool Apply(const QString& label, const SourceField& where, const Change& change,
               const QString& mergeKey = {});
    void Restore(const SourceState& state, const SourceField& where);
    SourceQuestion* Question(SourceState& state, int question) const;

    SourceState m_state;
    QString m_path;
    std::unique_ptr<QUndoStack> m_undo;
    std::vector<std::function<void(const SourceField&)>> m_listeners;
    std::optional<SourceFaults> m_faults; // the check of the current state, once asked for
};

// A picture file name for `wanted` that `taken` does not hold: "kartina.png", "kartina-2.png", ...
QString FreePictureName(const QString& wanted, const std::function<bool(const QString&)>& taken);

} // namespace izpit
