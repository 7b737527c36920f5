// The readable description of a configuration file, as teachers write it for izpit-cfg.
#pragma once

#include "config/ConfigurationFile.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace izpit {

// One "key = value" a line, "#" starts a comment line or, after a blank, ends an unquoted value;
// a value in double quotes keeps its spaces.
//   id = QV_TAKE3               text of record 54
//   version = 1.36              text of record 58
//   setting.N = NUMBER          number of record N (1..70), as given: 2.5, -1.4, 1e9, nan, inf
//   grade = THRESHOLD WORDS     the next grade row, records 71..83 in order
//   record.N.text = TEXT        the exact decoded text of record N's text field
//   records = COUNT             how many records to write (default 83)
// Every text must be made of windows-1251 characters, and a grade row must be long enough for the
// program to read it as a row; otherwise the line is refused.
struct DescribedText {
    QString text;       // the decoded text of the record's field
    int threshold = -1; // for a "grade" line: its threshold and words, as the program must read them
    QString words = QString();
};

struct ConfigDescription {
    std::vector<ConfigRecord> records;
    std::map<int, double> numbers;      // record -> number, as described
    std::map<int, DescribedText> texts; // record -> text, as described (a later line wins)
    QStringList errors;                 // "line N: what is wrong"
};

// Lines may end in CR LF, LF or CR alone.
ConfigDescription ParseConfigDescription(const QString& text);

// What keeps a description from being written as a test's configuration file: the program names its
// test and version by records 54 and 58, so a file without either (not described, blank, or cut off
// by "records") is refused. Empty when both are there.
QStringList IdentityFaults(const ConfigDescription& description);

// The decoded text field of record n: the position-shift form for records 54 and 58, the XOR form for
// the grade rows, the plain 8-bit codes elsewhere. Empty when the text does not fit.
QByteArray EncodeRecordText(int record, const QString& text);

// The grade row text: the threshold in two characters, spaces up to character 6, the word from 7.
QString GradeRowText(int threshold, const QString& word);

} // namespace izpit
