// The page „Резултати“: a thin view over the class database.
#include "teacher/widgets/ResultsPage.h"

#include "analysis/StoreAddress.h"
#include "teacher/widgets/PageWidgets.h"
#include "widgets/PlainTextBox.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent>
#include <algorithm>

namespace izpit {
namespace {

// Opens a class database, adds result files to it in a worker thread and shows one test at a time
// as tables and charts, which can be saved as a workbook or a PDF. Opening and importing both end
// in ShowVersions, which refills the list of tests and passes the chosen index to ShowVersion;
// that loads m_view, the single source for the tables, the charts and the saved files. Without a
// view the save buttons are off. While an import runs, the controls that could change the database
// are disabled, and the page and the worker share only the flag m_stopAsked and the future watched
// by m_import.
const QColor kWarning(0xf4, 0xc7, 0xc3);
const QColor kNotice(0xfc, 0xe8, 0xb2);
const QColor kKey(0x1e, 0x7b, 0x34);

// The tables only show results, so their cells cannot be edited and a click selects the whole row.
// Tab moves on to the next control and not from cell to cell.
QTableWidget* TableWidget(const QString& name, const QString& accessible, QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setAccessibleName(accessible);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setTabKeyNavigation(false);
    t->verticalHeader()->setVisible(false);
    t->setAlternatingRowColors(true);
    NameTableCorner(t);
    return t;
}

// Replaces the whole content of a table. The column count is set before the labels, because labels
// for columns that do not exist are dropped. A row shorter than the headers leaves its last cells
// without an item, so readers of the table must expect null there.
void Fill(QTableWidget* widget, const analysis::Table& table) {
    widget->clear();
    widget->setColumnCount(static_cast<int>(table.headers.size()));
    widget->setHorizontalHeaderLabels(table.headers);
    widget->setRowCount(static_cast<int>(table.rows.size()));
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const std::vector<analysis::Cell>& row = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const analysis::Cell& cell = row[static_cast<std::size_t>(c)];
            auto* item = new QTableWidgetItem(cell.Text());
            // Numbers stand on the right so that their digits line up down the column.
            if (cell.kind == analysis::Cell::Kind::Number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The mark is shown by weight and a tooltip as well as by colour, so it can be told
            // without seeing the green.
            if (cell.marked) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setForeground(kKey);
                item->setToolTip(QStringLiteral("верният отговор"));
            }
            widget->setItem(r, c, item);
        }
    }
    // Comes last because the widths are measured from the items now in the table.
    widget->resizeColumnsToContents();
}

// Builds a new chart for each call instead of changing the old one, so nothing of the former test
// remains. A series without counts is allowed and gives an empty chart with its title; ShowVersion
// uses that when no test is shown.
void ShowChart(QChartView* view, const ChartSeries& series) {
    auto* chart = new QChart;
    chart->setTitle(series.title);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    auto* set = new QBarSet(series.title);
    set->setColor(QColor(0x4a, 0x78, 0xb0));
    set->setLabelColor(Qt::black);
    QStringList described;
    for (std::size_t i = 0; i < series.counts.size(); ++i) {
        *set << series.counts[i];
        // value() gives an empty text when there are fewer labels than counts, where an index
        // would go out of range. The pairs become the accessible description, in the form "label:
        // count; label: count".
        described
            << QStringLiteral("%1: %2").arg(series.labels.value(static_cast<int>(i))).arg(series.counts[i]);
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    // Grade words and ranges are broken into lines, so that the narrow bars of a long scale keep their whole
    // labels.
    QStringList labels = series.labels;
    // A label such as "50–59" becomes "50–<br>59", and each space also becomes a break. Only this
    // copy is changed; the description above keeps the plain labels.
    for (QString& l : labels)
        l.replace(u' ', QStringLiteral("<br>")).replace(QStringLiteral("–"), QStringLiteral("–<br>"));
    x->append(labels);
    QFont small = x->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    x->setLabelsFont(small);
    // The series and the axis must both be in the chart before attachAxis can join them, which
    // fixes the order of these calls for both axes.
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto* y = new QValueAxis;
    // max_element of an empty list returns its end, which must not be read, so an empty series
    // counts as 0.
    const int most =
        series.counts.empty() ? 0 : *std::max_element(series.counts.begin(), series.counts.end());
    // Leaves room above the tallest bar for the number written there: a highest count of 10 gives
    // 10 + 2 + 1 = 13. Small classes get at least 4, so a highest count of 2, which gives 3, still
    // has an axis to 4.
    y->setRange(0, std::max(4, most + most / 5 + 1));
    y->setLabelFormat(QStringLiteral("%d"));
    // Rounds the range just set and its ticks to even steps, so it has to follow setRange.
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    // setChart takes ownership of the new chart and gives the old one back to the caller, so it is
    // deleted here, once the view no longer uses it. On the first call that is the empty chart the
    // view was made with.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    view->setAccessibleDescription(described.join(QStringLiteral("; ")));
}

QChartView* ChartView(const QString& name, const QString& accessible, QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setAccessibleName(accessible);
    view->setRenderHint(QPainter::Antialiasing);
    // The chart can be reached with Tab, so that a screen reader comes to the description written
    // by ShowChart.
    view->setFocusPolicy(Qt::TabFocus);
    return view;
}

// Gives a path and creates nothing; openDatabase makes the folder when the database is opened.
QString DefaultDatabase() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Изпит/резултати.sqlite"));
}

} // namespace

// The dialogs and the opening of the report go through the given PageDialogs, so the caller
// decides what answers them. The handlers below rely on its functions being set.
ResultsPage::ResultsPage(QWidget* parent, PageDialogs dialogs)
    : QWidget(parent), m_dialogs(std::move(dialogs)) {
    setObjectName(QStringLiteral("resultsPage"));
    setAccessibleName(QStringLiteral("Резултати"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    auto* dbLabel = new QLabel(QStringLiteral("&База на класа:"), this);
    m_databasePath = new QLineEdit(DefaultDatabase(), this);
    m_databasePath->setObjectName(QStringLiteral("resultsDatabase"));
    m_databasePath->setAccessibleName(QStringLiteral("База на класа"));
    dbLabel->setBuddy(m_databasePath);
    m_chooseDatabase = PageButton(QStringLiteral("&Избери…"), QStringLiteral("resultsChooseDatabase"), this);
    m_openDatabase =
        PageButton(QStringLiteral("&Отвори базата"), QStringLiteral("resultsOpenDatabase"), this);
    m_add = PageButton(QStringLiteral("&Добави папка или стик…"), QStringLiteral("resultsAdd"), this);
    m_stop = PageButton(QStringLiteral("&Спри"), QStringLiteral("resultsStop"), this);
    // Nothing can be stopped yet; SetImporting switches this button opposite to the others.
    m_stop->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("resultsProgress"));
    m_progress->setAccessibleName(QStringLiteral("Добавяне на файловете"));
    m_progress->setValue(0);
    top->addWidget(dbLabel, 0, 0);
    top->addWidget(m_databasePath, 0, 1);
    top->addWidget(m_chooseDatabase, 0, 2);
    top->addWidget(m_openDatabase, 0, 3);
    top->addWidget(m_add, 1, 0);
    top->addWidget(m_progress, 1, 1);
    top->addWidget(m_stop, 1, 2);
    top->setColumnStretch(1, 1);

    auto* testLabel = new QLabel(QStringLiteral("&Тест:"), this);
    m_versions = new QComboBox(this);
    m_versions->setObjectName(QStringLiteral("resultsTest"));
    m_versions->setAccessibleName(QStringLiteral("Тест от базата"));
    testLabel->setBuddy(m_versions);
    m_saveWorkbook =
        PageButton(QStringLiteral("Запиши &книгата…"), QStringLiteral("resultsSaveWorkbook"), this);
    m_saveReport = PageButton(QStringLiteral("Запиши от&чета…"), QStringLiteral("resultsSaveReport"), this);
    m_openReport = PageButton(QStringLiteral("Покажи отч&ета"), QStringLiteral("resultsOpenReport"), this);
    auto* actions = new QHBoxLayout;
    actions->addWidget(testLabel);
    actions->addWidget(m_versions, 1);
    actions->addWidget(m_saveWorkbook);
    actions->addWidget(m_saveReport);
    actions->addWidget(m_openReport);
    top->addLayout(actions, 2, 0, 1, 4);
    root->addLayout(top);

    m_status = PageStatusLine(QStringLiteral("resultsStatus"), this);
    root->addWidget(m_status);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("resultsTabs"));
    m_tabs->setAccessibleName(QStringLiteral("Резултатите на класа"));
    m_tabs->setDocumentMode(true);
    m_pupils = TableWidget(QStringLiteral("resultsPupils"), QStringLiteral("Ученици"), m_tabs);
    m_tabs->addTab(m_pupils, QStringLiteral("&Ученици"));
    auto* itemsPage = new QWidget(m_tabs);
    auto* itemsLayout = new QVBoxLayout(itemsPage);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_items = TableWidget(QStringLiteral("resultsItems"), QStringLiteral("Анализ на въпросите"), itemsPage);
    itemsLayout->addWidget(m_items, 1);
    // Takes its colours from the constants ShowVersion paints with, so the legend follows when
    // they change.
    auto* legend = new QLabel(
        QStringLiteral("<span style='background:%1'>&nbsp;червено&nbsp;</span> отрицателна дискриминация или "
                       "грешен отговор, избиран по-често от верния; "
                       "<span style='background:%2'>&nbsp;жълто&nbsp;</span> други забележки. "
                       "Верният отговор е с удебелени зелени цифри.")
            .arg(kWarning.name(), kNotice.name()),
        itemsPage);
    legend->setWordWrap(true);
    itemsLayout->addWidget(legend);
    m_tabs->addTab(itemsPage, QStringLiteral("&Въпроси"));
    auto* chartsPage = new QWidget(m_tabs);
    auto* charts = new QHBoxLayout(chartsPage);
    m_gradeChart = ChartView(QStringLiteral("resultsGradeChart"), QStringLiteral("Разпределение на оценките"),
                             chartsPage);
    m_percentChart =
        ChartView(QStringLiteral("resultsPercentChart"), QStringLiteral("Процент успеваемост"), chartsPage);
    charts->addWidget(m_gradeChart, 1);
    charts->addWidget(m_percentChart, 1);
    m_tabs->addTab(chartsPage, QStringLiteral("&Графики"));
    m_figures = TableWidget(QStringLiteral("resultsFigures"), QStringLiteral("Показатели на теста"), m_tabs);
    m_tabs->addTab(m_figures, QStringLiteral("&Показатели"));
    m_summary = new PlainTextBox(m_tabs);
    m_summary->setObjectName(QStringLiteral("resultsSummary"));
    m_summary->setAccessibleName(QStringLiteral("Какво е добавено"));
    m_summary->setReadOnly(true);
    m_tabs->addTab(m_summary, QStringLiteral("Добавени фа&йлове"));
    root->addWidget(m_tabs, 1);

    // A save dialog lets the teacher name a database that does not exist yet. The chosen one is
    // opened at once, while a path typed in the box waits for the open button or for an import.
    connect(m_chooseDatabase, &QPushButton::clicked, this, [this] {
        const QString path = m_dialogs.chooseSaveFile(
            this, QStringLiteral("База на класа"), m_databasePath->text(), QStringLiteral("База (*.sqlite)"));
        if (path.isEmpty()) return;
        m_databasePath->setText(path);
        openDatabase();
    });
    connect(m_openDatabase, &QPushButton::clicked, this, &ResultsPage::openDatabase);
    connect(m_add, &QPushButton::clicked, this, [this] {
        const QString folder =
            m_dialogs.chooseFolder(this, QStringLiteral("Папка или стик с резултати"), QString());
        if (!folder.isEmpty()) importPaths({folder});
    });
    // Only raises the flag: the worker sees it through options.cancelled and returns what it has
    // done so far, and ImportDone then brings the controls back.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        *m_stopAsked = true;
        SetStatus(QStringLiteral("Спиране след текущата група опити…"), false);
    });
    // The watcher passes the worker's progress on in the page's own thread. These connections are
    // made once and hold for every import, because each new future is set on the same watcher.
    connect(&m_import, &QFutureWatcher<ClassImport>::progressRangeChanged, m_progress,
            &QProgressBar::setRange);
    connect(&m_import, &QFutureWatcher<ClassImport>::progressValueChanged, m_progress,
            &QProgressBar::setValue);
    connect(&m_import, &QFutureWatcher<ClassImport>::finished, this, &ResultsPage::ImportDone);
    connect(m_versions, &QComboBox::currentIndexChanged, this, &ResultsPage::ShowVersion);
    connect(m_saveWorkbook, &QPushButton::clicked, this, &ResultsPage::SaveWorkbook);
    connect(m_saveReport, &QPushButton::clicked, this, &ResultsPage::SaveReport);
    connect(m_openReport, &QPushButton::clicked, this, [this] {
        if (!m_dialogs.openUrl(QUrl::fromLocalFile(m_reportPath)))
            SetStatus(QStringLiteral("Няма програма за преглед на PDF. Отчетът е в %1.").arg(m_reportPath),
                      true);
    });
    // Brings the page to its state without a test. The greeting is set after it, since
    // ShowVersions may write a status of its own.
    ShowVersions();
    SetStatus(QStringLiteral("Добавете папката или стика с файловете на работните места."), false);
}

// Closing waits until the worker has noticed the flag and returned. The flag is written whether or
// not an import has run, so m_stopAsked must hold one from the start.
ResultsPage::~ResultsPage() {
    // The import writes through its own connection: it is stopped and waited for before the page goes.
    *m_stopAsked = true;
    m_import.waitForFinished();
}

bool ResultsPage::importing() const {
    return m_import.isRunning();
}

// Opens what the box names and shows its tests. An empty box or an address that cannot be parsed
// returns before m_database is touched, so the former database and its list stay. After a failed
// Open the list is filled again from what m_database then holds.
bool ResultsPage::openDatabase() {
    const QString path = m_databasePath->text().trimmed();
    QString error;
    if (path.isEmpty()) {
        SetStatus(QStringLiteral("Изберете файла на базата на класа."), true);
        return false;
    }
    // A district's server is named by its address; a teacher's file gets its folder when it has none.
    const std::optional<analysis::StoreAddress> address = analysis::ParseStoreAddress(path, &error);
    if (!address) { // the text is not shown: it may hold a password
        SetStatus(QStringLiteral("Базата не може да се отвори: ") + error, true);
        return false;
    }
    // Messages use this form of the address and not the typed text, while Open gets the text
    // itself.
    const QString shown = address->shown;
    if (address->kind == analysis::StoreAddress::Kind::SQLite)
        QDir().mkpath(QFileInfo(address->path).absolutePath());
    if (!m_database.Open(path, &error)) {
        SetStatus(QStringLiteral("Базата %1 не може да се отвори: %2").arg(shown, error), true);
        ShowVersions();
        return false;
    }
    ShowVersions();
    SetStatus(QStringLiteral("Базата %1 е отворена.").arg(shown), false);
    return true;
}

// Starts the import and returns at once; the outcome comes through importFinished. A call during a
// running import does nothing. When no database is open, or the box names another one than the
// open one, that one is opened first, and a failure there ends the call.
void ResultsPage::importPaths(const QStringList& paths) {
    if (importing()) return;
    if (!m_database.IsOpen() || m_database.Path() != m_databasePath->text().trimmed())
        if (!openDatabase()) return;
    SetImporting(true);
    // A range from 0 to 0 shows a moving bar without a value, until the worker reports its first
    // total.
    m_progress->setRange(0, 0);
    SetStatus(QStringLiteral("Добавяне на файловете от %1…").arg(paths.join(QStringLiteral(", "))), false);
    // Copied in the page's thread, so the worker does not touch m_database.
    const QString database = m_database.Path();
    // The stop is asked through a flag of its own: a cancelled future would drop the import's outcome.
    m_stopAsked = std::make_shared<std::atomic_bool>(false);
    // The worker has copies of the path, the list and the pointer to the flag, and no pointer to
    // the page. Each run gets a fresh flag because one left raised by an earlier stop would end
    // the next import as soon as it was asked. The result is added even after a stop, so
    // ImportDone can tell what was done.
    m_import.setFuture(
        QtConcurrent::run([database, paths, stop = m_stopAsked](QPromise<ClassImport>& promise) {
            analysis::ImportOptions options;
            // Holds the promise by reference, which is enough because the options are used only
            // inside this call of the worker.
            options.progress = [&promise](int done, int total) {
                promise.setProgressRange(0, total);
                promise.setProgressValue(done);
            };
            options.cancelled = [stop] { return stop->load(); };
            promise.addResult(ImportIntoDatabase(database, paths, options));
        }));
}

// Runs in the page's thread once the worker has ended. The controls are enabled before the check
// below, so they come back even when there is no outcome to show.
void ResultsPage::ImportDone() {
    SetImporting(false);
    const QFuture<ClassImport> future = m_import.future();
    // A worker that ended without adding a result leaves nothing to read, and result() must not be
    // called then.
    if (future.resultCount() == 0) return;
    const ClassImport import = future.result();
    const analysis::ImportOutcome& o = import.outcome;
    // At least 1, because a total of 0 would give the range 0 to 0 and set the bar moving again.
    // The range comes before the value, since a value outside the range is ignored.
    m_progress->setRange(0, std::max(1, import.total));
    // After a stop the bar shows how far it came: 3 finished, 1 started and 2 duplicates of 10
    // leave it at 6. Otherwise it is filled to the end.
    m_progress->setValue(o.cancelled ? o.finished + o.started + o.duplicates : import.total);
    m_summary->setPlainText(ImportSummary(import));
    const bool bad = !import.outcome.failure.isEmpty() || import.outcome.cancelled;
    // A good import shows the first line of the summary, a failed or stopped one the first two.
    // Only a failure is marked as bad, for stopping was the teacher's choice.
    SetStatus(ImportSummary(import).section(u'\n', 0, bad ? 1 : 0), !import.outcome.failure.isEmpty());
    // Follows the status, so that an error in reading the database replaces the summary there; the
    // summary itself stays in its own tab.
    ShowVersions();
    emit importFinished();
}

void ResultsPage::SetImporting(bool importing) {
    // The database being added to stays the one shown until the import ends.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_add, m_databasePath, m_chooseDatabase, m_openDatabase})
        w->setEnabled(!importing);
    m_stop->setEnabled(importing);
}

// Reads the database again and refills the list, keeping the chosen test when an entry with the
// same text is still there. Otherwise the last entry is taken; an empty list gives 0 - 1 = -1,
// which ShowVersion treats as no test.
void ResultsPage::ShowVersions() {
    const QString current = m_versions->currentText();
    QString error;
    const bool read = m_database.Read(&error);
    // clear and addItem move the current index, and each move would make ShowVersion load a test
    // from a list only half filled.
    m_versions->blockSignals(true);
    m_versions->clear();
    for (const analysis::TestVersion& v : m_database.Versions())
        m_versions->addItem(QStringLiteral("%1 (%2 ученици)").arg(v.Name()).arg(v.pupils));
    m_versions->blockSignals(false);
    const int again = m_versions->findText(current);
    const int index = again >= 0 ? again : m_versions->count() - 1;
    m_versions->setCurrentIndex(index);
    // Called directly because setCurrentIndex gives no signal when the index stays the same: the
    // first entry added to an empty list is already current at 0, chosen while signals were
    // blocked.
    ShowVersion(index);
    // Comes last, so that no status from ShowVersion covers the reading error.
    if (!read) SetStatus(QStringLiteral("Базата не може да се прочете: ") + error, true);
}

// Loads the test at this place in Versions(), which works because ShowVersions adds the entries in
// that same order. The old view is dropped first, so a failed load leaves nothing of the former
// test to be saved under the new choice.
void ResultsPage::ShowVersion(int index) {
    m_view.reset();
    if (index >= 0 && index < static_cast<int>(m_database.Versions().size())) {
        QString error;
        m_view = m_database.Load(m_database.Versions()[static_cast<std::size_t>(index)], &error);
        if (!m_view) SetStatus(QStringLiteral("Тестът не може да се прочете от базата: ") + error, true);
    }
    const bool shown = m_view.has_value();
    m_saveWorkbook->setEnabled(shown);
    m_saveReport->setEnabled(shown);
    // Needs a loaded test and a report already saved from this page.
    m_openReport->setEnabled(shown && !m_reportPath.isEmpty());
    if (!shown) {
        // Removes the rows but keeps the headers; the charts below are emptied through series
        // without labels and counts.
        m_pupils->setRowCount(0);
        m_items->setRowCount(0);
        m_figures->setRowCount(0);
        ShowChart(m_gradeChart, {QStringLiteral("Разпределение на оценките"), {}, {}});
        ShowChart(m_percentChart, {QStringLiteral("Процент успеваемост"), {}, {}});
        return;
    }
    Fill(m_pupils, m_view->pupils);
    Fill(m_items, m_view->items);
    Fill(m_figures, m_view->figures);
    // The remarks are taken to be in the last column, so a column added to the items table has to
    // go before them.
    const int flagsColumn = m_items->columnCount() - 1;
    for (int r = 0; r < m_items->rowCount(); ++r) {
        // Table row r is matched with analysis.items[r], so the table must have its rows in the
        // order of the analysis and no more of them than it has items.
        const FlagSeverity severity = SeverityOf(m_view->analysis.items[static_cast<std::size_t>(r)]);
        if (severity == FlagSeverity::None) continue;
        const QColor colour = severity == FlagSeverity::Warning ? kWarning : kNotice;
        // Only the first and the last cell are coloured. A cell may have no item, hence the check.
        for (const int c : {0, flagsColumn})
            if (QTableWidgetItem* item = m_items->item(r, c)) item->setBackground(colour);
    }
    ShowChart(m_gradeChart, m_view->grades);
    ShowChart(m_percentChart, m_view->percents);
}

// The common path for both outputs: proposes a name, asks for the file and calls the given writer
// with the loaded view. Returns the path written, or an empty text when no test is loaded, the
// dialog is cancelled or the writing fails. Only the failed writing sets an error status; the
// other two pass in silence.
QString
ResultsPage::SaveOutput(const QString& what, const QString& extension,
                        const std::function<bool(const ClassView&, const QString&, QString*)>& write) {
    if (!m_view) return {};
    // Beside a teacher's database file; a server's outputs start in the documents folder.
    QString unused;
    const std::optional<analysis::StoreAddress> address =
        analysis::ParseStoreAddress(m_database.Path(), &unused);
    // An address that cannot be parsed is treated like a server's, so there is always a folder to
    // begin from.
    const QDir folder = address && address->kind == analysis::StoreAddress::Kind::SQLite
                            ? QFileInfo(address->path).dir()
                            : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Test id T1 with the extension pdf proposes T1.pdf in that folder.
    const QString suggested = folder.filePath(m_view->results.version.testId + u'.' + extension);
    const QString path =
        m_dialogs.chooseSaveFile(this, what, suggested, QStringLiteral("%1 (*.%2)").arg(what, extension));
    if (path.isEmpty()) return {};
    QString error;
    if (!write(*m_view, path, &error)) {
        SetStatus(QStringLiteral("%1: файлът %2 не е записан: %3").arg(what, path, error), true);
        return {};
    }
    SetStatus(QStringLiteral("%1: записан е файлът %2").arg(what, path), false);
    return path;
}

void ResultsPage::SaveWorkbook() {
    SaveOutput(QStringLiteral("Работна книга"), QStringLiteral("xlsx"), WriteClassWorkbook);
}

void ResultsPage::SaveReport() {
    // An empty path keeps the former m_reportPath, so a cancelled or failed save does not take
    // away the report saved before it.
    const QString path = SaveOutput(QStringLiteral("Отчет"), QStringLiteral("pdf"), WriteClassReport);
    if (path.isEmpty()) return;
    m_reportPath = path;
    m_openReport->setEnabled(true);
}

void ResultsPage::SetStatus(const QString& text, bool bad) {
    ShowPageStatus(m_status, text, bad);
}

} // namespace izpit
