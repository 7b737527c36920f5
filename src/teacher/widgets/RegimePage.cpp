// The page „Режим“: a thin view over the regime model.
#include "teacher/widgets/RegimePage.h"

#include "teacher/widgets/PageWidgets.h"
#include "widgets/PlainTextBox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace izpit {
namespace {

// Edits one Regime through controls built from the settings catalogue, a grade table and a box for
// the test id. A user's edit goes into m_regime first, and Refresh then asks the regime for its
// faults and repaints the controls, the fault list and the write button from the answer. Show and
// ShowGrades carry values the other way, with m_showing raised so that the signals of the controls
// are not taken for edits. Opening and writing a file go through ReadRegimeFile and
// WriteRegimeFile, while the page finds the path and shows the outcome. The controls must exist
// before Show runs, so the constructor calls it last.
constexpr int kThresholdColumn = 0;
constexpr int kWordsColumn = 1;
// The same pink as the brush (0xf8, 0xd0, 0xd0) that Refresh gives to faulty grade cells. Table
// items take a brush and not a style sheet, so a change of colour has to be made in both places.
const char* const kFaultSheet = "background-color: #f8d0d0;";

// The grey comes from the label's own palette, so it stays the same whatever the text is;
// SettingRow also makes an empty note and leaves its text to Refresh.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
    label->setPalette(p);
    return label;
}

// Works on its own copy of the text. The check for empty is needed because text[0] of an empty
// string is out of range.
QString Capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

} // namespace

// The regime is set before the body runs because the version label below is built from it. It
// starts with an empty test id, which stays until setTestId, typing or an opened file gives
// another.
RegimePage::RegimePage(QWidget* parent) : QWidget(parent), m_regime(Regime::Shipped(QString())) {
    setObjectName(QStringLiteral("regimePage"));
    setAccessibleName(QStringLiteral("Режим"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* testLabel = new QLabel(QStringLiteral("&Тест:"), this);
    m_testId = new QLineEdit(this);
    m_testId->setObjectName(QStringLiteral("regimeTestId"));
    m_testId->setAccessibleName(QStringLiteral("Тест, за който е файлът"));
    m_testId->setMaximumWidth(140);
    testLabel->setBuddy(m_testId);
    auto* pathLabel = new QLabel(QStringLiteral("Фа&йл:"), this);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("regimeFile"));
    m_path->setAccessibleName(QStringLiteral("Файл на конфигурацията"));
    m_path->setPlaceholderText(QStringLiteral("…/TEST/ИМЕ.CFG"));
    pathLabel->setBuddy(m_path);
    auto* choose = PageButton(QStringLiteral("&Избери…"), QStringLiteral("regimeChoose"), this);
    auto* open = PageButton(QStringLiteral("&Отвори"), QStringLiteral("regimeOpen"), this);
    m_write = PageButton(QStringLiteral("&Запиши"), QStringLiteral("regimeWrite"), this);
    auto* shipped =
        PageButton(QStringLiteral("&Стойности по подразбиране"), QStringLiteral("regimeShipped"), this);
    top->addWidget(testLabel);
    top->addWidget(m_testId);
    // Only setTestVersion changes this label later: Show puts the page's version back after
    // replacing the regime, so opening a file leaves the text right.
    m_version = new QLabel(QStringLiteral("версия %1").arg(m_regime.Version()), this);
    m_version->setObjectName(QStringLiteral("regimeVersion"));
    top->addWidget(m_version);
    top->addWidget(pathLabel);
    top->addWidget(m_path, 1);
    top->addWidget(choose);
    top->addWidget(open);
    top->addWidget(m_write);
    top->addWidget(shipped);
    root->addLayout(top);

    m_status = PageStatusLine(QStringLiteral("regimeStatus"), this);
    root->addWidget(m_status);

    auto* body = new QHBoxLayout;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("regimeGroups"));
    m_tabs->setAccessibleName(QStringLiteral("Групи настройки"));
    // One pass over the whole catalogue for each group keeps the catalogue's order inside a tab.
    // An entry whose group is not in kSettingGroups gets no control and no place in the maps, so a
    // new group must be added to that list as well.
    for (const SettingGroup group : kSettingGroups) {
        auto* scroll = new QScrollArea(m_tabs);
        scroll->setWidgetResizable(true);
        // The inner widget follows the width of the tab, so long texts wrap instead of being
        // scrolled sideways.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setAccessibleName(SettingGroupTitle(group));
        auto* inner = new QWidget(scroll);
        auto* rows = new QVBoxLayout(inner);
        for (const SettingEntry& e : SettingsCatalogue())
            if (e.group == group) rows->addWidget(SettingRow(e));
        // Takes up the spare height, so that the rows of a short group stay together at the top.
        rows->addStretch(1);
        scroll->setWidget(inner);
        m_tabs->addTab(scroll, SettingGroupTitle(group));
    }
    m_tabs->setDocumentMode(true);
    body->addWidget(m_tabs, 1);

    auto* side = new QWidget(this);
    side->setMaximumWidth(310);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // Creates m_grades, which Show and Refresh use without a check. The stretches 3 and 2 share
    // the height between the scale and the checks, so of 500 spare pixels about 300 go to the
    // scale.
    sideLayout->addWidget(GradePanel(), 3);
    auto* checks = new QTabWidget(side);
    checks->setObjectName(QStringLiteral("regimeChecks"));
    checks->setAccessibleName(QStringLiteral("Проверка на файла"));
    m_faults = new QListWidget(checks);
    m_faults->setObjectName(QStringLiteral("regimeFaults"));
    m_faults->setAccessibleName(QStringLiteral("Какво програмата не би приела"));
    m_faults->setWordWrap(true);
    checks->addTab(m_faults, QStringLiteral("Грешки"));
    m_report = new PlainTextBox(checks);
    m_report->setObjectName(QStringLiteral("regimeReport"));
    m_report->setAccessibleName(QStringLiteral("Файлът, както го чете програмата"));
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setPlaceholderText(
        QStringLiteral("Отворете или запишете файл, за да видите какво чете програмата."));
    checks->addTab(m_report, QStringLiteral("Прочетеният файл"));
    sideLayout->addWidget(checks, 2);
    body->addWidget(side);
    root->addLayout(body, 1);

    // textEdited comes from typing and not from setText, so Show and setTestId can fill this box
    // without coming back here. The regime gets the trimmed text, while the box keeps the spaces
    // as typed.
    connect(m_testId, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_regime.SetTestId(text.trimmed());
        Refresh();
    });
    // A save dialog is used because the name may be of a file that does not exist yet. It does not
    // ask about overwriting since choosing a name here only fills the box; nothing is read or
    // written until another button is pressed.
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Файл на конфигурацията"), m_path->text(),
            QStringLiteral("Конфигурация (*.CFG *.cfg)"), nullptr, QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty()) m_path->setText(path);
    });
    connect(open, &QPushButton::clicked, this, &RegimePage::openFile);
    connect(m_write, &QPushButton::clicked, this, &RegimePage::writeFile);
    // The test id is handed to Shipped so that it outlives the reset of the values.
    connect(shipped, &QPushButton::clicked, this, [this] {
        Show(Regime::Shipped(m_regime.TestId())); // for the test's own version
        SetStatus(QStringLiteral("Стойностите на доставения тест."), false);
    });
    // Refresh stores the setting's number under UserRole and the grade row under UserRole + 1. A
    // setting with a control is tried first, then a row of the scale, and setting 0 with a
    // negative row leads to the test id.
    connect(m_faults, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int setting = item->data(Qt::UserRole).toInt();
        const int row = item->data(Qt::UserRole + 1).toInt();
        QWidget* target = nullptr;
        // count is asked before the brackets because operator[] on a missing number would insert a
        // null pointer, which the loops of Show and Refresh would then follow.
        if (m_switches.count(setting)) target = m_switches[setting];
        if (m_numbers.count(setting)) target = m_numbers[setting];
        if (target) {
            // The control lies several parents below the tab's own widget, a scroll area, so its
            // tab is found by ancestry and not by comparing pointers.
            for (int i = 0; i < m_tabs->count(); ++i)
                if (m_tabs->widget(i)->isAncestorOf(target)) m_tabs->setCurrentIndex(i);
            target->setFocus();
        } else if (row >= 0 && row < m_grades->rowCount()) {
            m_grades->setCurrentCell(row, kThresholdColumn);
            m_grades->setFocus();
        } else if (setting == 0 && row < 0) {
            m_testId->setFocus();
        }
    });
    // Gives the controls their first values. It has to come after both tabs of the side panel and
    // all the setting rows are built, since Show ends in Refresh, which touches them all.
    Show(m_regime);
    SetStatus(QStringLiteral("Режимът на доставения тест. Отворете файл или го променете и запишете."),
              false);
}

// Builds three lines for one setting: the control, the value in force now, and a fixed note. The
// control is entered in m_switches or m_numbers and the value label in m_valueTexts, all under the
// setting's number; Show, Refresh and the jump from a fault find them by that key alone.
QWidget* RegimePage::SettingRow(const SettingEntry& e) {
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(2, 4, 2, 4);
    const QString meaning = Capitalised(e.Meaning());
    const QString name = QStringLiteral("Настройка %1: %2").arg(e.number).arg(e.Meaning());
    // A switch is stored as a number, so any shipped value but 0 reads as on.
    const QString shipped = e.IsSwitch()
                                ? (e.shipped ? QStringLiteral("включено") : QStringLiteral("изключено"))
                                : QString::number(e.shipped);
    // The free text is put in last, in the one form together with %2 and in the other after the
    // four numbers. A percent sign followed by a digit inside it is therefore not taken for a
    // place still to be filled.
    const QString note = e.IsSwitch()
                             ? QStringLiteral("Настройка %1 · доставена стойност: %2 · %3")
                                   .arg(e.number)
                                   .arg(shipped, e.Brief())
                             : QStringLiteral("Настройка %1 · доставена стойност: %2 · от %3 до %4 · %5")
                                   .arg(e.number)
                                   .arg(shipped)
                                   .arg(e.minimum)
                                   .arg(e.maximum)
                                   .arg(e.Brief());
    // Left empty here; Refresh writes the current value into it after every change of the regime.
    auto* value = Note(QString(), row);
    m_valueTexts[e.number] = value;
    if (e.IsSwitch()) {
        auto* box = new QCheckBox(meaning, row);
        box->setObjectName(QStringLiteral("setting%1").arg(e.number));
        box->setAccessibleName(name);
        box->setAccessibleDescription(note);
        m_switches[e.number] = box;
        grid->addWidget(box, 0, 0, 1, 2);
        // The number is copied into the lambda, which runs long after this call and its reference
        // e are gone. While m_showing is up the value came from the regime itself, and without the
        // return each box that Show changes would run a full Refresh with the other controls still
        // half set.
        connect(box, &QCheckBox::toggled, this, [this, n = e.number](bool on) {
            if (m_showing) return;
            m_regime.SetSwitch(n, on);
            Refresh();
        });
    } else {
        auto* label = new QLabel(meaning, row);
        label->setWordWrap(true);
        auto* spin = new QSpinBox(row);
        spin->setObjectName(QStringLiteral("setting%1").arg(e.number));
        // A value outside what the program takes can be typed, and is then named as a fault.
        spin->setRange(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        spin->setAccessibleName(name);
        spin->setAccessibleDescription(note);
        spin->setMinimumWidth(90);
        label->setBuddy(spin);
        m_numbers[e.number] = spin;
        grid->addWidget(label, 0, 0);
        grid->addWidget(spin, 0, 1);
        // A spin box reports each typed digit by default, so typing 45 stores and checks 4 and
        // then 45. Faults may come and go while the number is being written.
        connect(spin, &QSpinBox::valueChanged, this, [this, n = e.number](int v) {
            if (m_showing) return;
            m_regime.SetValue(n, v);
            Refresh();
        });
    }
    grid->addWidget(value, 1, 0, 1, 2);
    grid->addWidget(Note(note, row), 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    return row;
}

// The table starts without rows; ShowGrades gives it the scale of the regime. The buttons change a
// copy of the scale and hand it back whole, so the regime stays the source and the table is
// rebuilt from it.
QWidget* RegimePage::GradePanel() {
    auto* box = new QGroupBox(QStringLiteral("Скала на оценките"), this);
    auto* layout = new QVBoxLayout(box);
    m_grades = new QTableWidget(0, 2, box);
    m_grades->setObjectName(QStringLiteral("gradeTable"));
    m_grades->setAccessibleName(QStringLiteral("Скала на оценките"));
    m_grades->setHorizontalHeaderLabels({QStringLiteral("От %"), QStringLiteral("Оценка")});
    m_grades->horizontalHeader()->setSectionResizeMode(kWordsColumn, QHeaderView::Stretch);
    // Tab then leaves the table for the next control instead of walking through its cells.
    m_grades->setTabKeyNavigation(false);
    NameTableCorner(m_grades);
    layout->addWidget(m_grades, 1);
    layout->addWidget(Note(QStringLiteral("Под първия праг оценката е „Слаб (2.00)“. Праговете растат; "
                                          "най-много %1 реда.")
                               .arg(kGradeRowsMost),
                           box));
    auto* buttons = new QHBoxLayout;
    auto* add = PageButton(QStringLiteral("&Добави оценка"), QStringLiteral("gradeAdd"), box);
    auto* remove = PageButton(QStringLiteral("&Махни оценката"), QStringLiteral("gradeRemove"), box);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    // itemChanged also comes when the code sets an item or its background, which is why ShowGrades
    // and Refresh raise m_showing around such work.
    connect(m_grades, &QTableWidget::itemChanged, this, [this] { GradesEdited(); });
    connect(add, &QPushButton::clicked, this, [this] {
        std::vector<GradeScaleRow> grades = m_regime.Grades();
        // The new threshold is one above the last, held to 99: after 80 comes 81, after 99 comes
        // 99 again. An empty scale starts at 50.
        const int next = grades.empty() ? 50 : std::min(99, grades.back().threshold + 1);
        grades.push_back({next, QString()});
        m_regime.SetGrades(grades);
        ShowGrades();
        Refresh();
        // The row exists only after ShowGrades, so the cursor is moved last. It goes to the words,
        // which are still empty, because the threshold already has a proposal.
        m_grades->setCurrentCell(m_grades->rowCount() - 1, kWordsColumn);
        m_grades->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = m_grades->currentRow();
        std::vector<GradeScaleRow> grades = m_regime.Grades();
        // currentRow is -1 when no cell is chosen; leaving here keeps the erase inside the scale.
        if (row < 0 || row >= static_cast<int>(grades.size())) return;
        grades.erase(grades.begin() + row);
        m_regime.SetGrades(grades);
        ShowGrades();
        Refresh();
    });
    return box;
}

// setText does not raise textEdited, so the regime is set directly, and the id is taken as given,
// without trimming. Refresh emits regimeChanged, so a slot of that signal which calls this method
// would be entered again.
void RegimePage::setTestId(const QString& testId) {
    m_regime.SetTestId(testId);
    m_testId->setText(testId);
    Refresh();
}

void RegimePage::setTestVersion(const QString& version) {
    m_regime.SetVersion(version);
    // Read back from the regime and not from the argument, so the label shows what the regime made
    // of the version, also when it was empty.
    m_version->setText(QStringLiteral("версия %1").arg(m_regime.Version()));
    Refresh();
}

// Replaces the whole regime and loads every control from it. The flag stays up over both loops, so
// that the controls' signals do not write back; the one Refresh at the end does the work for them
// all.
void RegimePage::Show(const Regime& regime) {
    const QString version = m_regime.Version(); // the test's, whatever the file said
    m_regime = regime;
    m_regime.SetVersion(version);
    m_showing = true;
    m_testId->setText(regime.TestId());
    for (const auto& [n, box] : m_switches)
        box->setChecked(regime.SwitchOn(n));
    for (const auto& [n, spin] : m_numbers)
        spin->setValue(regime.Value(n));
    m_showing = false;
    ShowGrades();
    Refresh();
}

// Rebuilds the table from the regime. It lowers m_showing at its end whatever the flag was before,
// and the flag is a plain bool and no counter, so a caller must not count on it still being up
// afterwards. Show lowers its own flag before calling here for that reason.
void RegimePage::ShowGrades() {
    m_showing = true;
    const std::vector<GradeScaleRow>& grades = m_regime.Grades();
    m_grades->setRowCount(static_cast<int>(grades.size()));
    for (int i = 0; i < static_cast<int>(grades.size()); ++i) {
        auto* threshold = new QTableWidgetItem;
        // Stored as a number and not as text, so the cell is edited as a number and GradesEdited
        // reads it back with toInt.
        threshold->setData(Qt::EditRole, grades[static_cast<std::size_t>(i)].threshold);
        m_grades->setItem(i, kThresholdColumn, threshold);
        m_grades->setItem(i, kWordsColumn, new QTableWidgetItem(grades[static_cast<std::size_t>(i)].words));
    }
    m_showing = false;
}

// Reads the whole table and not just the changed cell, so table row i becomes grade i of the
// regime. Run in the middle of ShowGrades it would take a half-filled table for the scale, hence
// the return. A missing item counts as threshold 0 or as empty words.
void RegimePage::GradesEdited() {
    if (m_showing) return;
    std::vector<GradeScaleRow> grades;
    for (int i = 0; i < m_grades->rowCount(); ++i) {
        const QTableWidgetItem* threshold = m_grades->item(i, kThresholdColumn);
        const QTableWidgetItem* words = m_grades->item(i, kWordsColumn);
        grades.push_back(
            {threshold ? threshold->data(Qt::EditRole).toInt() : 0, words ? words->text() : QString()});
    }
    m_regime.SetGrades(std::move(grades));
    Refresh();
}

// Brings everything on the page that depends on the regime up to date, and must follow each change
// of m_regime. It reads the faults once and uses that one list for the colours, the fault list and
// the write button, so the three agree.
void RegimePage::Refresh() {
    const std::vector<RegimeFault> faults = m_regime.Faults();
    m_faults->clear();
    // Both maps serve as sets: only the presence of a key is asked, never the stored bool.
    std::map<int, bool> bad;
    std::map<int, bool> badRows;
    for (const RegimeFault& f : faults) {
        auto* item = new QListWidgetItem(f.text, m_faults);
        item->setData(Qt::UserRole, f.setting);
        item->setData(Qt::UserRole + 1, f.gradeRow);
        item->setForeground(QColor(0xa0, 0x10, 0x10));
        bad[f.setting] = true;
        badRows[f.gradeRow] = true;
    }
    if (faults.empty()) m_faults->addItem(QStringLiteral("Няма: програмата ще приеме файла."));
    for (const auto& [n, label] : m_valueTexts)
        label->setText(QStringLiteral("Сега: ") + SettingValueText(m_regime, n));
    // An empty style sheet takes away the colour of a fault that has been put right.
    for (const auto& [n, spin] : m_numbers)
        spin->setStyleSheet(bad.count(n) ? QString::fromLatin1(kFaultSheet) : QString());
    for (const auto& [n, box] : m_switches)
        box->setStyleSheet(bad.count(n) ? QString::fromLatin1(kFaultSheet) : QString());
    // setBackground raises itemChanged; without the flag GradesEdited would store the scale and
    // call Refresh again from inside this loop.
    m_showing = true;
    for (int i = 0; i < m_grades->rowCount(); ++i)
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* item = m_grades->item(i, c))
                item->setBackground(badRows.count(i) ? QBrush(QColor(0xf8, 0xd0, 0xd0)) : QBrush());
    m_showing = false;
    m_testId->setStyleSheet(bad.count(0) && badRows.count(-1) ? QString::fromLatin1(kFaultSheet) : QString());
    // With even one fault in the list the button is off, so a regime with faults is not written
    // from it.
    m_write->setEnabled(faults.empty());
    m_write->setToolTip(faults.empty() ? QStringLiteral("Записва файла на конфигурацията")
                                       : QStringLiteral("Първо поправете грешките вдясно"));
    // Sent last, when controls and regime agree. It follows loading a file and setting the test id
    // too, not just a user's edit.
    emit regimeChanged();
}

void RegimePage::SetStatus(const QString& text, bool bad) {
    ShowPageStatus(m_status, text, bad);
}

// Returns true when the file was read, even if the report says the program refuses it: such a file
// is shown so that it can be corrected and written again. A cancelled dialog returns false and
// leaves the status as it was.
bool RegimePage::openFile() {
    QString path = m_path->text().trimmed();
    if (path.isEmpty()) {
        path = QFileDialog::getOpenFileName(this, QStringLiteral("Отваряне на конфигурация"), QString(),
                                            QStringLiteral("Конфигурация (*.CFG *.cfg)"));
        if (path.isEmpty()) return false;
        // Kept in the box, so that a later write goes to the same file without asking.
        m_path->setText(path);
    }
    OpenedRegime opened;
    QString error;
    // The regime on the page changes only after a successful read; on failure the values and the
    // former report stay.
    if (!ReadRegimeFile(path, m_regime.TestId(), m_regime.Version(), &opened, &error)) {
        SetStatus(QStringLiteral("Файлът не може да се отвори: ") + error, true);
        return false;
    }
    Show(opened.regime);
    m_report->setPlainText(opened.report);
    if (opened.refusals.isEmpty())
        SetStatus(QStringLiteral("Отворен е %1. Програмата приема този файл.").arg(path), false);
    else
        SetStatus(
            QStringLiteral("Отворен е %1. Програмата отказва този файл: %2. Запишете го отново, за да е "
                           "за теста %3.")
                .arg(path, opened.refusals.join(QStringLiteral("; ")), m_regime.TestId()),
            true);
    return true;
}

// Returns true once the file is written, whether or not it can then be read back. With an empty
// box the dialog proposes the test id with .CFG after it.
bool RegimePage::writeFile() {
    QString path = m_path->text().trimmed();
    if (path.isEmpty()) {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Запис на конфигурация"),
                                            m_regime.TestId() + QStringLiteral(".CFG"),
                                            QStringLiteral("Конфигурация (*.CFG *.cfg)"));
        if (path.isEmpty()) return false;
        m_path->setText(path);
    }
    QString error;
    if (!WriteRegimeFile(m_regime, path, &error)) {
        SetStatus(QStringLiteral("Файлът не е записан: ") + error, true);
        return false;
    }
    // What the program will read from the file just written.
    OpenedRegime back;
    // Only the report of the file read back is used; the regime on the page stays the one that was
    // written. If the reading fails, the former report remains and the status still tells of the
    // writing.
    if (ReadRegimeFile(path, m_regime.TestId(), m_regime.Version(), &back, &error))
        m_report->setPlainText(back.report);
    SetStatus(
        QStringLiteral("Записан е %1. Сложете го в папката TEST на устройството, от което се пуска тестът.")
            .arg(path),
        false);
    return true;
}

} // namespace izpit
