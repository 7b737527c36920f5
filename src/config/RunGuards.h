// The start-up guards: configuration presence, the in-progress marker and the retake lock.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace izpit {

class Test_Nach;

// Ends the program with a message naming the file when something that is not a regular file (a named
// pipe, a device, a socket) has the name of one of the run's files in TEST: opening it could hold the
// start for ever, and nothing the program reads or writes can be there.
void RefuseNonRegularFile(Test_Nach& w, const QString& path);

// Refuses a non-regular file there, then ends the program with message 1 when the file is missing or its
// length is not a multiple of 48.
void CheckConfigurationPresence(Test_Nach& w, const QString& path);

// Refuses a non-regular file there, then ends with message 10 on an empty marker; deletes a non-empty one on
// a fixed disk.
void CheckMarker(Test_Nach& w);

// Creates and holds the empty marker on a fixed disk. A creation that keeps failing is given up after
// kMarkerAttempts tries; the run then goes on without a marker. Returns whether a marker is held.
inline constexpr int kMarkerAttempts = 5;
inline constexpr int kMarkerRetryDelayMs = 50;
bool CreateMarker(Test_Nach& w);

// Shows the refusal (a critical box with the program's title) and ends before the pupil registers. A
// marker this start made goes again, so that the refused start leaves nothing behind.
[[noreturn]] void RefuseStart(Test_Nach& w, const QString& text);

// On a fixed disk the marker and the results are written into TEST; where the marker cannot be created
// the pupil's work would be lost at the end, so the start is refused with a box that names the folder
// (or the marker, where one that this account cannot replace is in the way) and what the administrator
// must do, and the program ends before the pupil registers.
[[noreturn]] void RefuseUnwritableTestFolder(Test_Nach& w);
// The refusal's text for the folder as this system names it.
QString UnwritableTestFolderText(const QString& nativeFolder);
// Which of the run's files in TEST a refusal names.
enum class RunFile { Marker, Results };
// On a fixed disk, where a results file of the name this run will write is there already and this account
// cannot replace it (in a shared folder with the sticky bit, a file another account left), the pupil's
// work would be lost at the end: the start is refused with a box that names the file and what the
// administrator must do, the marker just made is removed, and the program ends before the pupil
// registers. The same holds for a marker of another account where the marker cannot be created.
void RefuseUnreplaceableResultsFile(Test_Nach& w);
// The refusal's text for the file as this system names it, with the reason it cannot be replaced.
QString UnreplaceableFileText(const QString& nativeFile, const QString& reason, RunFile file);
// The refusal's text where a folder stands at the file's place (of the marker or of the results): it
// must be removed or renamed, which no right given to this account would do.
QString FolderInTheWayText(const QString& nativePath, RunFile file);
// With the marker held (no run of this test is alive on the drive), removes what a write of the
// results file that was cut off (by a crash or a power cut) left under a temporary name.
void RemoveInterruptedWrites(Test_Nach& w);

// Seconds of the retake lock for setting 39; nullopt for no lock. 1 and 2 are 40 and 90 minutes; 3 a
// day, 4 a week, 5 thirty days, 6 a year; 0, negative values and values above 6 lock nothing.
std::optional<qint64> RetakeLockSeconds(int16_t setting39);

// Refuses a non-regular file in the place of the results file, then ends with message 20 when it of this work
// place is younger than the lock period.
void ApplyRetakeLock(Test_Nach& w);

} // namespace izpit
