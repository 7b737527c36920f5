// A test onto a stick or into a folder: the test, the Windows program where one is built, and the
// configuration in TEST, all arriving whole or not at all. izpit-make-stick and the teacher's window
// both run it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace izpit {

struct StickRequest {
    QString target; // the root of the stick (or any folder)
    // A test source (its file or its folder) or a test program; empty: the program izpit beside this one
    // with the test built into it.
    QString test;
    // A configuration file made by izpit-cfg write, or a readable description turned into one; both
    // empty: the shipped exam regime.
    QString configuration;
    QString description;
    bool includeWindows = true; // also the Windows program of the test, where one is built
    // The Windows program izpit.exe to carry the test; empty: the one FindSiblingProgram finds from
    // `programFolders`, or from the running program when those are empty too.
    QString windowsProgram;
    QStringList programFolders;
};

struct StickProgress {
    std::function<void(qint64 done, qint64 total, const QString& step)> report; // may be empty
    std::function<bool()> cancelled;                                            // may be empty
};

struct StickOutcome {
    bool ok = false;
    bool cancelled = false; // the run was cancelled: nothing on the stick changed
    QString message;        // Bulgarian: what was done, or the refusal and why
    QStringList written;    // the files now on the stick, as their paths
    QStringList notes;      // remarks that do not stop the copy (a marker on the stick, a sub-folder)
    // The Windows program was asked for and none is built: the stick serves only computers with the
    // program installed. Each caller says it in its own words (an option, a box to untick).
    bool windowsMissing = false;
};

// Checks everything first and copies nothing when any check fails: the target must be a writable
// folder with room for all, the configuration must be made for the test and the version the test
// carries. Every file is written under a temporary name beside its place and renamed only when all are
// whole; what a failed or killed run left is removed first.
StickOutcome MakeStick(const StickRequest& request, const StickProgress& progress);

// The temporary names MakeStick writes before it renames: the file's name and this mark.
inline constexpr const char* kStickPartMark = ".~izpit-stick";

} // namespace izpit
