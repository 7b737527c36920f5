// Fake platform services for the tests: scripted answers, a settable clock, recorded boxes.
#pragma once

#include "platform/RealServices.h"
#include "platform/Services.h"
#include "support/CaseName.h"

#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

namespace izpit::test {

struct ShownBox {
    QString text;
    int flags = 0;
    QString title;
    bool notice = false;
};

class FakeMessageBox : public MessageBox {
  public:
    Reply Show(const QString& text, int flags, const QString& title) override {
        shown.push_back({text, flags, title, false});
        if (onShow) onShow(shown.back());
        if (replies.empty()) return Reply::No;
        const Reply r = replies.front();
        replies.pop_front();
        return r;
    }
    void Notice(const QString& text) override { shown.push_back({text, 0, QString(), true}); }
    std::deque<Reply> replies; // answered in order; "No" once they run out
    std::vector<ShownBox> shown;
    std::function<void(const ShownBox&)> onShow; // what the pupil does while a box is open
};

class FakeDrive : public Drive {
  public:
    FakeDrive(DriveType type, QString root) : type(type), root(std::move(root)) {}
    DriveType Type() const override { return type; }
    QString Root() const override { return root; }
    DriveType type;
    QString root;
};

class FakeClock : public Clock {
  public:
    QDateTime Now() const override { return now; }
    // A wait passes at once; it is recorded and moves the clock on.
    void Wait(int milliseconds) override {
        waits.push_back(milliseconds);
        now = now.addMSecs(milliseconds);
    }
    QDateTime now = QDateTime(QDate(2026, 5, 12), QTime(9, 30, 0));
    std::vector<int> waits;
};

class FakeRandom : public Random {
  public:
    void Reseed() override { ++reseeds; }
    float Next() override {
        if (values.empty()) {
            // Past the scripted values, a fixed pseudo-random sequence, so that draws can finish.
            m_state = m_state * 1664525u + 1013904223u;
            return static_cast<float>(m_state >> 8) / 16777216.0f;
        }
        const float v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<float> values;
    uint32_t m_state = 12345;
    int reseeds = 0;
};

class FakeClipboard : public Clipboard {
  public:
    void Clear() override { ++clears; }
    int clears = 0;
};

class FakeFonts : public Fonts {
  public:
    QStringList Installed() const override {
        ++listings;
        return fonts;
    }
    QStringList fonts;
    mutable int listings = 0;
};

class FakeCanvas : public BackgroundCanvas {
  public:
    void DrawPoints(const std::vector<BackgroundPoint>& p, int widthPixels) override {
        points.insert(points.end(), p.begin(), p.end());
        width = widthPixels;
        ++draws;
    }
    void Clear() override {
        points.clear();
        ++clears;
    }
    std::vector<BackgroundPoint> points;
    int width = 0;
    int draws = 0;
    int clears = 0;
};

// The colour dialog "opened": a scripted set of the dialog's events, then it closes.
class FakeDialogs : public DialogHost {
  public:
    void RunColourDialog(Test_Nach& w) override {
        ++runs;
        if (script) script(w);
    }
    std::function<void(Test_Nach&)> script;
    int runs = 0;
};

// Counts the times the window was brought to the screen mid-operation; a test's hook sees each.
class FakeDisplay : public Display {
  public:
    void ShowNow() override {
        ++shows;
        if (onShow) onShow();
    }
    std::function<void()> onShow;
    int shows = 0;
};

// The check of a packed test's pictures as a test orders it: whole, or damaged at a question.
class FakePictureCheck : public PictureCheck {
  public:
    std::optional<int> DamagedQuestion() override {
        ++asked;
        return damaged;
    }
    std::optional<int> damaged;
    int asked = 0;
};

class FakeEnd : public ProgramEnd {
  public:
    void Quit() override { ++quits; }
    int quits = 0;
};

// The real file system on a temporary folder, with marker creation that can be made to fail and a
// count of the bytes read.
class TestFileSystem : public RealFileSystem {
  public:
    explicit TestFileSystem(const QString& root) : RealFileSystem(root) {}
    std::optional<QByteArray> ReadBytes(const QString& path, qint64 maximum) const override {
        return Counted(RealFileSystem::ReadBytes(path, maximum));
    }
    bool OpenMarker(const QString& path) override {
        ++markerAttempts;
        if (markerFailures > 0) {
            --markerFailures;
            return false;
        }
        return RealFileSystem::OpenMarker(path);
    }
    bool WriteWhole(const QString& path, const QByteArray& bytes, QString* reason) override {
        ++writeAttempts;
        if (writeFailures > 0) {
            --writeFailures;
            if (reason) *reason = QStringLiteral("На диска няма свободно място.");
            return false;
        }
        return RealFileSystem::WriteWhole(path, bytes, reason);
    }
    // A file at a path that ends with `unreplaceable` cannot be replaced, as one another account left in
    // a shared folder with the sticky bit.
    bool CanReplace(const QString& path, QString* reason) const override {
        if (!unreplaceable.isEmpty() && path.endsWith(unreplaceable) && Kind(path) != FileKind::Missing) {
            if (reason) *reason = QStringLiteral("Файлът е на потребителя ivan.");
            return false;
        }
        return RealFileSystem::CanReplace(path, reason);
    }
    // Deletes of paths that end with `deleteFailing` fail, as in a read-only folder.
    bool Delete(const QString& path, QString* reason = nullptr) override {
        if (deleteFailures > 0 && !deleteFailing.isEmpty() && path.endsWith(deleteFailing)) {
            --deleteFailures;
            if (reason) *reason = QStringLiteral("Дискът е само за четене.");
            return false;
        }
        return RealFileSystem::Delete(path, reason);
    }
    int markerFailures = 0;
    int markerAttempts = 0;
    int writeFailures = 0;
    int writeAttempts = 0;
    QString deleteFailing;
    QString unreplaceable;
    int deleteFailures = 0;
    mutable qint64 bytesRead = 0;

  private:
    std::optional<QByteArray> Counted(std::optional<QByteArray> bytes) const {
        if (bytes) bytesRead += bytes->size();
        return bytes;
    }
};

// All services over one temporary drive whose root holds the folder TEST.
class FakePlatform {
  public:
    // The drive is a new folder in `parent` (the system's temporary folder when empty).
    explicit FakePlatform(DriveType type = DriveType::Fixed, const QString& parent = QString());

    // Writes bytes to "<root>/TEST/<name>"; returns the full path.
    QString WriteTestFile(const QString& name, const QByteArray& bytes);
    QString TestPath(const QString& name) const;
    bool TestFileExists(const QString& name) const;
    qint64 TestFileSize(const QString& name) const;
    void SetModified(const QString& name, const QDateTime& time);

    // The services with one of them replaced by the given one (a canvas that records its calls, say).
    template <typename Service> Services With(Service& replacement) {
        auto pick = [&replacement](auto& own) -> decltype(own)& {
            using Own = std::remove_reference_t<decltype(own)>;
            if constexpr (std::is_base_of_v<Own, Service>)
                return replacement;
            else
                return own;
        };
        return Services{pick(services.files),   pick(services.drive),    pick(services.clock),
                        pick(services.random),  pick(services.messages), pick(services.clipboard),
                        pick(services.fonts),   pick(services.end),      pick(services.canvas),
                        pick(services.dialogs), pick(services.display),  pick(services.pictures)};
    }

    QTemporaryDir dir;
    FakeDrive drive;
    TestFileSystem files;
    FakeClock clock;
    FakeRandom random;
    FakeMessageBox messages;
    FakeClipboard clipboard;
    FakeFonts fonts;
    FakeEnd end;
    FakeCanvas canvas;
    FakeDialogs dialogs;
    FakeDisplay display;
    FakePictureCheck pictures;
    Services services;
};

} // namespace izpit::test
