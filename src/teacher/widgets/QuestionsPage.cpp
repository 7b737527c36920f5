// The page "Въпроси".
#include "teacher/widgets/QuestionsPage.h"

#include "platform/LocalFiles.h"
#include "teacher/widgets/FieldEditors.h"
#include "teacher/widgets/PicturePicker.h"
#include "teacher/widgets/TeacherWindow.h"
#include "teacher/widgets/TestPage.h"
#include "testsource/SourceKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace izpit {

namespace {

// Edits the questions of the test: a list on the left, the fields of the selected question on the
// right, and the faults of the whole test below them. Controls write to the window's
// SourceDocument, whose change callback refreshes the list and the editor at once and the faults
// after a short delay. The number of the selected question, counted from 1, is kept by the window,
// so choosing a row or a fault goes through SetSelectedQuestion. While a refresh fills the
// controls, m_showing is set, and handlers of signals that programmatic changes also emit must
// test it before they write to the document.
constexpr int kFieldRole = Qt::UserRole;
// Each change restarts the timer, so three keystrokes 100 ms apart bring one check, 300 ms after
// the last of them.
constexpr int kCheckDelayMs = 300;

QPushButton* Button(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setAccessibleName(name);
    return button;
}

// The list's line of a question: its number and the start of its text.
QString ListLine(int number, const SourceQuestion& q) {
    const QString text = q.text.trimmed().isEmpty() ? QStringLiteral("(без текст)") : q.text.trimmed();
    return QStringLiteral("%1. %2").arg(number).arg(text.left(60));
}

} // namespace

// Focus already inside the page is left where it is, so a field chosen there is not taken from the
// teacher. With no question the text editor is disabled and is passed over.
void QuestionsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown from the keyboard, the page goes on where the teacher writes: the text of the question.
    if (!isAncestorOf(QApplication::focusWidget()) && m_text->isEnabled())
        m_text->setFocus(Qt::TabFocusReason);
}

// The controls are made before the callbacks are registered and the first refresh runs, because
// RefreshList and RefreshEditor touch nearly all of them without testing for null.
QuestionsPage::QuestionsPage(TeacherWindow& window) : m_window(window) {
    SourceDocument& document = window.Document();

    // The list and its operations.
    m_list = new QListWidget;
    m_list->setAccessibleName(QStringLiteral("Списък на въпросите"));
    m_list->setWordWrap(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_add = Button(QStringLiteral("&Добави"), QStringLiteral("Добави въпрос"));
    m_duplicate = Button(QStringLiteral("Д&ублирай"), QStringLiteral("Дублирай въпроса"));
    m_remove = Button(QStringLiteral("&Махни"), QStringLiteral("Махни въпроса"));
    m_up = Button(QStringLiteral("&Нагоре"), QStringLiteral("Премести въпроса нагоре"));
    m_down = Button(QStringLiteral("На&долу"), QStringLiteral("Премести въпроса надолу"));
    auto* listLabel = new QLabel(QStringLiteral("&Въпроси:"));
    listLabel->setBuddy(m_list);
    auto* left = new QWidget;
    auto* leftLayout = new QGridLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(listLabel, 0, 0, 1, 2);
    leftLayout->addWidget(m_list, 1, 0, 1, 2);
    leftLayout->addWidget(m_add, 2, 0);
    leftLayout->addWidget(m_duplicate, 2, 1);
    leftLayout->addWidget(m_remove, 3, 0, 1, 2);
    leftLayout->addWidget(m_up, 4, 0);
    leftLayout->addWidget(m_down, 4, 1);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row 0 is question 1. Row -1 is what the list reports when it has no current row, and it
        // must not reach the window as question 0.
        if (!m_showing && row >= 0) m_window.SetSelectedQuestion(row + 1);
    });
    connect(m_add, &QPushButton::clicked, this, [this, &document] {
        // The selection moves to the next number only if the document accepted the new question:
        // from 2 it goes to 3, and from 0, with nothing selected, to 1.
        if (document.AddQuestion(Current())) m_window.SetSelectedQuestion(Current() + 1);
        m_text->setFocus();
    });
    connect(m_duplicate, &QPushButton::clicked, this, [this, &document] {
        if (document.DuplicateQuestion(Current())) m_window.SetSelectedQuestion(Current() + 1);
    });
    connect(m_remove, &QPushButton::clicked, this, [this, &document] {
        // The number is taken before the removal. Removing question 2 of 5 keeps 2, now the former
        // third; removing 5 of 5 gives min(5, 4) = 4; removing the only one gives 0, no selection.
        const int q = Current();
        if (document.RemoveQuestion(q))
            m_window.SetSelectedQuestion(
                std::min<int>(q, static_cast<int>(document.Source().questions.size())));
    });
    connect(m_up, &QPushButton::clicked, this, [this, &document] {
        // The selection goes along with the moved question, so pressing the button again moves the
        // same question further.
        if (document.MoveQuestion(Current(), -1)) m_window.SetSelectedQuestion(Current() - 1);
    });
    connect(m_down, &QPushButton::clicked, this, [this, &document] {
        if (document.MoveQuestion(Current(), 1)) m_window.SetSelectedQuestion(Current() + 1);
    });

    // The editor of the chosen question.
    auto* editor = new QWidget;
    auto* form = new QFormLayout(editor);
    m_heading = new QLabel;
    m_heading->setAccessibleName(QStringLiteral("Избран въпрос"));
    form->addRow(m_heading);
    const auto labelled = [form](const QString& label, QWidget* field) {
        auto* l = new QLabel(label);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    // textEdited comes from the teacher's typing and not from setText, so the one-line editors
    // need no test of m_showing, unlike the spin boxes and check boxes below.
    m_text = LineEditor(QStringLiteral("Текст на въпроса"), [this, &document](const QString& t) {
        document.SetQuestionField(Current(), keys::Question, t);
    });
    labelled(QStringLiteral("&Текст:"), m_text);
    m_answerCount = new QSpinBox;
    // The range is set before valueChanged is connected: setting it can push the value up from 0,
    // and the handler would then write an answer count nobody chose.
    m_answerCount->setRange(sourcelimits::kMinAnswers, sourcelimits::kMaxAnswers);
    m_answerCount->setAccessibleName(QStringLiteral("Брой отговори"));
    connect(m_answerCount, &QSpinBox::valueChanged, this, [this, &document](int n) {
        if (!m_showing) document.SetAnswerCount(Current(), n);
    });
    labelled(QStringLiteral("&Брой отговори:"), m_answerCount);
    // Rows for the largest number of answers are made once, and RefreshEditor enables those in
    // use. The document counts answers from 1 and the arrays from 0, so answer 1 is m_answers[0].
    for (int i = 1; i <= sourcelimits::kMaxAnswers; ++i) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        m_correct[i - 1] = new QCheckBox(QStringLiteral("верен"));
        m_correct[i - 1]->setAccessibleName(QStringLiteral("Отговор %1 е верен").arg(i));
        connect(m_correct[i - 1], &QCheckBox::toggled, this, [this, &document, i](bool on) {
            if (!m_showing) document.SetCorrect(Current(), i, on);
        });
        m_answers[i - 1] =
            LineEditor(QStringLiteral("Отговор %1").arg(i),
                       [this, &document, i](const QString& t) { document.SetAnswer(Current(), i, t); });
        rowLayout->addWidget(m_answers[i - 1], 1);
        rowLayout->addWidget(m_correct[i - 1]);
        labelled(QStringLiteral("Отговор &%1:").arg(i), row);
        // labelled made the plain row widget the buddy, which has no use for the focus. The line
        // editor takes its place, so the digit in the label leads to the answer's text.
        static_cast<QLabel*>(form->labelForField(row))->setBuddy(m_answers[i - 1]);
    }
    m_weight = new QSpinBox;
    m_weight->setRange(0, sourcelimits::kMaxWeight);
    m_weight->setAccessibleName(QStringLiteral("Тежест"));
    m_weight->setToolTip(QStringLiteral("колко тежи въпросът в процента, от 0 до 1000"));
    connect(m_weight, &QSpinBox::valueChanged, this, [this, &document](int w) {
        if (!m_showing) document.SetWeight(Current(), w);
    });
    m_argument = new QCheckBox(QStringLiteral("ученикът пише &обосновка на отговора"));
    m_argument->setAccessibleName(QStringLiteral("Писмена обосновка"));
    connect(m_argument, &QCheckBox::toggled, this, [this, &document](bool on) {
        if (!m_showing) document.SetArgument(Current(), on);
    });
    auto* weightRow = new QWidget;
    auto* weightLayout = new QHBoxLayout(weightRow);
    weightLayout->setContentsMargins(0, 0, 0, 0);
    weightLayout->addWidget(m_weight);
    weightLayout->addWidget(m_argument, 1);
    labelled(QStringLiteral("Т&ежест:"), weightRow);
    // As with the answers, the label's shortcut must lead to the spin box and not to the row that
    // holds it.
    static_cast<QLabel*>(form->labelForField(weightRow))->setBuddy(m_weight);
    m_explanation = LinesEditor(QStringLiteral("Обяснение"), [this, &document](const QString& t) {
        if (!m_showing) document.SetQuestionField(Current(), keys::Explanation, t);
    });
    m_explanation->setMaximumHeight(90);
    labelled(QStringLiteral("Об&яснение:"), m_explanation);
    auto* pictureRow = new QWidget;
    auto* pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [key, name] :
         {std::pair{keys::Picture, QStringLiteral("Картина към въпроса")},
          std::pair{keys::ExplanationPicture, QStringLiteral("Картина към обяснението")}}) {
        // The handlers outlive this loop, so they capture a copy of the key that they own.
        const QString k = key;
        auto* picker = new PicturePicker(
            name, [this, k](const QString& file) { ChoosePicture(k, file); },
            [this, &document, k] { document.ClearPicture(Current(), k); });
        m_pictures[k] = picker;
        pictureLayout->addWidget(picker);
    }
    form->addRow(pictureRow);
    for (const auto& [key, name, label] :
         {std::tuple{keys::QuestionHelp, QStringLiteral("Помощ към въпроса"),
                     QStringLiteral("&Помощ към въпроса:")},
          std::tuple{keys::AnswersHelp, QStringLiteral("Помощ към отговорите"),
                     QStringLiteral("Помощ към о&тговорите:")},
          std::tuple{keys::OtherHelp, QStringLiteral("Друга помощ"), QStringLiteral("Д&руга помощ:")}}) {
        const QString k = key;
        m_helps[k] = LineEditor(
            name, [this, &document, k](const QString& t) { document.SetQuestionField(Current(), k, t); });
        labelled(label, m_helps[k]);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(editor);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Редактор на въпроса"));

    // The faults under the editor.
    m_faults = new QListWidget;
    m_faults->setAccessibleName(QStringLiteral("Грешки в теста"));
    m_faults->setWordWrap(true);
    m_faultHeading = new QLabel;
    m_faultHeading->setBuddy(m_faults);
    m_faultHeading->setAccessibleName(QStringLiteral("Проверка на теста"));
    // Enter activates an item and a single click may not, depending on the desktop, so both
    // signals are connected. Where one click emits both, GoToFault runs twice for the same field
    // and ends in the same place.
    const auto choose = [this](QListWidgetItem* item) {
        if (item) GoToFault(item->data(kFieldRole).value<SourceField>());
    };
    connect(m_faults, &QListWidget::itemActivated, this, choose);
    connect(m_faults, &QListWidget::itemClicked, this, choose);
    auto* faultBox = new QWidget;
    auto* faultLayout = new QVBoxLayout(faultBox);
    faultLayout->setContentsMargins(0, 0, 0, 0);
    faultLayout->addWidget(m_faultHeading);
    faultLayout->addWidget(m_faults);

    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(scroll);
    right->addWidget(faultBox);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 1);
    right->setChildrenCollapsible(false);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({250, 750});
    split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);

    m_checkTimer = new QTimer(this);
    m_checkTimer->setSingleShot(true);
    m_checkTimer->setInterval(kCheckDelayMs);
    connect(m_checkTimer, &QTimer::timeout, this, [this] { RefreshFaults(); });

    // The changed field is ignored and everything is refreshed. This also runs while the teacher
    // types, which works because ShowText leaves alone an editor that already shows the text, so
    // the cursor does not jump.
    document.OnChange([this](const SourceField&) {
        RefreshList();
        RefreshEditor();
        m_checkTimer->start();
    });
    // A new selection does not start the check: the faults are those of the whole test and do not
    // depend on the question shown.
    window.OnQuestionSelected([this](int) {
        RefreshList();
        RefreshEditor();
    });
    RefreshList();
    RefreshEditor();
    RefreshFaults();
}

// Counted from 1, and possibly outside the list, as in a test without questions; code that indexes
// by it has to check the range first, as RefreshEditor does.
int QuestionsPage::Current() const {
    return m_window.SelectedQuestion();
}

void QuestionsPage::RefreshList() {
    const auto& questions = m_window.Document().Source().questions;
    // Removing the current row or setting another emits currentRowChanged, which would otherwise
    // change the window's selection in the middle of the refresh. The flag is a plain bool, not a
    // count, so the two refreshes must not be nested: the inner one would clear it too early.
    m_showing = true;
    while (m_list->count() > static_cast<int>(questions.size()))
        delete m_list->takeItem(m_list->count() - 1);
    for (int i = 0; i < static_cast<int>(questions.size()); ++i) {
        const QString line = ListLine(i + 1, questions[i]);
        if (i >= m_list->count()) m_list->addItem(line);
        if (m_list->item(i)->text() != line) m_list->item(i)->setText(line);
    }
    // A number outside the list leaves the current row alone, and so does one that is already
    // current.
    if (Current() >= 1 && Current() <= m_list->count() && m_list->currentRow() != Current() - 1)
        m_list->setCurrentRow(Current() - 1);
    m_showing = false;
    const int count = static_cast<int>(questions.size());
    m_add->setEnabled(count < sourcelimits::kMaxQuestions);
    m_duplicate->setEnabled(count >= 1 && count < sourcelimits::kMaxQuestions);
    m_remove->setEnabled(count >= 1);
    // With 4 questions and the fourth selected, up is enabled and down is not; with nothing
    // selected both are off.
    m_up->setEnabled(Current() > 1);
    m_down->setEnabled(Current() >= 1 && Current() < count);
}

void QuestionsPage::RefreshEditor() {
    const SourceDocument& document = m_window.Document();
    const auto& questions = document.Source().questions;
    const int current = Current();
    const bool has = current >= 1 && current <= static_cast<int>(questions.size());
    // An empty question stands in when none is selected, so the fields are blanked by the same
    // code that fills them. q refers into the document rather than copying from it, so nothing
    // below may change the questions; m_showing holds back the handlers that would.
    const SourceQuestion empty;
    const SourceQuestion& q = has ? questions[current - 1] : empty;
    m_showing = true;
    m_heading->setText(has ? QStringLiteral("Въпрос %1 от %2").arg(current).arg(questions.size())
                           : QStringLiteral("Тестът няма въпроси: добавете един с „Добави“."));
    ShowText(m_text, q.text);
    const int answers = static_cast<int>(q.answers.size());
    // A question with fewer answers than the minimum shows the minimum in the box, while the
    // document keeps its own number until the teacher changes the box.
    m_answerCount->setValue(std::max(answers, sourcelimits::kMinAnswers));
    for (int i = 1; i <= sourcelimits::kMaxAnswers; ++i) {
        const bool used = i <= answers;
        ShowText(m_answers[i - 1], used ? q.answers[i - 1] : QString());
        m_answers[i - 1]->setEnabled(used);
        m_correct[i - 1]->setChecked(std::find(q.correct.begin(), q.correct.end(), i) != q.correct.end());
        // A mark on an answer that does not exist must stay within reach, or it could not be
        // removed. With 3 answers and 5 marked correct, box 5 is ticked and enabled while its text
        // is disabled; once unticked, the next refresh disables it.
        m_correct[i - 1]->setEnabled(used || m_correct[i - 1]->isChecked());
    }
    m_weight->setValue(q.weight);
    m_argument->setChecked(q.argument);
    ShowText(m_explanation, q.explanation.join(u'\n'));
    for (const auto& [key, picker] : m_pictures) {
        const std::optional<SourcePicture>& picture = SourceDocument::PictureOf(q, key);
        // The test may name a picture whose bytes the document does not have. Show then gets the
        // name with no bytes, which differs from no picture at all, where the name is empty too.
        const auto it = picture ? document.Pictures().find(picture->file) : document.Pictures().end();
        picker->Show(picture ? picture->file : QString(),
                     it == document.Pictures().end() ? std::nullopt : std::optional<QByteArray>(it->second));
        picker->setEnabled(has);
    }
    for (const auto& [key, editor] : m_helps)
        ShowText(editor, SourceDocument::QuestionField(q, key));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_text, m_answerCount, m_weight, m_argument, m_explanation})
        w->setEnabled(has);
    m_showing = false;
}

void QuestionsPage::RefreshFaults() {
    // This check covers whatever the timer was waiting for, so a direct call, as from
    // ChoosePicture, is not followed by a second one for the same change.
    m_checkTimer->stop();
    const SourceFaults& faults = m_window.Document().Faults();
    m_faults->clear();
    for (const SourceFault& fault : faults) {
        // The check's own words; the question is named in front when the words do not name it.
        QString text = fault.message;
        const QString named = QStringLiteral("въпрос %1").arg(fault.field.question);
        // Question 0 stands for the test itself and gets no prefix. For question 3, a message that
        // does not start with „въпрос 3“ gets „въпрос 3: “ in front, and one that does stays as it
        // is.
        if (fault.field.question > 0 && !text.startsWith(named))
            text = QStringLiteral("въпрос %1: %2").arg(fault.field.question).arg(text);
        auto* item = new QListWidgetItem(text, m_faults);
        // The row carries its field, because the text alone does not tell GoToFault which editor
        // to open.
        item->setData(kFieldRole, QVariant::fromValue(fault.field));
    }
    // The shortcut in the heading moves the focus to the fault list, its buddy; with no faults the
    // text has no shortcut, as there is nothing to choose.
    m_faultHeading->setText(
        faults.empty()
            ? QStringLiteral("Проверка: тестът е наред.")
            : QStringLiteral("&Грешки (%1) — изберете една, за да отидете на полето:").arg(faults.size()));
}

// Finds the control for a document key, with item counted from 1. Answers with item 2 gives
// m_answers[1]; with item 0 the fault concerns the answers as a whole, so the answer count is
// returned. An unknown key gives null, which the caller must handle.
QWidget* QuestionsPage::FieldEditor(const QString& key, int item) const {
    if (key == keys::Question) return m_text;
    if (key == keys::Answers)
        return item >= 1 && item <= sourcelimits::kMaxAnswers ? static_cast<QWidget*>(m_answers[item - 1])
                                                              : m_answerCount;
    if (key == keys::Correct)
        return item >= 1 && item <= sourcelimits::kMaxAnswers ? m_correct[item - 1] : m_correct[0];
    if (key == keys::Weight) return m_weight;
    if (key == keys::Argument) return m_argument;
    if (key == keys::Explanation) return m_explanation;
    // The key is looked up with count first because at throws for a key the map does not have.
    if (m_pictures.count(key)) return &m_pictures.at(key)->ChooseButton();
    if (m_helps.count(key)) return m_helps.at(key);
    return nullptr;
}

void QuestionsPage::GoToFault(const SourceField& field) {
    if (field.question == 0) {
        // A field of the test itself: the page "Тест" holds it.
        m_window.ShowPage(QStringLiteral("Тест"));
        if (auto* page = m_window.PageOf<TestPage>(QStringLiteral("Тест")))
            if (QWidget* editor = page->FieldEditor(field.key)) editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The question is selected before its field is looked at, since the refresh for that question
    // decides which answer editors are enabled.
    m_window.SetSelectedQuestion(field.question);
    QWidget* editor = FieldEditor(field.key, field.item);
    // A disabled control cannot take the focus. A fault on answer 5 of a question with 3 answers
    // therefore leads to the question's text, as does a key without an editor.
    if (!editor || !editor->isEnabled()) editor = m_text;
    editor->setFocus(Qt::OtherFocusReason);
}

// An empty file means none was given, and the teacher is asked for one. The document is changed
// only at the end, so a cancel, a file of another kind or a failed read leaves the present picture
// in place.
void QuestionsPage::ChoosePicture(const QString& key, const QString& file) {
    QString path = file;
    if (path.isEmpty())
        path = m_window.Dialogs().openFile(
            this, QStringLiteral("Избор на картина"),
            QStringLiteral("Картини (*.png *.jpg *.jpeg *.svg *.PNG *.JPG *.JPEG *.SVG)"));
    if (path.isEmpty()) return;
    if (!PicturePicker::IsPictureFile(path)) {
        m_window.Dialogs().tell(this,
                                QStringLiteral("„%1“ не може да се отвори като картина PNG, JPEG или SVG.")
                                    .arg(QFileInfo(path).fileName()));
        return;
    }
    // One byte over the limit is enough for the check to name a picture that is too large.
    const LocalRead picture = ReadLocalFile(path, sourcelimits::kMaxPictureBytes + 1, Beyond::Cut);
    if (!picture.ok()) {
        m_window.Dialogs().tell(this, QStringLiteral("Картината „%1“ не може да се отвори: %2.")
                                          .arg(QFileInfo(path).fileName(), picture.Reason()));
        return;
    }
    m_window.Document().SetPicture(Current(), key, path, picture.bytes);
    // The faults are checked now rather than after the delay, so a complaint about the new
    // picture, such as its size, appears at once.
    RefreshFaults();
}

} // namespace izpit
