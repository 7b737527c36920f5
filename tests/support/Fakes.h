// Fake platform services for the tests: scripted answers, a settable clock, recorded boxes.
#pragma once

#include "platform/RealServices.h"
#include "platform/Services.h"

#include <QTemporaryDir>
#include <deque>
#include <functional>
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
        if (replies.empty()) return Reply::No;
        const Reply r = replies.front();
        replies.pop_front();
        return r;
    }
    void Notice(const QString& text) override { shown.push_back({text, 0, QString(), true}); }
    std::deque<Reply> replies; // answered in order; "No" once they run out
    std::vector<ShownBox> shown;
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
    QDateTime now = QDateTime(QDate(2026, 5, 12), QTime(9, 30, 0));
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

class FakeEnd : public ProgramEnd {
  public:
    void Quit() override { ++quits; }
    int quits = 0;
};

// The real file system on a temporary folder, with marker creation that can be made to fail.
class TestFileSystem : public RealFileSystem {
  public:
    explicit TestFileSystem(const QString& root) : RealFileSystem(root) {}
    bool OpenMarker(const QString& path) override {
        ++markerAttempts;
        if (markerFailures > 0) {
            --markerFailures;
            return false;
        }
        return RealFileSystem::OpenMarker(path);
    }
    bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) override {
        ++writeAttempts;
        if (writeFailures > 0) {
            --writeFailures;
            if (error) *error = QStringLiteral("No space left on device");
            return false;
        }
        return RealFileSystem::WriteWhole(path, bytes, error);
    }
    int markerFailures = 0;
    int markerAttempts = 0;
    int writeFailures = 0;
    int writeAttempts = 0;
};

// All services over one temporary drive whose root holds the folder TEST.
class FakePlatform {
  public:
    explicit FakePlatform(DriveType type = DriveType::Fixed);

    // Writes bytes to "<root>/TEST/<name>"; returns the full path.
    QString WriteTestFile(const QString& name, const QByteArray& bytes);
    QString TestPath(const QString& name) const;
    bool TestFileExists(const QString& name) const;
    qint64 TestFileSize(const QString& name) const;
    void SetModified(const QString& name, const QDateTime& time);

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
    Services services;
};

} // namespace izpit::test
