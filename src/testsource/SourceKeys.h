// The field names of a test source, as teachers write them (shared by the reader and the writer).
#pragma once

#include <QString>

namespace izpit::keys {
// The keys of the top level of a source. Parser::Entries compares them as exact strings, letter
// case included, so changing one here turns the same field of a teacher's existing file into an
// unknown one. ReadTest insists on Title, TestId and Questions; the others may be left out, and
// Subject then takes the title.
inline const QString Title = QStringLiteral("заглавие");
inline const QString Subject = QStringLiteral("предмет");
inline const QString Author = QStringLiteral("автор");
inline const QString TestId = QStringLiteral("код");
inline const QString ConfigurationVersion = QStringLiteral("версия");
inline const QString Instructions = QStringLiteral("общи положения");
inline const QString Introduction = QStringLiteral("въведение");
inline const QString Literature = QStringLiteral("литература");
inline const QString Material = QStringLiteral("материал");
inline const QString Questions = QStringLiteral("въпроси");
inline const QString Appearance = QStringLiteral("изглед");
inline const QString Effects = QStringLiteral("ефекти");

// The fields of one item in the list of questions. Question, Answers and Correct must be there,
// while the rest are optional.
inline const QString Question = QStringLiteral("въпрос");
inline const QString Answers = QStringLiteral("отговори");
inline const QString Correct = QStringLiteral("верни");
inline const QString Weight = QStringLiteral("тежест");
inline const QString Argument = QStringLiteral("аргумент");
inline const QString Explanation = QStringLiteral("обяснение");
inline const QString Picture = QStringLiteral("картина");
inline const QString ExplanationPicture = QStringLiteral("картина към обяснението");
// What a picture shows, in words, for a pupil who cannot see it.
inline const QString PictureDescription = QStringLiteral("описание на картината");
// Like PictureDescription, accepted only beside its own picture; a description alone is a fault.
inline const QString ExplanationPictureDescription = QStringLiteral("описание на картината към обяснението");
inline const QString QuestionHelp = QStringLiteral("помощ към въпроса");
inline const QString AnswersHelp = QStringLiteral("помощ към отговорите");
inline const QString OtherHelp = QStringLiteral("друга помощ");

// The fields of the appearance map, each optional. A colour is three numbers from 0 to 255.
inline const QString Font = QStringLiteral("шрифт");
inline const QString BoxFont = QStringLiteral("шрифт на полетата");
inline const QString FontSize = QStringLiteral("размер на шрифта");
inline const QString WindowColour = QStringLiteral("фон на прозореца");
inline const QString BoxColour = QStringLiteral("фон на полетата");
inline const QString BoxTextColour = QStringLiteral("текст на полетата");
inline const QString ButtonColour = QStringLiteral("фон на бутоните");

// The two fields of one effect, both required.
inline const QString Steps = QStringLiteral("стъпки");
inline const QString Description = QStringLiteral("описание");
} // namespace izpit::keys
