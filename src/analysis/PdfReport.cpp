// The printed report, drawn with QPainter on a QPdfWriter.
#include "analysis/PdfReport.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

namespace izpit::analysis {
namespace {

// Draws the class report as an A4 PDF from the results, the analysis and the tables built from
// them. WritePdfReport opens the writer and hands one Pages object to the page functions in
// printing order; they share its painter and its vertical position y, both in millimetres. The
// summary goes on the page that is already open when Pages is constructed, while the other page
// functions start their own. Flagged questions get a page each at the end. The document is
// completed when Pages is destroyed, so its result is checked only after that.
const QColor kInk(0x20, 0x20, 0x20);
const QColor kBar(0x4a, 0x78, 0xb0);
const QColor kKey(0x3a, 0x9a, 0x4a);
const QColor kFlag(0xc0, 0x39, 0x2b);
const QColor kGrid(0xcc, 0xcc, 0xcc);
const QColor kHeaderFill(0xdd, 0xe4, 0xee);

// Lays out pages in millimetres on the printable area; a new page starts when the next piece does
// not fit.
class Pages {
  public:
    // If painting cannot begin, the body returns at once with a scale of 1 and a size of 0; the
    // caller has to check P().isActive() before drawing.
    Pages(QPdfWriter& writer, QString footer)
        : m_writer(writer), m_painter(&writer), m_footer(std::move(footer)) {
        if (!m_painter.isActive()) return;
        // Dots per millimetre: 300 dots per inch give about 11.8.
        m_scale = writer.resolution() / 25.4;
        const QRectF area = writer.pageLayout().paintRectPixels(writer.resolution());
        m_width = area.width() / m_scale;
        m_height = area.height() / m_scale - 8; // the footer's line
        // From here on coordinates are millimetres from the top left of the printable area. The
        // footer needs the scale and both sizes, so it is drawn last.
        m_painter.scale(m_scale, m_scale);
        Footer();
    }
    QPainter& P() { return m_painter; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // The top of the next free space on the page. The page functions read and advance it
    // themselves; drawing text does not move it.
    double y = 0;

    // Resets y, so a position saved before the call belongs to the previous page. The painter's
    // scale carries over and is not set again.
    void NewPage() {
        m_writer.newPage();
        y = 0;
        Footer();
    }
    // Starts a new page unless `height` millimetres still fit below y.
    void Need(double height) {
        // A piece that ends exactly at the limit still fits.
        if (y + height > m_height) NewPage();
    }
    QFont Font(double points, bool bold = false) const {
        QFont f(QStringLiteral("DejaVu Sans"));
        // Guides the choice of a substitute where the named family is not installed.
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    // Text in a box given in millimetres. The text itself is laid out at the writer's resolution, so
    // that fonts are measured and drawn at their real size whatever the painter's scale or rotation.
    void Text(const QRectF& box, const QString& text, double points, bool bold = false,
              int flags = Qt::AlignLeft | Qt::AlignVCenter, const QColor& colour = kInk) {
        // Callers keep their own pen and transform: BarChart and ScatterPage write labels between
        // grid lines and go on drawing with the grid pen.
        m_painter.save();
        // The left factor applies first: it shrinks dots back to millimetres, then the current
        // transform places them. The scales cancel out while a translation or rotation stays,
        // which the vertical axis title in ScatterPage depends on.
        m_painter.setWorldTransform(QTransform::fromScale(1 / m_scale, 1 / m_scale) *
                                    m_painter.worldTransform());
        const QRectF device(box.x() * m_scale, box.y() * m_scale, box.width() * m_scale,
                            box.height() * m_scale);
        const QFont font = Font(points, bold);
        m_painter.setFont(font);
        m_painter.setPen(colour);
        // A line break in a text (a name typed with one) must not run out of its row.
        const QString shown =
            flags & Qt::TextWordWrap
                ? text
                : QFontMetricsF(font, &m_writer).elidedText(OneLine(text), Qt::ElideRight, device.width());
        // Text without word wrap was shortened to the box's width as one line, so it is drawn as
        // one line too.
        m_painter.drawText(device, flags & Qt::TextWordWrap ? flags : flags | Qt::TextSingleLine, shown);
        m_painter.restore();
    }
    // A heading line and some space under it.
    void Heading(const QString& text, double points = 14) {
        // Asks for slightly more than the 11 mm it uses, so a heading does not end flush with the
        // bottom of a page.
        Need(12);
        Text(QRectF(0, y, m_width, 9), text, points, true);
        y += 11;
    }

  private:
    // Counts the page as well as drawing on it, so it has to run exactly once per page: from the
    // constructor for the first and from NewPage for the others. It writes in the 8 mm kept free
    // below m_height, 2 of them as a gap and 6 for the line.
    void Footer() {
        ++m_page;
        Text(QRectF(0, m_height + 2, m_width, 6), m_footer, 8, false, Qt::AlignLeft | Qt::AlignVCenter,
             Qt::gray);
        Text(QRectF(0, m_height + 2, m_width, 6), QStringLiteral("стр. %1").arg(m_page), 8, false,
             Qt::AlignRight | Qt::AlignVCenter, Qt::gray);
    }
    // Held by reference; the writer must outlive this object.
    QPdfWriter& m_writer;
    // Painting on the writer lasts as long as this member: its destruction ends the document.
    QPainter m_painter;
    QString m_footer;
    // Stays 1 when painting could not begin, so dividing by it is still defined.
    double m_scale = 1;
    double m_width = 0;
    double m_height = 0;
    int m_page = 0;
};

// A vertical bar chart of labelled counts in the box.
void BarChart(Pages& pages, const QRectF& box, const QString& title, const QStringList& labels,
              const std::vector<int>& counts) {
    QPainter& p = pages.P();
    pages.Text(QRectF(box.left(), box.top(), box.width(), 7), title, 11, true);
    // Leaves 10 mm on the left for the grid numbers, 10 above for the title and 14 below for the
    // labels.
    const QRectF plot(box.left() + 10, box.top() + 10, box.width() - 12, box.height() - 24);
    // Whole-numbered grid lines: four steps up to the largest count or a little above it.
    const int step = std::max(1, (*std::max_element(counts.begin(), counts.end()) + 3) / 4);
    const int most = 4 * step;
    p.setPen(QPen(kGrid, 0.2));
    for (int i = 0; i <= 4; ++i) {
        const double y = plot.bottom() - plot.height() * i / 4.0;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        pages.Text(QRectF(box.left(), y - 3, 8.5, 6), QString::number(step * i), 7, false,
                   Qt::AlignRight | Qt::AlignVCenter);
    }
    const double slot = plot.width() / std::max<size_t>(1, counts.size());
    for (size_t i = 0; i < counts.size(); ++i) {
        // The top line is at or above the largest count, so no bar rises out of the plot.
        const double h = plot.height() * counts[i] / most;
        // The bar takes 70 % of its slot, with 15 % free on each side.
        const QRectF bar(plot.left() + slot * i + slot * 0.15, plot.bottom() - h, slot * 0.7, h);
        p.fillRect(bar, kBar);
        // Every bar says its count, 0 included: a grade nobody got is part of the scale.
        pages.Text(QRectF(bar.left() - 2, bar.top() - 5, bar.width() + 4, 5), QString::number(counts[i]), 7,
                   true, Qt::AlignHCenter | Qt::AlignBottom);
        // value() gives an empty text when there are more counts than labels, as with the
        // placeholder count in SummaryPage.
        pages.Text(QRectF(plot.left() + slot * i, plot.bottom() + 1, slot, 12),
                   labels.value(static_cast<int>(i)), 6.5, false,
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    }
    // Drawn after the bars so that the base line lies over their lower edges.
    p.setPen(QPen(kInk, 0.3));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}

void SummaryPage(Pages& pages, const ClassResults& results, const ClassAnalysis& analysis) {
    pages.Text(QRectF(0, 0, pages.Width(), 10),
               QStringLiteral("Резултати от теста ") + results.version.Name(), 18, true);
    QDateTime first, last;
    // Finds the earliest and latest finish without relying on the order of the pupils.
    for (const PupilRun& r : results.pupils) {
        if (!first.isValid() || r.finishedAt < first) first = r.finishedAt;
        if (!last.isValid() || r.finishedAt > last) last = r.finishedAt;
    }
    // A class that finished on one day shows a single date, otherwise the first and the last;
    // without finished runs the line is empty.
    const QString period =
        first.isValid() ? first.toString(QStringLiteral("dd.MM.yyyy")) +
                              (first.date() == last.date()
                                   ? QString()
                                   : QStringLiteral(" – ") + last.toString(QStringLiteral("dd.MM.yyyy")))
                        : QString();
    pages.Text(QRectF(0, 10, pages.Width(), 7), period, 10);
    // Fixed start under the title and the period, which were placed without moving y.
    pages.y = 22;
    const Table figures = TestTable(results, analysis);
    for (const auto& row : figures.rows) {
        if (row[0].text.startsWith(QStringLiteral("Оценка "))) continue; // shown as a chart below
        pages.Text(QRectF(0, pages.y, 110, 5.5), row[0].Text(), 10);
        pages.Text(QRectF(110, pages.y, 60, 5.5), row[1].Text(), 10, true);
        pages.y += 5.8;
    }
    pages.y += 4;
    // Two charts side by side with a 6 mm gap: 180 mm of width gives 87 mm each, the second
    // starting at 93.
    const double half = (pages.Width() - 6) / 2;
    QStringList gradeLabels;
    std::vector<int> gradeCounts;
    for (const GradeCount& g : analysis.test.grades) {
        gradeLabels << g.grade;
        gradeCounts.push_back(g.count);
    }
    // BarChart cannot take an empty list; a single 0 draws an empty chart.
    if (gradeCounts.empty()) gradeCounts.push_back(0);
    BarChart(pages, QRectF(0, pages.y, half, 80), QStringLiteral("Разпределение на оценките"), gradeLabels,
             gradeCounts);
    QStringList bins;
    // Ten labels in the order of the histogram's bins; the last is wider because AnalyseTest puts
    // 100 into it.
    for (int i = 0; i < 10; ++i)
        bins << (i < 9 ? QStringLiteral("%1–%2").arg(i * 10).arg(i * 10 + 9) : QStringLiteral("90–100"));
    BarChart(pages, QRectF(half + 6, pages.y, half, 80), QStringLiteral("Процент успеваемост"), bins,
             std::vector<int>(analysis.test.histogram.begin(), analysis.test.histogram.end()));
    pages.y += 86;
    const std::vector<int> flagged = analysis.Flagged();
    QStringList names;
    // Flagged() gives positions in items; the teacher is shown the question's own number.
    for (int i : flagged)
        names << QString::number(analysis.items[static_cast<size_t>(i)].question);
    pages.Text(QRectF(0, pages.y, pages.Width(), 18),
               flagged.empty() ? QStringLiteral("Няма въпроси за преглед.")
                               : QStringLiteral("Въпроси за преглед (по един на страница в края): ") +
                                     names.join(QStringLiteral(", ")),
               10, false, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

void ScatterPage(Pages& pages, const ClassAnalysis& analysis) {
    pages.NewPage();
    pages.Heading(QStringLiteral("Трудност и дискриминация на въпросите"));
    QPainter& p = pages.P();
    // A square that leaves room for the axis labels beside it and the explanation below it.
    const double side = std::min(pages.Width() - 20, pages.Height() - 60);
    const QRectF plot(14, pages.y + 4, side, side);
    // Maps difficulty 0 to 1 from left to right and discrimination -1 to 1 from bottom to top, so
    // (0.5, 0) lands in the centre of the plot.
    const auto at = [&](double difficulty, double discrimination) {
        return QPointF(plot.left() + plot.width() * difficulty,
                       plot.bottom() - plot.height() * (discrimination + 1) / 2);
    };
    // The bands where almost everyone is right or wrong, and the line of weak discrimination.
    p.fillRect(QRectF(at(0, 1), at(kNearlyAllWrong, -1)), QColor(0xf6, 0xe3, 0xe1));
    p.fillRect(QRectF(at(kNearlyAllRight, 1), at(1, -1)), QColor(0xf6, 0xe3, 0xe1));
    // Painted over the lower part of both side bands, and before the grid so that the lines stay
    // visible.
    p.fillRect(QRectF(at(0, kLowDiscrimination), at(1, -1)), QColor(0xfb, 0xf0, 0xdc));
    p.setPen(QPen(kGrid, 0.2));
    // Eleven lines each way: difficulty in steps of 0.1, discrimination in steps of 0.2, so i = 5
    // is 0.5 on one axis and 0 on the other.
    for (int i = 0; i <= 10; ++i) {
        p.drawLine(at(i / 10.0, -1), at(i / 10.0, 1));
        p.drawLine(at(0, -1 + i / 5.0), at(1, -1 + i / 5.0));
        pages.Text(QRectF(at(i / 10.0, -1).x() - 5, plot.bottom() + 1, 10, 4), Figure(i / 10.0, 1), 7, false,
                   Qt::AlignHCenter | Qt::AlignTop);
        pages.Text(QRectF(plot.left() - 12, at(0, -1 + i / 5.0).y() - 2, 10, 4), Figure(-1 + i / 5.0, 1), 7,
                   false, Qt::AlignRight | Qt::AlignVCenter);
    }
    p.setPen(QPen(kInk, 0.4));
    p.drawRect(plot);
    // Marks zero discrimination, below which the weaker group did better.
    p.drawLine(at(0, 0), at(1, 0));
    pages.Text(QRectF(plot.left(), plot.bottom() + 6, plot.width(), 5),
               QStringLiteral("трудност p (дял верни отговори)"), 9, false, Qt::AlignHCenter);
    // Moves the origin beside the middle of the plot and turns it a quarter anticlockwise, so the
    // title reads upwards. Its box is centred on that origin, and the restore below returns to
    // page coordinates.
    p.save();
    p.translate(plot.left() - 13, plot.center().y());
    p.rotate(-90);
    pages.Text(QRectF(-plot.height() / 2, -5, plot.height(), 5), QStringLiteral("дискриминация D"), 9, false,
               Qt::AlignHCenter);
    p.restore();
    // Questions with the same figures share one point and one label.
    std::map<std::pair<double, double>, std::pair<QStringList, bool>> points;
    for (const ItemFigures& item : analysis.items) {
        // NaN has no place on the plot, and as part of a map key it would break the ordering the
        // map relies on.
        if (std::isnan(item.difficulty) || std::isnan(item.discrimination)) continue;
        // Exact comparison of doubles works here because questions with equal counts were divided
        // by the same class and group sizes.
        auto& point = points[{item.difficulty, item.discrimination}];
        point.first << QString::number(item.question);
        // One flagged question is enough to colour a shared point and its label red.
        point.second = point.second || !item.flags.empty();
    }
    for (const auto& [figures, point] : points) {
        const QPointF c = at(figures.first, figures.second);
        const QColor colour = point.second ? kFlag : kBar;
        // This pen and the brush remain set when the function ends. The pages that follow use only
        // fillRect and Text, which bring their own colours; lines or shapes added there must set
        // their own pen and brush.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(c, 1.2, 1.2);
        pages.Text(QRectF(c.x() + 1.5, c.y() - 4, 30, 4), point.first.join(u','), 7, point.second,
                   Qt::AlignLeft | Qt::AlignBottom, point.second ? kFlag : kInk);
    }
    pages.y = plot.bottom() + 14;
    pages.Text(
        QRectF(0, pages.y, pages.Width(), 20),
        QStringLiteral(
            "Червените точки са въпросите за преглед. Розовите ивици: почти всички отговарят вярно "
            "(p ≥ %1) или грешно (p ≤ %2); жълтата ивица: дискриминация под %3.")
            .arg(Figure(kNearlyAllRight, 2), Figure(kNearlyAllWrong, 2), Figure(kLowDiscrimination, 2)),
        9, false, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

// A column of a printed table: which column of the table, its short header and its relative width.
struct Column {
    // Position of the cell in each row of the table, which must have that many cells.
    int index;
    QString header;
    // Only the ratio to the sum of all columns counts, so changing one width shifts the others.
    double width;
};

// A table over pages with the header on each.
void TablePages(Pages& pages, const Table& table, const std::vector<Column>& columns, double points) {
    pages.NewPage();
    pages.Heading(table.title);
    double total = 0;
    for (const Column& c : columns)
        total += c.width;
    // Column edges, one more than there are columns; column c lies between x[c] and x[c + 1]. A
    // width of 30 in a total of 87 takes about 62 mm of a 180 mm page.
    std::vector<double> x{0};
    for (const Column& c : columns)
        x.push_back(x.back() + pages.Width() * c.width / total);
    // Millimetres from points: 8 points give rows of 4.8 mm, while the type itself is about 2.8 mm
    // high.
    const double rowHeight = points * 0.6;
    // Draws at the current y and advances it, so the same call serves the first page and each one
    // after a break. It is two rows high to hold wrapped headers.
    const auto header = [&] {
        const double h = rowHeight * 2;
        pages.P().fillRect(QRectF(0, pages.y, pages.Width(), h), kHeaderFill);
        for (size_t c = 0; c < columns.size(); ++c)
            pages.Text(QRectF(x[c] + 0.5, pages.y, x[c + 1] - x[c] - 1, h), columns[c].header, points, true,
                       Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap);
        pages.y += h;
    };
    header();
    for (size_t r = 0; r < table.rows.size(); ++r) {
        // Need() would start the page but not repeat the header, so the break is made here. A
        // table without rows prints its header alone.
        if (pages.y + rowHeight > pages.Height()) {
            pages.NewPage();
            header();
        }
        // Shading follows the row's number in the table, so the pattern runs on across pages.
        if (r % 2) pages.P().fillRect(QRectF(0, pages.y, pages.Width(), rowHeight), QColor(0xf4, 0xf4, 0xf4));
        for (size_t c = 0; c < columns.size(); ++c) {
            const Cell& cell = table.rows[r][static_cast<size_t>(columns[c].index)];
            const bool number = cell.kind == Cell::Kind::Number;
            pages.Text(QRectF(x[c] + 0.5, pages.y, x[c + 1] - x[c] - 1, rowHeight), cell.Text(), points,
                       cell.marked, (number ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                       cell.marked ? kKey : kInk);
        }
        pages.y += rowHeight;
    }
}

// The item must be the one at position q, because the key is looked up by q in the version's
// questions. AnalyseClass adds items in question order, which keeps the two in step.
void ItemPage(Pages& pages, const ClassResults& results, const ClassAnalysis& analysis,
              const ItemFigures& item, size_t q) {
    pages.NewPage();
    pages.Heading(QStringLiteral("Въпрос %1").arg(item.question), 16);
    const QString figures[][2] = {
        {QStringLiteral("Отговорили"),
         QStringLiteral("%1 от %2").arg(item.answered).arg(analysis.test.pupils)},
        {QStringLiteral("Верни отговори"), QString::number(item.correct)},
        {QStringLiteral("Трудност p"), Figure(item.difficulty, 2)},
        {QStringLiteral("Дискриминация D"), Figure(item.discrimination, 2)},
        {QStringLiteral("Точкобисериална корелация r"), Figure(item.pointBiserial, 2)},
        {QStringLiteral("Верен отговор"), KeyLetters(results.version.questions[q].key)},
        {QStringLiteral("Средно секунди / кликвания"),
         Figure(item.meanSeconds, 1) + QStringLiteral(" / ") + Figure(item.meanAttempts, 1)},
        {QStringLiteral("Използвана помощ / премахване"),
         QStringLiteral("%1 / %2").arg(item.helpUsed).arg(item.eliminationUsed)},
    };
    for (const auto& f : figures) {
        pages.Text(QRectF(0, pages.y, 80, 5.5), f[0], 10);
        pages.Text(QRectF(80, pages.y, 80, 5.5), f[1], 10, true);
        pages.y += 6;
    }
    pages.y += 4;
    pages.Text(QRectF(0, pages.y, pages.Width(), 6), QStringLiteral("Защо да се прегледа"), 12, true);
    pages.y += 7;
    for (const Flag& f : item.flags) {
        pages.Text(QRectF(4, pages.y, pages.Width() - 4, 6), QStringLiteral("• ") + FlagText(f), 10, false,
                   Qt::AlignLeft | Qt::AlignVCenter, kFlag);
        pages.y += 6;
    }
    pages.y += 6;
    pages.Text(QRectF(0, pages.y, pages.Width(), 6),
               QStringLiteral("Избори на отговорите (зелено: верен; в скоби: горна / долна група)"), 12,
               true);
    pages.y += 9;
    // Starting at 1 avoids dividing by zero for a question with no marks at all.
    int most = 1;
    for (const OptionFigures& o : item.options)
        most = std::max(most, o.chosen);
    // Of the 60 mm kept free, 12 hold the letter, 2 are a gap and 46 hold the counts after the
    // longest bar.
    const double barSpace = pages.Width() - 60;
    for (size_t o = 0; o < item.options.size(); ++o) {
        const OptionFigures& option = item.options[o];
        pages.Text(QRectF(0, pages.y, 12, 7), OptionLetter(static_cast<int>(o) + 1), 12, true);
        // Bars are relative to the most chosen option: with 120 mm of space and a maximum of 12,
        // an option chosen 3 times gets 30 mm.
        const double w = barSpace * option.chosen / most;
        // An option without marks still shows a sliver of 0.3 mm, so its colour tells whether it
        // is right.
        pages.P().fillRect(QRectF(12, pages.y + 1, std::max(w, 0.3), 5), option.key ? kKey : kBar);
        pages.Text(QRectF(14 + w, pages.y, 46, 7),
                   QStringLiteral("%1 (%2 / %3)").arg(option.chosen).arg(option.upper).arg(option.lower), 10);
        pages.y += 9;
    }
}

} // namespace

// Returns false and sets error only on failure; error must point to a string. A null groups leaves
// the comparison table out.
bool WritePdfReport(const QString& path, const ClassResults& results, const ClassAnalysis& analysis,
                    QString* error, const Table* groups) {
    QPdfWriter writer(path);
    // Page size, margins and resolution have to be set before Pages is constructed, since it reads
    // the printable area and its scale from the writer.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Резултати от теста ") + results.version.Name());
    writer.setCreator(QStringLiteral("izpit-results"));
    {
        // Lives in its own block so that its painter finishes the document before the file is
        // looked for below.
        Pages pages(writer, QStringLiteral("Тест ") + results.version.Name());
        // Painting does not begin when the writer cannot open the path for writing.
        if (!pages.P().isActive()) {
            *error = QStringLiteral("файлът не може да бъде записан");
            return false;
        }
        // Has to be the first page function: it draws from the top of the open page and does not
        // start a new one.
        SummaryPage(pages, results, analysis);
        // The table needs at least seven columns. Column 4 gets a shorter header here than its
        // own; the others keep the table's.
        if (groups)
            TablePages(pages, *groups,
                       {{0, groups->headers[0], 30},
                        {1, groups->headers[1], 9},
                        {2, groups->headers[2], 10},
                        {3, groups->headers[3], 10},
                        {4, QStringLiteral("Стандартно откл."), 10},
                        {5, groups->headers[5], 10},
                        {6, groups->headers[6], 8}},
                       8);
        ScatterPage(pages, analysis);
        // The indexes follow the column order of PupilTable and must change with it.
        TablePages(pages, PupilTable(results),
                   {{0, QStringLiteral("Място"), 7},
                    {1, QStringLiteral("Клас"), 6},
                    {2, QStringLiteral("№"), 4},
                    {3, QStringLiteral("Име"), 30},
                    {4, QStringLiteral("Дата и час"), 19},
                    {5, QStringLiteral("%"), 5},
                    {6, QStringLiteral("Оценка"), 19},
                    {7, QStringLiteral("Верни"), 7},
                    {8, QStringLiteral("Секунди"), 10},
                    {9, QStringLiteral("Прем."), 6},
                    {10, QStringLiteral("Пом."), 5},
                    {11, QStringLiteral("Завър-шен"), 7}},
                   7);
        // A hyphen inside a header word gives the wrapped text a place to break in a narrow
        // column.
        std::vector<Column> itemColumns = {
            {0, QStringLiteral("Въпрос"), 7},   {1, QStringLiteral("Отгово-рили"), 8},
            {2, QStringLiteral("Верни"), 7},    {3, QStringLiteral("Трудност p"), 9},
            {4, QStringLiteral("Дискр. D"), 8}, {5, QStringLiteral("Корел. r"), 8},
            {6, QStringLiteral("Ключ"), 7}};
        // The option columns start at index 7 and their number depends on the test, which shifts
        // the rest: with 4 answers they are 7 to 10, and seconds, clicks, help and elimination
        // follow at 11 to 14. This has to match the layout of ItemTable.
        const int answers = results.version.AnswerCount();
        for (int o = 0; o < answers; ++o)
            itemColumns.push_back({7 + o, OptionLetter(o + 1), 5});
        itemColumns.push_back({7 + answers, QStringLiteral("Секунди"), 8});
        itemColumns.push_back({8 + answers, QStringLiteral("Кликва-ния"), 8});
        itemColumns.push_back({9 + answers, QStringLiteral("Помощ"), 7});
        itemColumns.push_back({10 + answers, QStringLiteral("Премах-ване"), 8});
        TablePages(pages, ItemTable(results, analysis), itemColumns, 7);
        // The position i serves both as the item's index and as the question's, as ItemPage
        // requires.
        for (int i : analysis.Flagged())
            ItemPage(pages, results, analysis, analysis.items[static_cast<size_t>(i)],
                     static_cast<size_t>(i));
    }
    // A last check after the painter has ended: it shows that the file is there, not that its
    // content is complete.
    if (!QFile::exists(path)) {
        *error = QStringLiteral("файлът не може да бъде записан");
        return false;
    }
    return true;
}

} // namespace izpit::analysis
