// The numbered message catalogue.
#include "messages/MessageCatalogue.h"

#include "model/RunRecord.h"
#include "model/Test_Nach.h"

#include <QFileInfo>
#include <QStringList>

namespace izpit {
namespace {

// Builds the numbered messages and puts them to the pupil. MessageFor turns a code into text and
// flags, inserting values from the run; AskMessage shows the result through the window's services
// and reduces the reply to Yes or No. Greska_Otgowor1 and Greska_Kraj both go through AskMessage,
// one to give the reply as text, the other to end the program afterwards. Lines joins the parts
// with CR LF between them and none after the last, so a one-line message can do without it.
QString Lines(std::initializer_list<QString> lines) {
    return QStringList(lines).join(QStringLiteral("\r\n"));
}

} // namespace

std::optional<Message> MessageFor(uint8_t code, const RunRecord& run, const FileSystem* files) {
    switch (code) {
    case msg::ConfigurationMissing: {
        const QString configuration = files ? files->NativePath(run.ConfigPath) : run.ConfigPath;
        const QString folder =
            files ? files->NativePath(QStringLiteral("\\TEST")) : QStringLiteral("C:\\TEST");
        // A test file brings no program to copy: its configuration goes onto the drive the file is on.
        if (!run.TestFile.isEmpty())
            return Message{
                Lines({QStringLiteral("1"), QStringLiteral("Липсва конфигурационният файл  ") + configuration,
                       QStringLiteral("Моля, копирайте конфигурационния файл в директорията ") + folder,
                       QStringLiteral("на диска, на който е тестовият файл ") +
                           QFileInfo(run.TestFile).fileName() + u' '}),
                272};
        return Message{
            Lines({QStringLiteral("1"), QStringLiteral("Липсва конфигурационният файл  ") + configuration,
                   QStringLiteral("Моля, копирайте изпълнимия и конфигурационния файл"),
                   QStringLiteral("в основната директория ") + folder + u' '}),
            272};
    }
    case msg::ConfirmExit:
        return Message{QStringLiteral("Желаете ли изход от теста?"), 260};
    case msg::RegistrationIncomplete:
        return Message{QStringLiteral("Липсват пълни данни за име, клас и номер!"), 256};
    case msg::NextQuestionDue:
        return Message{QStringLiteral("Да премина ли към следващия въпрос?"), 260};
    case msg::RunAlreadyStarted:
        return Message{Lines({QStringLiteral("Opitwate se neregllamentirano da"),
                              QStringLiteral("startirate powtorno syshiq test!"),
                              QStringLiteral("Опитвате се нерегламентирано да "),
                              QStringLiteral("стартирате повторно същия тест!!")}),
                       16};
    case msg::LeaveUnanswered:
        return Message{
            Lines(
                {QStringLiteral("В този режим на теста нямате възможност да се върнете към текущия въпрос!"),
                 QStringLiteral("Действително ли ще оставите този въпрос без отговор?")}),
            260};
    case msg::RetakeTooSoon:
        return Message{Lines({QStringLiteral("Прекалено честото повтаряне на един и същ материал"),
                              QStringLiteral("не довежда до разбиране на материята, а до наизустяване му!")}),
                       16};
    case msg::OfferElimination:
        return Message{Lines({QStringLiteral("Чрез този бутон ще изключите един от неверните отговори,"),
                              QStringLiteral("но ще получите по-малък брой точки за този въпрос!"),
                              QStringLiteral("    Желаете ли подобна помощ?")}),
                       260};
    case msg::LastQuestion:
        return Message{Lines({QStringLiteral("Това беше последният въпрос от"),
                              QStringLiteral("теста. Използвайте бутон оцени.")}),
                       256};
    case msg::AnswerFirst:
        return Message{Lines({QStringLiteral("Трябва първо да отговорите на"),
                              QStringLiteral("поставения въпрос от теста.")}),
                       256};
    case msg::MandatoryNotReached:
        return Message{Lines({QStringLiteral("Трябва да сте отговорили на задължителния"),
                              QStringLiteral("брой въпроси от теста. В случая те са ") +
                                  QString::number(run.MandatoryCount)}),
                       256};
    case msg::ExplanationsRecommended:
        return Message{
            Lines({QStringLiteral("В момента работи обучителен режим на теста и е препоръчително"),
                   QStringLiteral("да се запознаете с приложените разяснения чрез бутон ''Обясни''"),
                   QStringLiteral("Действително ли не желаете да се запознаете с обясненията? ")}),
            260};
    case msg::ArgumentWanted:
        return Message{Lines({QStringLiteral("Нужно е да аргументирате отговора си като напишете"),
                              QStringLiteral("в текстовото поле кратък текст за обяснение."),
                              QStringLiteral("Липсата на доводи ще намали оценката Ви!")}),
                       256};
    case msg::ConfigurationAltered:
        return Message{Lines({QStringLiteral("54"),
                              QStringLiteral("Моля, възстановете оригиналния конфигурационен файл"),
                              run.TestId + QStringLiteral(".CFG и едва след това стартирайте теста")}),
                       16};
    case msg::VersionMismatch:
        return Message{
            Lines({QStringLiteral("58"),
                   QStringLiteral("Моля, актуализирайте инсталацията на конфигурационен файл"),
                   run.TestId + QStringLiteral(".CFG и съответстващият му изпълним файл. Различни версии.")}),
            16};
    default:
        return std::nullopt;
    }
}

Reply AskMessage(Test_Nach& w, uint8_t code) {
    // Passing the window's file system makes message 1 show native paths.
    const std::optional<Message> message = MessageFor(code, w.run, &w.services.files);
    // An unknown code shows no box and leaves the window untouched, since this return comes before
    // the menu change and the repaint.
    if (!message) return Reply::No; // no other code is ever raised
    // Code 27 is ArgumentWanted. The help menu is disabled before the box appears, and nothing in
    // this function enables it again.
    if (code == 27) w.mnu_help.enabled = false;
    // The box covers the window as the model now holds it, not as the last finished event left it.
    w.services.display.ShowNow();
    const Reply reply =
        w.services.messages.Show(message->text, message->flags, QString::fromUtf8(kMessageTitle));
    // For example, 260 & 4 is 4, so Yes counts; 272 & 4 is 0, so it does not.
    const bool yesNo = (message->flags & 4) != 0; // an OK box answers No however it was closed
    return yesNo && reply == Reply::Yes ? Reply::Yes : Reply::No;
}

// A caller comparing the text must expect exactly "Yes" or "No"; an unknown code gives "No" as
// well.
QString Greska_Otgowor1(Test_Nach& w, uint8_t Ot_kyde) {
    return AskMessage(w, Ot_kyde) == Reply::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The program ends even for a code without a message, only then with no box shown. The declaration
// is [[noreturn]], so EndProgram must not return: coming back from here would be undefined
// behaviour.
void Greska_Kraj(Test_Nach& w, uint8_t Ot_kyde) {
    AskMessage(w, Ot_kyde);
    w.EndProgram();
}

} // namespace izpit
