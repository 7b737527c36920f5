// A picture of a question: its thumbnail and name, a button that opens a file and one that takes it away;
// a PNG, JPEG or SVG file dropped on it is taken as well.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>

class QLabel;
class QMimeData;
class QPushButton;

namespace izpit {

class PicturePicker : public QWidget {
  public:
    // `name` names the picture for screen readers ("Картина към въпроса").
    PicturePicker(const QString& name, std::function<void(const QString& file)> chosen,
                  std::function<void()> cleared);

    // Shows a picture of the test (empty name: none); `bytes` are its file's, when the test has them.
    void Show(const QString& fileName, const std::optional<QByteArray>& bytes);
    QPushButton& ChooseButton() { return *m_choose; }
    QPushButton& ClearButton() { return *m_clear; }
    const QLabel& Thumbnail() const { return *m_thumbnail; }

    static bool IsPictureFile(const QString& path);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QString DroppedFile(const QMimeData* data) const;

    std::function<void(const QString&)> m_chosen;
    QLabel* m_thumbnail = nullptr;
    QLabel* m_name = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_clear = nullptr;
};

} // namespace izpit
