// The page „Към учениците“: a thin view over the stick maker.
#include "teacher/widgets/DistributionPage.h"

#include "teacher/widgets/PageWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace izpit {
namespace {

// The parent owns the field, so callers need not delete it. The accessible name is what a screen
// reader reads out.
QLineEdit* Line(const QString& name, const QString& accessible, const QString& placeholder, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(accessible);
    e->setPlaceholderText(placeholder);
    return e;
}

} // namespace

// The regime comes as a function, not a value, so each run asks for it anew and uses what the
// teacher has set by then.
DistributionPage::DistributionPage(std::function<Regime()> regime, QWidget* parent, PageDialogs dialogs)
    : QWidget(parent), m_regime(std::move(regime)), m_dialogs(std::move(dialogs)) {
    setObjectName(QStringLiteral("distributionPage"));
    setAccessibleName(QStringLiteral("Към учениците"));
    auto* root = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Какво и къде"), this);
    auto* grid = new QGridLayout(box);

    auto* testLabel = new QLabel(QStringLiteral("&Тест:"), box);
    m_test = Line(QStringLiteral("stickTest"), QStringLiteral("Тест"),
                  QStringLiteral("доставеният тест (или източникът, отворен в прозореца)"), box);
    // The buddy makes the label's marked letter move the focus to the field. The marked letters on
    // this page all differ, and a new control needs one not yet used.
    testLabel->setBuddy(m_test);
    auto* chooseTest = PageButton(QStringLiteral("Избери т&еста…"), QStringLiteral("stickChooseTest"), box);
    grid->addWidget(testLabel, 0, 0);
    grid->addWidget(m_test, 0, 1);
    grid->addWidget(chooseTest, 0, 2);

    auto* targetLabel = new QLabel(QStringLiteral("&Стик или папка:"), box);
    m_target = new QComboBox(box);
    m_target->setObjectName(QStringLiteral("stickTarget"));
    m_target->setAccessibleName(QStringLiteral("Стик или папка"));
    // Editable, so a folder that is not a mounted stick can be typed in.
    m_target->setEditable(true);
    m_target->addItems(MountedSticks());
    // Filling an empty combo box selects its first entry, so the text is cleared to make the
    // teacher choose the target.
    m_target->setCurrentText(QString());
    m_target->lineEdit()->setPlaceholderText(QStringLiteral("поставете стика или изберете папка"));
    m_target->lineEdit()->setAccessibleName(QStringLiteral("Стик или папка"));
    targetLabel->setBuddy(m_target);
    auto* chooseTarget =
        PageButton(QStringLiteral("Избери &папка…"), QStringLiteral("stickChooseTarget"), box);
    auto* refresh = PageButton(QStringLiteral("Обнови сти&ковете"), QStringLiteral("stickRefresh"), box);
    grid->addWidget(targetLabel, 1, 0);
    grid->addWidget(m_target, 1, 1);
    grid->addWidget(chooseTarget, 1, 2);
    grid->addWidget(refresh, 1, 3);

    auto* configurationLabel = new QLabel(QStringLiteral("&Настройки:"), box);
    // May stay empty; makeStick hands over both this text and the page's regime.
    m_configuration = Line(QStringLiteral("stickConfiguration"), QStringLiteral("Файл на конфигурацията"),
                           QStringLiteral("режимът от страницата „Режим“"), box);
    configurationLabel->setBuddy(m_configuration);
    auto* chooseConfiguration =
        PageButton(QStringLiteral("Избери фа&йл…"), QStringLiteral("stickChooseConfiguration"), box);
    grid->addWidget(configurationLabel, 2, 0);
    grid->addWidget(m_configuration, 2, 1);
    grid->addWidget(chooseConfiguration, 2, 2);

    m_windows = new QCheckBox(QStringLiteral("И програмата за &Windows (.exe), когато е построена"), box);
    m_windows->setObjectName(QStringLiteral("stickWindows"));
    m_windows->setAccessibleName(QStringLiteral("И програмата за Windows"));
    m_windows->setChecked(true);
    grid->addWidget(m_windows, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    root->addWidget(box);

    auto* run = new QHBoxLayout;
    m_make = PageButton(QStringLiteral("&Запиши за учениците"), QStringLiteral("stickMake"), this);
    m_cancelButton = PageButton(QStringLiteral("&Откажи"), QStringLiteral("stickCancel"), this);
    // Enabled only while a run is going: makeStick turns it on and Done turns it off.
    m_cancelButton->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("stickProgress"));
    m_progress->setAccessibleName(QStringLiteral("Записване на стика"));
    // The bar counts in thousandths, matching the values the worker sends and the 1000 that Done
    // sets; a value of 250 shows as 25 %.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%p %"));
    run->addWidget(m_make);
    run->addWidget(m_progress, 1);
    run->addWidget(m_cancelButton);
    root->addLayout(run);
    m_step = new QLabel(this);
    m_step->setObjectName(QStringLiteral("stickStep"));
    root->addWidget(m_step);
    m_status = PageStatusLine(QStringLiteral("stickStatus"), this);
    root->addWidget(m_status);
    m_written = new QListWidget(this);
    m_written->setObjectName(QStringLiteral("stickWritten"));
    m_written->setAccessibleName(QStringLiteral("Записани файлове"));
    root->addWidget(m_written, 1);

    connect(chooseTest, &QPushButton::clicked, this, [this] {
        const QString path = m_dialogs.chooseOpenFile(this, QStringLiteral("Тест"), m_test->text(),
                                                      QStringLiteral("Тест (*.yaml *.izpit izpit)"));
        // An empty path leaves the field as it was.
        if (!path.isEmpty()) m_test->setText(path);
    });
    connect(chooseTarget, &QPushButton::clicked, this, [this] {
        const QString path =
            m_dialogs.chooseFolder(this, QStringLiteral("Стик или папка"), m_target->currentText());
        if (!path.isEmpty()) m_target->setCurrentText(path);
    });
    connect(refresh, &QPushButton::clicked, this, [this] {
        // Clearing the box also clears its text, so what was typed or chosen is kept here and put
        // back after the list is renewed.
        const QString current = m_target->currentText();
        m_target->clear();
        m_target->addItems(MountedSticks());
        m_target->setCurrentText(current);
    });
    connect(chooseConfiguration, &QPushButton::clicked, this, [this] {
        const QString path =
            m_dialogs.chooseOpenFile(this, QStringLiteral("Файл на конфигурацията"), m_configuration->text(),
                                     QStringLiteral("Конфигурация (*.CFG *.cfg)"));
        if (!path.isEmpty()) m_configuration->setText(path);
    });
    connect(m_make, &QPushButton::clicked, this, &DistributionPage::makeStick);
    // Only raises the flag that the worker asks about; the run then ends in the ordinary way and
    // Done restores the buttons. The pointer is read at the click, so it is the flag of the
    // current run.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        *m_cancel = true;
        SetStatus(QStringLiteral("Отказване…"), false);
    });
    // The watcher passes the worker's reports on in the page's own thread, so the worker never
    // touches a widget. Connecting here, before any future is set, means no signal of a run is
    // missed.
    connect(&m_run, &QFutureWatcher<StickOutcome>::progressValueChanged, m_progress, &QProgressBar::setValue);
    connect(&m_run, &QFutureWatcher<StickOutcome>::progressTextChanged, m_step, &QLabel::setText);
    connect(&m_run, &QFutureWatcher<StickOutcome>::finished, this, &DistributionPage::Done);
    SetStatus(QStringLiteral("Изберете стика и натиснете „Запиши за учениците“."), false);
}

DistributionPage::~DistributionPage() {
    *m_cancel = true;
    // The worker may still be using files in the scratch folder, which is deleted with the page,
    // so the page waits for it. The flag is raised first to keep the wait short.
    m_run.waitForFinished();
}

void DistributionPage::setTest(const QString& path) {
    m_test->setText(path);
}

void DistributionPage::makeStick() {
    // A second start would delete the scratch folder and replace the cancel flag while the first
    // run still needs them.
    if (busy()) return;
    m_written->clear();
    // Each attempt gets a fresh folder, and assigning it removes one left by a refused attempt. It
    // has to last until the run is over, so it is a member and not a local.
    m_scratch = std::make_unique<QTemporaryDir>();
    QString refusal;
    const std::optional<StickRequest> request =
        DistributionRequest({.test = m_test->text(),
                             .target = m_target->currentText(),
                             .configurationFile = m_configuration->text(),
                             .includeWindows = m_windows->isChecked()},
                            m_regime(), m_scratch->path(), &refusal);
    // Nothing has started yet, so the buttons need no change; a refusal still ends with
    // finished(false), like a failed run.
    if (!request) {
        SetStatus(refusal, true);
        emit finished(false);
        return;
    }
    m_make->setEnabled(false);
    m_cancelButton->setEnabled(true);
    m_progress->setValue(0);
    SetStatus(QStringLiteral("Записване на %1…").arg(request->target), false);
    // The cancel is asked through a flag of its own: a cancelled future would drop the outcome.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    // The request and the flag are captured by value, so the worker reads no member of the page,
    // and the shared pointer keeps the flag alive for as long as the worker holds it.
    m_run.setFuture(QtConcurrent::run([r = *request, cancel = m_cancel](QPromise<StickOutcome>& promise) {
        StickProgress progress;
        // Holding the promise by reference is enough, because `progress` exists only inside this
        // call.
        progress.report = [&promise](qint64 done, qint64 total, const QString& step) {
            promise.setProgressValueAndText(Permille(done, total), step);
        };
        // Read in the worker while the page writes it from its own thread, hence the atomic flag.
        progress.cancelled = [cancel] { return cancel->load(); };
        // The outcome is delivered after a cancel too, so Done can tell the teacher what was
        // written.
        promise.addResult(MakeStick(r, progress));
    }));
}

void DistributionPage::Done() {
    m_make->setEnabled(true);
    m_cancelButton->setEnabled(false);
    // The run is over, so its temporary files can go.
    m_scratch.reset();
    const QFuture<StickOutcome> future = m_run.future();
    // A run ended by an exception leaves no result, and there is then no outcome to take from the
    // future.
    if (future.resultCount() == 0) return;
    const StickOutcome outcome = future.result();
    // Fills the bar on success whatever the last report was; after a failure it stays where the
    // work stopped.
    if (outcome.ok) m_progress->setValue(1000);
    m_step->clear();
    SetStatus(DistributionStatus(outcome), !outcome.ok);
    // Listed after a failure as well, since some files may already be in the target.
    m_written->addItems(outcome.written);
    // Sent last, so a receiver finds the buttons, the status and the list already up to date.
    emit finished(outcome.ok);
}

// All messages of the page go through here; `bad` is true for a refusal or a failed run and false
// for hints and progress.
void DistributionPage::SetStatus(const QString& text, bool bad) {
    ShowPageStatus(m_status, text, bad);
}

} // namespace izpit
