// A picture of a question, chosen by a file dialog or dropped.
#include "teacher/widgets/PicturePicker.h"

#include "testsource/SourceContent.h"
#include "testsource/SvgPicture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

namespace izpit {

namespace {
// The choose button and a drop both end in the same callback: an empty path asks its owner to open
// a file dialog, any other path is the dropped file. The widget keeps no picture of its own, and
// neither button nor a drop changes what is displayed, so the owner has to call Show once it has
// taken or cleared a picture.
constexpr int kThumbWidth = 120;
constexpr int kThumbHeight = 80;
} // namespace

PicturePicker::PicturePicker(const QString& name, std::function<void(const QString&)> chosen,
                             std::function<void()> cleared)
    : m_chosen(std::move(chosen)) {
    setAcceptDrops(true);
    setAccessibleName(name);
    m_thumbnail = new QLabel;
    m_thumbnail->setFixedSize(kThumbWidth, kThumbHeight);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setFrameShape(QFrame::StyledPanel);
    m_thumbnail->setAccessibleName(name + QStringLiteral(": умалена картина"));
    m_name = new QLabel;
    m_name->setAccessibleName(name + QStringLiteral(": име на файла"));
    m_name->setWordWrap(true);
    m_choose = new QPushButton(QStringLiteral("Избери…"));
    m_choose->setAccessibleName(name + QStringLiteral(": избери файл"));
    m_clear = new QPushButton(QStringLiteral("Махни"));
    m_clear->setAccessibleName(name + QStringLiteral(": махни картината"));
    auto* title = new QLabel(name + u':');
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(m_thumbnail, 1, 0, 3, 1);
    layout->addWidget(m_name, 1, 1);
    layout->addWidget(m_choose, 2, 1);
    layout->addWidget(m_clear, 3, 1);
    connect(m_choose, &QPushButton::clicked, this, [this] { m_chosen(QString()); });
    connect(m_clear, &QPushButton::clicked, this, std::move(cleared));
    setToolTip(QStringLiteral("PNG, JPEG или SVG; файл може и да се пусне тук с мишката"));
    Show(QString(), std::nullopt);
}

bool PicturePicker::IsPictureFile(const QString& path) {
    // Judges the name alone, in either case, and only by its last extension: "a.JPEG" matches,
    // "a.png.txt" does not.
    static const QRegularExpression kinds(QStringLiteral("\\.(png|jpe?g|svg)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return kinds.match(path).hasMatch();
}

void PicturePicker::Show(const QString& fileName, const std::optional<QByteArray>& bytes) {
    m_clear->setEnabled(!fileName.isEmpty());
    if (fileName.isEmpty()) {
        m_name->setText(QStringLiteral("няма картина"));
        m_thumbnail->setPixmap(QPixmap());
        m_thumbnail->setText(QStringLiteral("—"));
        return;
    }
    m_name->setText(fileName);
    // Missing bytes are turned into the variant's text alternative, so one test below covers both
    // a file that is absent and one that cannot be decoded.
    const auto image = bytes ? DecodePicture(*bytes, fileName, SvgPictureRenderer())
                             : std::variant<QImage, QString>(QString());
    if (const QImage* decoded = std::get_if<QImage>(&image)) {
        // Four pixels less than the label each way leave room for its frame: a 400x400 picture
        // becomes 76x76.
        m_thumbnail->setPixmap(QPixmap::fromImage(decoded->scaled(
            kThumbWidth - 4, kThumbHeight - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        m_thumbnail->setPixmap(QPixmap());
        m_thumbnail->setText(QStringLiteral("не се чете"));
    }
}

QString PicturePicker::DroppedFile(const QMimeData* data) const {
    // Several files at once are refused, since there is room for one picture.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QString path = data->urls().front().toLocalFile();
    // A URL that is not local gives an empty path, which fails the name test; isFile also turns
    // away a folder called "x.png".
    return IsPictureFile(path) && QFileInfo(path).isFile() ? path : QString();
}

void PicturePicker::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop to a widget that has not accepted the drag here.
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PicturePicker::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    m_chosen(path);
}

} // namespace izpit
