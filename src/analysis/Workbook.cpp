// The class workbook, written with libxlsxwriter.
#include "analysis/Workbook.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace izpit::analysis {
namespace {

// Writes report tables into an xlsx file, one worksheet per table, with the headings in the first
// row. WriteWorkbook creates the book, makes the shared cell formats once, and passes each table
// through WriteSheet, which hands every data cell to WriteCell. Errors travel back as lxw_error;
// the first one is kept and turned into Bulgarian at the very end. The order is fixed by the
// library: the formats need an open book, the sheets use the formats, and closing comes last
// because it writes the file and frees the book with all its formats.
struct Formats {
    explicit Formats(lxw_workbook* wb) {
        header = workbook_add_format(wb);
        format_set_bold(header);
        format_set_text_wrap(header);
        format_set_bg_color(header, 0xDDE4EE);
        format_set_border(header, LXW_BORDER_THIN);
        text = workbook_add_format(wb);
        format_set_text_wrap(text);
        format_set_align(text, LXW_ALIGN_VERTICAL_TOP);
        // The index is the number of decimals: 0, 1 and 2 give "0", "0.0" and "0.00". A cell takes
        // exactly one format, so the marked look needs its own three instead of being laid over
        // the plain ones.
        for (int d = 0; d < 3; ++d) {
            number[d] = workbook_add_format(wb);
            format_set_num_format(number[d], d == 0 ? "0" : d == 1 ? "0.0" : "0.00");
            format_set_align(number[d], LXW_ALIGN_VERTICAL_TOP);
            marked[d] = workbook_add_format(wb);
            format_set_num_format(marked[d], d == 0 ? "0" : d == 1 ? "0.0" : "0.00");
            format_set_bold(marked[d]);
            format_set_bg_color(marked[d], 0xC6EFCE);
        }
        time = workbook_add_format(wb);
        // A date is stored as a plain number; without this format the cell would show that number.
        format_set_num_format(time, "dd.mm.yyyy hh:mm:ss");
        format_set_align(time, LXW_ALIGN_VERTICAL_TOP);
    }
    // Borrowed pointers: the workbook owns the formats, so they must not be used after
    // workbook_close.
    lxw_format* header;
    lxw_format* text;
    lxw_format* number[3];
    lxw_format* marked[3];
    lxw_format* time;
};

// Whole seconds only; the milliseconds of the time are dropped.
lxw_datetime DateTimeOf(const QDateTime& t) {
    const QDate d = t.date();
    const QTime c = t.time();
    return {d.year(), d.month(), d.day(), c.hour(), c.minute(), static_cast<double>(c.second())};
}

// One cell; text goes in as text whatever it begins with.
lxw_error WriteCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const Cell& cell, const Formats& f) {
    // Keeps the index inside the three formats: 5 decimals use the two-decimal one, and a negative
    // count uses the one without decimals.
    const int decimals = std::clamp(cell.decimals, 0, 2);
    switch (cell.kind) {
    case Cell::Kind::Empty:
        // A marked empty cell has to be written as a blank, since a cell that is skipped carries
        // no fill.
        return cell.marked ? worksheet_write_blank(ws, row, col, f.marked[0]) : LXW_NO_ERROR;
    case Cell::Kind::Text:
        if (cell.text.isEmpty()) return LXW_NO_ERROR;
        return worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), f.text);
    case Cell::Kind::Number:
        return worksheet_write_number(ws, row, col, cell.number,
                                      cell.marked ? f.marked[decimals] : f.number[decimals]);
    case Cell::Kind::DateTime: {
        lxw_datetime dt = DateTimeOf(cell.time);
        return worksheet_write_datetime(ws, row, col, &dt, f.time);
    }
    }
    return LXW_NO_ERROR;
}

// A sheet name without the characters the format forbids, at most 31 characters.
QString SheetName(const QString& title) {
    // Each forbidden character becomes one space, so "A/B" turns into "A B" and the length stays
    // the same.
    QString name = title;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, u' ');
    return name.left(31);
}

lxw_error WriteSheet(lxw_workbook* wb, const Table& table, const Formats& f) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, SheetName(table.title).toUtf8().constData());
    // The library returns null for a name it rejects, for example a second sheet whose title has
    // the same first 31 characters. It gives no error code with it, so one is chosen here.
    if (!ws) return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (int c = 0; c < table.headers.size(); ++c) {
        if (const lxw_error e = worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c),
                                                       table.headers[c].toUtf8().constData(), f.header))
            return e;
        // Wide enough for the longest text of the column, within reason.
        qsizetype width = std::min<qsizetype>(table.headers[c].size(), 18);
        // The heading counts for at most 18 characters because it wraps. A heading of 30 over
        // cells of 4 gives a width of 18 + 2 = 20; a cell of 200 characters is held at 60 + 2 =
        // 62.
        for (const auto& row : table.rows)
            if (c < static_cast<int>(row.size())) width = std::max(width, row[c].Text().size());
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             static_cast<double>(std::clamp<qsizetype>(width, 6, 60)) + 2, nullptr);
    }
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].size(); ++c)
            if (const lxw_error e = WriteCell(ws, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                                              table.rows[r][c], f))
                return e;
    worksheet_freeze_panes(ws, 1, 0);
    // Without this check a table with no headings would give a last column of -1, and one with no
    // rows would get a filter over nothing.
    if (!table.rows.empty() && !table.headers.isEmpty())
        worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(table.rows.size()),
                             static_cast<lxw_col_t>(table.headers.size() - 1));
    return LXW_NO_ERROR;
}

// The library's reasons in Bulgarian; one it does not name keeps its own text after the sentence.
QString WorkbookError(lxw_error e) {
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral(
            "файлът не може да бъде създаден (няма такава папка, няма права или дискът е пълен)");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("няма достатъчно памет");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("грешка при записа на файла (дискът е пълен или недостъпен)");
    default:
        return QStringLiteral("работната книга не може да бъде записана (%1)")
            .arg(QString::fromUtf8(lxw_strerror(e)));
    }
}

} // namespace

// `error` is written on each failure without a null check, so the caller must pass a valid
// pointer.
bool WriteWorkbook(const QString& path, const std::vector<Table>& sheets, QString* error) {
    const QByteArray name = path.toUtf8();
    lxw_workbook* wb = workbook_new(name.constData());
    if (!wb) {
        *error = QStringLiteral("работната книга не може да бъде създадена");
        return false;
    }
    const Formats formats(wb);
    lxw_error failure = LXW_NO_ERROR;
    // After a failed sheet the remaining ones are skipped, but control still reaches the close
    // below.
    for (const Table& t : sheets)
        if (failure == LXW_NO_ERROR) failure = WriteSheet(wb, t, formats);
    // Called after a failure too, because it also releases the book. Its own error counts only
    // when no sheet failed before it.
    const lxw_error closed = workbook_close(wb);
    if (failure == LXW_NO_ERROR) failure = closed;
    if (failure != LXW_NO_ERROR) {
        *error = WorkbookError(failure);
        return false;
    }
    return true;
}

} // namespace izpit::analysis
