// The real file system, drive, clock and random services (those that need no display).
#pragma once

#include "platform/MarkerFile.h"
#include "platform/Services.h"

#include <random>

namespace izpit {

// Declares the working versions of the file system, drive, clock and random interfaces. Three of
// them carry state from call to call: the file system its root and open marker, the drive what its
// constructor found, and the random service its generator. The clock keeps none.
class RealFileSystem : public FileSystem {
  public:
    explicit RealFileSystem(QString root);
    ~RealFileSystem() override;

    // "\TEST\X.CFG" -> "<root>/TEST/X.CFG"
    QString Resolve(const QString& path) const;

    bool Exists(const QString& path) const override;
    FileKind Kind(const QString& path) const override;
    qint64 Size(const QString& path) const override;
    std::optional<QDateTime> LastModified(const QString& path) const override;
    bool Delete(const QString& path, QString* reason = nullptr) override;
    std::optional<QByteArray> ReadBytes(const QString& path, qint64 maximum) const override;
    bool ClearAttributes(const QString& path) override;
    bool WriteWhole(const QString& path, const QByteArray& bytes, QString* reason) override;
    bool CanReplace(const QString& path, QString* reason) const override;
    void RemoveLeftovers(const QString& pathPrefix) override;
    QString NativePath(const QString& path) const override;
    bool OpenMarker(const QString& path) override;
    bool MarkerOpen() const override;
    void CloseMarker(bool writeLine) override;

  private:
    // Put before every path by Resolve, which adds the trailing slash if it is lacking.
    QString m_root;
    // A single member, so one marker at a time; as MarkerFile cannot be copied, neither can this
    // class.
    MarkerFile m_marker;
};

class RealDrive : public Drive {
  public:
    // The drive of the given folder (the current directory in the program).
    explicit RealDrive(const QString& folder);
    DriveType Type() const override { return m_type; }
    QString Root() const override { return m_root; }

  private:
    QString m_root;
    DriveType m_type = DriveType::Undetermined;
};

class RealClock : public Clock {
  public:
    QDateTime Now() const override;
    void Wait(int milliseconds) override;
};

class RealRandom : public Random {
  public:
    void Reseed() override;
    float Next() override;

  private:
    // With this fixed seed, Next gives the same sequence in every run until Reseed is called.
    std::mt19937 m_engine{0};
};

} // namespace izpit
