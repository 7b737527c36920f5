// A yardstick of start-up between the bare window and the program: a maximised window with the kinds and
// numbers of controls the program shows while it waits for the pupil, in the same fonts and with texts of
// the same lengths, and nothing behind them (no configuration, no content, no window model). What the
// program takes beyond it is its own work; what this takes beyond the bare window is the toolkit's.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QFont Design(double points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

template <typename W> W* Place(W* w, QRect place, const QFont& font, bool visible = true) {
    w->setGeometry(place);
    w->setFont(font);
    w->setVisible(visible);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* top = new QWidget(&window);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("Тест: Примерен тест по информационни технологии"), top);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    topLayout->addWidget(caption);
    auto* menus = new QMenuBar(top);
    menus->addAction(QStringLiteral("Изход"));
    menus->addAction(QStringLiteral("Цвят/шрифт"));
    QMenu* help = menus->addMenu(QStringLiteral("Помощ"));
    for (const char* item : {"Общи положения", "Описание режима на теста", "Използвана литература",
                             "Въведение/Очаквани резултати", "Информация за материала на теста"})
        help->addAction(QString::fromUtf8(item));
    QMenu* authors = menus->addMenu(QStringLiteral("Автори"));
    authors->addAction(QStringLiteral("Автор на теста: "));
    authors->addAction(QStringLiteral("Проектант и програмист - "));
    topLayout->addWidget(menus);
    window.setMenuWidget(top);
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);

    const QString paragraph = QStringLiteral(
        "Тук се изписва текстът на задавания въпрос, а под него са възможните отговори, от които ученикът "
        "избира един или няколко.");
    // The question, five answers (two more hidden) and the help text, in boxes that scroll.
    for (int i = 0; i < 8; ++i) {
        auto* box = new QPlainTextEdit(paragraph, client);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setReadOnly(true);
        Place(box, i == 7 ? QRect(320, 400, 690, 130) : QRect(110, 10 + i * 80, 890, 70),
              Design(12, i == 0, i == 7), i < 5 || i == 7);
    }
    // The pupil's name, the question number, the percentage, the grade and the hint below them.
    for (int i = 0; i < 5; ++i) {
        auto* line =
            new QLineEdit(i == 4 ? QStringLiteral("/Трябва да се въведат Име, презиме, фамилия;  №;  клас/")
                                 : QStringLiteral("№ въпрос"),
                          client);
        line->setReadOnly(i > 0);
        Place(line, QRect(320 + i * 110, 620, 100, 36), Design(i == 0 ? 11.25 : 12));
    }
    for (int i = 0; i < 2; ++i) {
        auto* combo = new QComboBox(client);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
        Place(combo, QRect(700 + i * 90, 660, 80, 36), Design(12));
    }
    const char* buttons[] = {"Въведи", "Оцени", "Обясни", "", "", "?"};
    for (int i = 0; i < 6; ++i)
        Place(new QPushButton(QString::fromUtf8(buttons[i]), client), QRect(320 + i * 110, 580, 100, 36),
              Design(i == 5 ? 24 : 12, i == 5), i < 5);
    for (int i = 0; i < 4; ++i)
        Place(new QLabel(QStringLiteral("Избор на шрифт"), client), QRect(1000, 100 + i * 60, 60, 40),
              Design(i < 2 ? 12 : 9.75), false);
    // The answer markers, hidden until the first question.
    for (int i = 0; i < 6; ++i) {
        Place(new QRadioButton(client), QRect(60, 60 + i * 80, 20, 20), Design(8.25), false);
        Place(new QCheckBox(client), QRect(80, 60 + i * 80, 20, 20), Design(8.25), false);
    }
    window.showMaximized();
    return app.exec();
}
