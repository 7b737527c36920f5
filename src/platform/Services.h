// The platform services the core calls: files, drive, clock, random, message box, clipboard, fonts, end,
// the window's canvas, dialogs and display, and the check of a packed test's pictures.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace izpit {

// What a path names. `Other` is what is neither a file nor a folder (a named pipe, a device, a socket):
// the program never opens one, since opening it could hold the program for ever.
enum class FileKind : uint8_t { Missing, Regular, Folder, Other };

// Paths given to the file system are the program's root-relative paths ("\TEST\QV_TAKE3.CFG"); the
// service resolves them against the root of the current drive.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const QString& path) const = 0;   // a regular file (or a link to one) is there
    virtual FileKind Kind(const QString& path) const = 0; // following a link
    virtual qint64 Size(const QString& path) const = 0;   // -1 when missing
    virtual std::optional<QDateTime> LastModified(const QString& path) const = 0; // local time
    // On failure `reason` says why, in words for the teacher.
    virtual bool Delete(const QString& path, QString* reason = nullptr) = 0;
    // At most the first `maximum` bytes (fewer when the file is shorter); nothing when it cannot be read
    // or is not a regular file. Never waits for a writer.
    virtual std::optional<QByteArray> ReadBytes(const QString& path, qint64 maximum) const = 0;
    // Clears the read-only, hidden and system attributes; true when the file has none left.
    virtual bool ClearAttributes(const QString& path) = 0;
    // Replaces the file with the bytes in one step: a failure or a crash leaves the old file whole, and
    // the new file is on the disk before this returns true. Never writes through a symbolic link. On
    // failure `reason` says why, in words for the teacher.
    virtual bool WriteWhole(const QString& path, const QByteArray& bytes, QString* reason) = 0;
    // Whether WriteWhole could replace the file already at the path, asked without creating or
    // changing anything (true when the path is missing); otherwise `reason` says why not.
    virtual bool CanReplace(const QString& path, QString* reason) const = 0;
    // Removes what an interrupted WriteWhole of a file whose path begins with `pathPrefix` left behind
    // (a complete or partial copy under a temporary name). Only while no such write can be running.
    virtual void RemoveLeftovers(const QString& pathPrefix) = 0;
    // The path as the operating system names it, for messages.
    virtual QString NativePath(const QString& path) const = 0;

    // The in-progress marker: created empty (replacing any file or link of that name, never writing
    // through a link) and held open; its one line reaches the disk only when it is closed with the line.
    // Fails at once, without waiting, where something that is not a regular file has its name.
    virtual bool OpenMarker(const QString& path) = 0;
    virtual bool MarkerOpen() const = 0;
    virtual void CloseMarker(bool writeLine) = 0;
};

// Drive types of the current drive.
enum class DriveType : uint8_t {
    Undetermined = 0,
    Removable = 1,
    Fixed = 2,
    Network = 3,
    CdRom = 4,
    RamDisk = 5
};

class Drive {
  public:
    virtual ~Drive() = default;
    virtual DriveType Type() const = 0;
    virtual QString Root() const = 0; // the folder that "\" stands for
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0; // local date and time
    // Holds the program for the given time (a short wait between two tries of a file operation).
    virtual void Wait(int milliseconds) = 0;
};

class Random {
  public:
    virtual ~Random() = default;
    virtual void Reseed() = 0;
    virtual float Next() = 0; // in [0, 1)
};

enum class Reply { Yes, No };

class MessageBox {
  public:
    virtual ~MessageBox() = default;
    // Flags are the message-box flags of the catalogue (0/4 buttons, 16 critical icon, 256 second default).
    virtual Reply Show(const QString& text, int flags, const QString& title) = 0;
    // A plain notice: OK button, no icon, the platform's default title.
    virtual void Notice(const QString& text) = 0;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
};

class Fonts {
  public:
    virtual ~Fonts() = default;
    virtual QStringList Installed() const = 0; // in the platform's enumeration order
};

// Points drawn on the window's background (not on its controls), and clearing them.
struct BackgroundPoint {
    float x = 0, y = 0; // twips in the client area
    int32_t color = 0;  // red + 256 × green + 65536 × blue
};

class BackgroundCanvas {
  public:
    virtual ~BackgroundCanvas() = default;
    // Draws the points with the given width in pixels, at once, on screen before it returns.
    virtual void DrawPoints(const std::vector<BackgroundPoint>& points, int widthPixels) = 0;
    virtual void Clear() = 0;
};

class Test_Nach;

// Runs the colour and font dialog of the window modally; returns when the dialog has closed.
class DialogHost {
  public:
    virtual ~DialogHost() = default;
    virtual void RunColourDialog(Test_Nach& w) = 0;
};

// Brings what the window model holds to the screen at once, in the middle of an operation: before a
// modal box covers the window, and where an operation shows progress without returning to the event
// loop (the closing bar while the results are written). Paints only; runs no event handler.
class Display {
  public:
    virtual ~Display() = default;
    virtual void ShowNow() = 0;
};

// Ends the program: the core has already closed its files; the service tells the event loop to quit.
class ProgramEnd {
  public:
    virtual ~ProgramEnd() = default;
    virtual void Quit() = 0;
};

// The check of the pictures a packed test reads from its file, made while the pupil registers: a pupil
// must not meet a broken question halfway through the test.
class PictureCheck {
  public:
    virtual ~PictureCheck() = default;
    // The question whose picture is damaged (the first one in the test's order); nothing when every
    // picture is whole. Waits for a check still running, the window painted meanwhile.
    virtual std::optional<int> DamagedQuestion() = 0;
};

// For content that reads no picture from a file (the test built into the program): nothing to check.
class NoPictureCheck : public PictureCheck {
  public:
    std::optional<int> DamagedQuestion() override { return std::nullopt; }
    static PictureCheck& Instance() {
        static NoPictureCheck none;
        return none;
    }
};

struct Services {
    FileSystem& files;
    Drive& drive;
    Clock& clock;
    Random& random;
    MessageBox& messages;
    Clipboard& clipboard;
    Fonts& fonts;
    ProgramEnd& end;
    BackgroundCanvas& canvas;
    DialogHost& dialogs;
    Display& display;
    PictureCheck& pictures = NoPictureCheck::Instance();
};

} // namespace izpit
