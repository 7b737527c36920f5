// Files from outside of every kind a program may be given, for the tables of the tests of its readers:
// each reader reads the regular ones and refuses every other kind at once, saying what it is.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace izpit::test {

enum class Outside {
    Regular,
    Empty,
    TooLarge,
    SparseTooLarge, // 2 GB that take no room on the disk
    NamedPipe,      // with nobody at the other end: a blocking open would wait for ever
    DevZeroLink,    // a link to a device without end
    CharacterDevice,
    Folder,
    Missing,
    Unreadable
};

struct OutsideCase {
    const char* name;
    Outside kind;
    const char* reason; // what the refusal says; empty when the file is read
};

inline const OutsideCase kOutsideCases[] = {
    {"regular", Outside::Regular, ""},
    {"empty", Outside::Empty, ""},
    {"too_large", Outside::TooLarge, "файлът е по-голям от"},
    {"sparse_too_large", Outside::SparseTooLarge, "файлът е по-голям от"},
    {"named_pipe", Outside::NamedPipe, "това е именуван канал (FIFO), а не файл"},
    {"link_to_dev_zero", Outside::DevZeroLink, "това е устройство, а не файл"},
    {"character_device", Outside::CharacterDevice, "това е устройство, а не файл"},
    {"folder", Outside::Folder, "това е папка, а не файл"},
    {"missing", Outside::Missing, "няма такъв файл"},
    {"unreadable", Outside::Unreadable, "няма права за четене"},
};

// Why the kind cannot be made here, for GTEST_SKIP; null where it can.
inline const char* CannotMakeHere(Outside kind) {
#ifdef Q_OS_WIN
    if (kind == Outside::NamedPipe || kind == Outside::DevZeroLink || kind == Outside::CharacterDevice)
        return "Windows has no named pipes or devices in its folders";
    if (kind == Outside::Unreadable) return "a file without permissions is a matter of access lists";
#else
    if (kind == Outside::Unreadable && ::geteuid() == 0) return "root reads a file without permissions";
#endif
    return nullptr;
}

// Makes the file of `kind` at `path` (a kind CannotMakeHere allows) and gives the path to read: `regular`
// the bytes for Regular and Unreadable, one byte more than `maximum` for TooLarge.
inline QString MakeOutside(Outside kind, const QString& path, const QByteArray& regular, qint64 maximum) {
    QFile file(path);
    switch (kind) {
    case Outside::Regular:
    case Outside::Empty:
    case Outside::TooLarge:
    case Outside::SparseTooLarge:
    case Outside::Unreadable:
        if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << path.toStdString();
        if (kind == Outside::Regular || kind == Outside::Unreadable) file.write(regular);
        if (kind == Outside::TooLarge) file.write(QByteArray(maximum + 1, 'x'));
        if (kind == Outside::SparseTooLarge) file.resize(qint64{2} << 30);
        file.close();
        break;
    case Outside::Folder:
        QDir().mkpath(path);
        break;
    case Outside::Missing:
        break;
    case Outside::NamedPipe:
    case Outside::DevZeroLink:
    case Outside::CharacterDevice:
#ifndef Q_OS_WIN
        if (kind == Outside::NamedPipe && ::mkfifo(QFile::encodeName(path).constData(), 0666) != 0)
            ADD_FAILURE() << "mkfifo " << path.toStdString();
        if (kind == Outside::DevZeroLink) QFile::link(QStringLiteral("/dev/zero"), path);
        if (kind == Outside::CharacterDevice) return QStringLiteral("/dev/null");
#endif
        break;
    }
    if (kind == Outside::Unreadable) QFile::setPermissions(path, {});
    return path;
}

// Runs `read` on a thread; false when it did not return within a generous while (a reader that waits
// for a named pipe's writer): the pipe at `path` is then opened and closed at the other end, so that it
// returns and the test fails instead of hanging.
inline bool ReturnsAtOnce(const QString& path, const std::function<void()>& read) {
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return true;
#ifndef Q_OS_WIN
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
#else
    Q_UNUSED(path); // Windows has no named pipes in its folders
#endif
    done.wait();
    return false;
}

// For a read that must run on the thread at hand (a window's): should it wait for the named pipe at
// `path` for more than a generous while, the pipe is opened and closed at the other end, so that the read
// returns (with nothing) and the test fails on what it got instead of hanging.
class PipeWatchdog {
  public:
    explicit PipeWatchdog(const QString& path)
        : m_thread([this, pipe = QFile::encodeName(path)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_done.wait_for(lock, std::chrono::seconds(20), [this] { return m_finished; })) return;
#ifndef Q_OS_WIN
              const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
              if (writer >= 0) ::close(writer);
#else
              Q_UNUSED(pipe);
#endif
          }) {
    }
    ~PipeWatchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace izpit::test
