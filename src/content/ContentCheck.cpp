// The content check.
#include "content/ContentCheck.h"

#include "common/Numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace izpit {
namespace {

// Walks a loaded bundle and collects a text fault for whatever breaks the rules of its tables,
// instead of stopping at the first. CheckContent hands the load to a Checker, whose Run starts
// from the loader's own faults, tests that the required tables exist and goes no further if
// anything is wrong by then. The metadata step has to run before the question step, because it
// sets the question and answer counts which that step loops over. Fault and NeedList are the
// shared way of reporting.
constexpr int kQuestionLists = 40;  // per-question lists a store can hold
// Row 0 belongs to no question, so 35 rows reach question 34, fewer than the 40 questions a test
// may have.
constexpr int kKindRows = 35;       // picture kinds for questions 1..34
constexpr int kAppearanceRows = 19; // fixed rows of List_font(1)

class Checker {
  public:
    // Keeps a reference to the load, which must outlive the checker; the faults are copied, so the
    // caller's load stays unchanged.
    explicit Checker(const ContentLoad& load) : m_load(load), m_faults(load.faults) {}

    QStringList Run() {
        for (TableRef t :
             {tables::Text_wyp, tables::List_awtori, tables::Distrak, tables::Otgowori, tables::Text_Opis,
              tables::Grafika_Spi_W, tables::Grafika_Spi_O, tables::Rev_Graf, tables::List_font})
            if (!TableExists(t)) Fault(t, -1, -1, QStringLiteral("the table is missing"));
        // Load faults end the run here too, not just missing tables: the later checks would bury
        // them under follow-on faults for lists that never loaded.
        if (!m_faults.isEmpty()) return m_faults;
        CheckMetadata();
        CheckQuestions();
        CheckPictures();
        CheckEffects();
        CheckAppearance();
        return m_faults;
    }

  private:
    const ContentBundle& B() const { return m_load.bundle; }

    // A store that was never loaded counts as lacking its tables, so its absence shows up once for
    // each required table in it.
    bool TableExists(TableRef t) const {
        const auto s = B().Stores().find(QString::fromLatin1(t.store));
        return s != B().Stores().end() && s->second.count(QString::fromLatin1(t.table));
    }

    // When no file gave the store, the name is made from the store's own name, so that a fault
    // about a missing store still points at a file.
    QString FileOf(TableRef t) const {
        const auto it = m_load.storeFiles.find(QString::fromLatin1(t.store));
        return it == m_load.storeFiles.end() ? QString::fromLatin1(t.store) + QStringLiteral(".json")
                                             : it->second;
    }

    // A negative list or row is left out of the place. With list 0 and row 4 the text reads "file:
    // table(0) row 4: what", with -1 for both just "file: table: what".
    void Fault(TableRef t, int list, int row, const QString& what) {
        QString where = FileOf(t) + QStringLiteral(": ") + QString::fromLatin1(t.table);
        if (list >= 0) where += QStringLiteral("(%1)").arg(list);
        if (row >= 0) where += QStringLiteral(" row %1").arg(row);
        m_faults << where + QStringLiteral(": ") + what;
    }

    // A minRows of 0 asks only that the list exists. A missing list gives one fault, without a
    // second one about its row count.
    void NeedList(TableRef t, int list, int minRows) {
        if (!B().HasList(t, list))
            Fault(t, list, -1, QStringLiteral("the list is missing"));
        else if (B().RowCount(t, list) < minRows)
            Fault(t, list, -1,
                  QStringLiteral("has %1 rows, needs at least %2").arg(B().RowCount(t, list)).arg(minRows));
    }

    // Refuses an empty text, signs and spaces. It sets no limit on the length, so a caller that
    // needs a range must test it separately.
    static bool IsWholeNumber(const QString& text) {
        static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
        return re.match(text).hasMatch();
    }

    void CheckMetadata() {
        NeedList(tables::List_awtori, 0, 6);
        NeedList(tables::List_awtori, 1, 1);
        // With too few rows the counts keep their starting values 0 and 2, and CheckQuestions then
        // loops over no question.
        if (B().RowCount(tables::List_awtori, 0) < 6) return;
        if (B().Row(tables::List_awtori, 0, 3).trimmed().isEmpty())
            Fault(tables::List_awtori, 0, 3, QStringLiteral("the test identifier is empty"));
        for (int row : {4, 5})
            if (!IsWholeNumber(B().Row(tables::List_awtori, 0, row)))
                Fault(tables::List_awtori, 0, row,
                      QStringLiteral("must be a whole number in decimal digits"));
        m_questions = static_cast<int>(LeadingNumber(B().Row(tables::List_awtori, 0, 4)));
        m_answers = static_cast<int>(LeadingNumber(B().Row(tables::List_awtori, 0, 5)));
        if (m_questions < 5 || m_questions > kQuestionLists)
            Fault(tables::List_awtori, 0, 4,
                  QStringLiteral("the number of questions must lie in 5..%1").arg(kQuestionLists));
        if (m_answers < 2 || m_answers > 6)
            Fault(tables::List_awtori, 0, 5, QStringLiteral("the number of answers must lie in 2..6"));
        // The faults are recorded before the clamp, which only keeps the later loops bounded: an
        // m_questions of 500 is reported and then treated as 40.
        m_questions = std::clamp(m_questions, 0, kQuestionLists);
        m_answers = std::clamp(m_answers, 2, 6);
    }

    void CheckQuestions() {
        NeedList(tables::Text_wyp, 0, 0);
        NeedList(tables::Distrak, 0, 1);
        NeedList(tables::Text_Opis, 0, 0);
        // Row 0 of both lists stands before the first question, so 20 questions need 21 rows.
        NeedList(tables::Otgowori, 0, m_questions + 1);
        NeedList(tables::Otgowori, 1, m_questions + 1);
        for (int q = 1; q <= m_questions; ++q) {
            NeedList(tables::Text_wyp, q, 2);
            // Eight rows are required whatever the number of answers, though only rows
            // 1..m_answers must hold text.
            NeedList(tables::Distrak, q, 8);
            NeedList(tables::Text_Opis, q, 1);
            // The HasList test avoids calling the text empty when the whole list was already
            // reported missing.
            if (B().HasList(tables::Text_wyp, q) && B().Row(tables::Text_wyp, q, 1).trimmed().isEmpty())
                Fault(tables::Text_wyp, q, 1, QStringLiteral("the question text is empty"));
            for (int d = 1; d <= m_answers && B().HasList(tables::Distrak, q); ++d)
                if (B().Row(tables::Distrak, q, d).trimmed().isEmpty())
                    Fault(tables::Distrak, q, d, QStringLiteral("the answer text is empty"));
            const QString mask = B().Row(tables::Otgowori, 0, q);
            static const QRegularExpression maskRe(QStringLiteral("^[01]{6}.$"));
            if (!maskRe.match(mask).hasMatch())
                Fault(tables::Otgowori, 0, q,
                      QStringLiteral("the answer key \"%1\" must be six digits 0 or 1 and one more character")
                          .arg(mask));
            else if (mask.left(m_answers).count(u'1') == 0)
                Fault(tables::Otgowori, 0, q, QStringLiteral("the answer key marks no correct answer"));
            if (!IsWholeNumber(B().Row(tables::Otgowori, 1, q)))
                Fault(tables::Otgowori, 1, q,
                      QStringLiteral("the weight must be a whole number in decimal digits"));
        }
    }

    void CheckPictures() {
        for (auto [table, store] : {std::pair{tables::Grafika_Spi_W, PictureStore::Test_GraW},
                                    std::pair{tables::Grafika_Spi_O, PictureStore::Test_GraO}}) {
            NeedList(table, 0, 1);
            const int rows = B().RowCount(table, 0);
            if (rows > kKindRows)
                Fault(table, 0, -1,
                      QStringLiteral("has %1 rows; picture kinds exist for questions 1..34 only").arg(rows));
            if (store == PictureStore::Test_GraW && B().Row(table, 0, 0) != u"0")
                Fault(table, 0, 0, QStringLiteral("must hold \"0\""));
            for (int q = 1; q < rows; ++q) {
                const QString kind = B().Row(table, 0, q);
                if (!kind.isEmpty() && !IsWholeNumber(kind))
                    Fault(table, 0, q, QStringLiteral("the picture kind must be a whole number or empty"));
                else if (LeadingNumber(kind) > 0 && !B().Picture(store, q))
                    Fault(table, 0, q, QStringLiteral("names a picture that the store does not hold"));
            }
            // Goes by what the store holds, not by what the table names, so a picture without a
            // kind row is still decoded. An undecodable picture gets that fault alone, not one
            // about its number as well.
            for (const auto& [q, picture] : B().Pictures(store))
                if (picture.Decode().isNull())
                    Fault(table, 0, -1, QStringLiteral("picture %1 cannot be decoded").arg(q));
                else if (q < 1 || q > kQuestionLists)
                    Fault(
                        table, 0, -1,
                        QStringLiteral("picture %1 belongs to no question 1..%2").arg(q).arg(kQuestionLists));
        }
    }

    void CheckEffects() {
        const TableRef t = tables::Rev_Graf;
        NeedList(t, 0, 1);
        const QString countText = B().Row(t, 0, 0);
        // toInt gives 0 for digits too long for an int, so an overflowing count fails the lower
        // bound.
        if (!IsWholeNumber(countText) || countText.toInt() < 1 || countText.toInt() > 30) {
            Fault(t, 0, 0, QStringLiteral("the number of effects must be a whole number in 1..30"));
            return;
        }
        const int count = countText.toInt();
        for (int k = 1; k <= count; ++k) {
            // Rows 0..99 are the steps and row 100 is the description. A list of another length is
            // skipped, since its rows could not be told apart.
            if (B().RowCount(t, k) != 101) {
                Fault(t, k, -1, QStringLiteral("must have 101 rows, has %1").arg(B().RowCount(t, k)));
                continue;
            }
            std::set<int> seen;
            for (int i = 0; i < 100; ++i) {
                const QString step = B().Row(t, k, i);
                const int value = IsWholeNumber(step) ? step.toInt() : 0;
                // Comparing the printed number with the text refuses leading zeros: "007" has the
                // value 7, but prints as "7". With 100 rows, this range and no repeats, a
                // faultless list holds each number 1..100 exactly once.
                if (value < 1 || value > 100 || QString::number(value) != step)
                    Fault(t, k, i, QStringLiteral("the step \"%1\" is not a number 1..100").arg(step));
                else if (!seen.insert(value).second)
                    Fault(t, k, i, QStringLiteral("the step %1 appears twice").arg(value));
            }
            if (B().Row(t, k, 100).trimmed().isEmpty())
                Fault(t, k, 100, QStringLiteral("the description of the effect is empty"));
        }
    }

    void CheckAppearance() {
        const TableRef t = tables::List_font;
        // The count must match exactly; otherwise the row numbers below could not be relied on, so
        // the check ends with this one fault.
        if (B().RowCount(t, 1) != kAppearanceRows) {
            Fault(t, 1, -1,
                  QStringLiteral("must have exactly %1 rows, has %2")
                      .arg(kAppearanceRows)
                      .arg(B().RowCount(t, 1)));
            return;
        }
        if (B().Row(t, 1, 0).isEmpty()) Fault(t, 1, 0, QStringLiteral("the base font name is empty"));
        // Row 0 is a font name and row 1 is not tested, so the numbers are rows 2..18.
        for (int row = 2; row < kAppearanceRows; ++row)
            if (!IsWholeNumber(B().Row(t, 1, row)))
                Fault(t, 1, row, QStringLiteral("must be a whole number"));
    }

    const ContentLoad& m_load;
    QStringList m_faults;
    int m_questions = 0;
    int m_answers = 2;
};

} // namespace

QStringList CheckContent(const ContentLoad& load) {
    return Checker(load).Run();
}

QStringList CheckContentFolder(const QString& folder) {
    // The temporary load lives until CheckContent has returned, long enough for the reference the
    // checker keeps.
    return CheckContent(LoadContent(folder));
}

} // namespace izpit
