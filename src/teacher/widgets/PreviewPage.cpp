// The page "Преглед".
#include "teacher/widgets/PreviewPage.h"

#include "teacher/Preview.h"
#include "teacher/widgets/TeacherWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace izpit {

// Runs the pupil's program on the test as it stands, in a process of its own, and reports how that
// goes in the status label. Start ends a preview still running, has PreviewDrive prepare a drive
// from the document and the selected question, then launches the drive's command. Process and
// drive belong together: Stop ends the process before it lets the drive go, and the destructor
// relies on that order. The question box and the window's selection follow each other, with rows
// counted from 0 and questions from 1.
PreviewPage::PreviewPage(TeacherWindow& window) : m_window(window) {
    // The pupil's program is installed beside this one; otherwise the one on the search path.
    m_program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("izpit"));
    if (!QFileInfo(m_program).isFile()) {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("izpit"));
        if (!found.isEmpty()) m_program = found;
    }
    auto* about = new QLabel(QStringLiteral(
        "Прегледът пуска истинската програма на ученика с теста, както е сега, на отделно място във временна "
        "папка: нищо не се записва до файловете на теста. След регистрацията първият въпрос е избраният; "
        "програмата спазва останалия режим на теста."));
    about->setWordWrap(true);
    about->setAccessibleName(QStringLiteral("За прегледа"));
    m_question = new QComboBox;
    m_question->setAccessibleName(QStringLiteral("Въпрос за прегледа"));
    m_start = new QPushButton(QStringLiteral("&Покажи въпроса в програмата на ученика"));
    m_start->setAccessibleName(QStringLiteral("Пусни прегледа"));
    m_stop = new QPushButton(QStringLiteral("&Затвори прегледа"));
    m_stop->setAccessibleName(QStringLiteral("Затвори прегледа"));
    m_stop->setEnabled(false);
    m_status = new QLabel;
    m_status->setWordWrap(true);
    m_status->setAccessibleName(QStringLiteral("Състояние на прегледа"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* form = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("&Въпрос:"));
    label->setBuddy(m_question);
    form->addRow(label, m_question);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(form);
    layout->addWidget(m_start);
    layout->addWidget(m_stop);
    layout->addWidget(m_status);
    layout->addStretch(1);

    connect(m_start, &QPushButton::clicked, this, [this] { Start(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { Stop(); });
    connect(m_question, &QComboBox::activated, this,
            [this](int index) { m_window.SetSelectedQuestion(index + 1); });
    window.Document().OnChange([this](const SourceField&) { RefreshQuestions(); });
    window.OnQuestionSelected([this](int) { RefreshQuestions(); });
    RefreshQuestions();
}

// Stop still finds the label and buttons here, because Qt deletes child widgets later, in the
// QWidget destructor. Left to that destructor, the process would outlive m_drive, which is
// destroyed as a member before it.
PreviewPage::~PreviewPage() {
    Stop();
}

void PreviewPage::RefreshQuestions() {
    const auto& questions = m_window.Document().Source().questions;
    const QSignalBlocker quiet(m_question);
    // Rows are reused rather than rebuilt: going from 5 questions to 3 drops the last two rows,
    // and the loop below rewrites the texts of the other three.
    while (m_question->count() > static_cast<int>(questions.size()))
        m_question->removeItem(m_question->count() - 1);
    for (int i = 0; i < static_cast<int>(questions.size()); ++i) {
        const QString line = QStringLiteral("%1. %2").arg(i + 1).arg(questions[i].text.left(60));
        if (i >= m_question->count()) m_question->addItem(line);
        m_question->setItemText(i, line);
    }
    // A selection of 0 becomes index -1, which QComboBox takes as no choice.
    m_question->setCurrentIndex(m_window.SelectedQuestion() - 1);
}

bool PreviewPage::Start() {
    // Ending the old preview first leaves m_process and m_drive empty, so a return on failure
    // below leaves no earlier preview running under a message that speaks of the new one.
    Stop();
    if (!QFileInfo(m_program).isExecutable()) {
        m_status->setText(QStringLiteral("Програмата на ученика „%1“ не е намерена.")
                              .arg(QDir::toNativeSeparators(m_program)));
        return false;
    }
    QString fault;
    m_drive = PreviewDrive::Prepare(m_window.Document(), m_window.SelectedQuestion(),
                                    m_regime ? m_regime() : QString(), &fault);
    // An empty drive means Prepare failed; its reason is in fault, and no process has been made
    // yet, so there is nothing to undo.
    if (!m_drive) {
        m_status->setText(QStringLiteral("Прегледът не може да започне: %1.").arg(fault));
        return false;
    }
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        m_status->setText(PreviewEndText(status, code));
        m_stop->setEnabled(false);
    });
    // QProcess emits no finished signal when the command could not be started, so that case needs
    // a handler of its own. A crash is followed by finished, and the handler above words it.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            m_status->setText(QStringLiteral("Прегледът не може да започне: командата „unshare“ липсва."));
    });
    m_process->start(PreviewDrive::Command(), m_drive->Arguments(m_program));
    m_status->setText(
        QStringLiteral("Прегледът върви в отделен прозорец: регистрирайте се като ученик; първият "
                       "въпрос е въпрос %1.")
            .arg(m_window.SelectedQuestion()));
    m_stop->setEnabled(true);
    return true;
}

void PreviewPage::Stop() {
    if (m_process) {
        // waitForFinished can emit finished from inside the call, so the handlers go before the
        // kill; otherwise a stop the teacher asked for would be written to the status as an end of
        // the program.
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
        // The process is deleted at once, not later, so Stop must not be called from a handler of
        // the process's own signals.
        delete m_process;
        m_process = nullptr;
    }
    // The drive is released last, since the program was started with arguments that lead to it.
    m_drive.reset();
    m_stop->setEnabled(false);
}

} // namespace izpit
