// Drive types from what Linux and Windows report.
#include "platform/DriveType.h"

#include <QSet>

namespace izpit {

// Sorts drives into DriveType by two functions that share no state: one looks a mounted file
// system's name up in fixed sets, the other maps a numeric code. Whatever neither lists comes out
// as Undetermined.
DriveType DriveTypeFromFileSystem(const QByteArray& fileSystemType, bool removableDevice) {
    static const QSet<QByteArray> cdrom = {"iso9660", "udf"};
    static const QSet<QByteArray> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p"};
    static const QSet<QByteArray> ram = {"tmpfs", "ramfs"};
    // Local disk file systems; anything not named here is undetermined.
    static const QSet<QByteArray> local = {"ext2", "ext3",     "ext4",    "xfs", "btrfs",   "f2fs",
                                           "jfs",  "reiserfs", "vfat",    "fat", "msdos",   "exfat",
                                           "ntfs", "ntfs3",    "fuseblk", "zfs", "overlay", "hfsplus",
                                           "apfs", "nilfs2",   "bcachefs"};
    // The sets hold lower-case names and compare exactly, so without this "NTFS" would match none
    // of them.
    const QByteArray type = fileSystemType.toLower();
    if (cdrom.contains(type)) return DriveType::CdRom;
    if (network.contains(type)) return DriveType::Network;
    if (ram.contains(type)) return DriveType::RamDisk;
    // The flag matters only here: vfat gives Removable with it and Fixed without, while iso9660 is
    // CdRom either way.
    if (local.contains(type)) return removableDevice ? DriveType::Removable : DriveType::Fixed;
    return DriveType::Undetermined;
}

// Codes 2 to 6 are one more than the matching DriveType values; 0 and 1 both fall to the default.
DriveType DriveTypeFromWindowsCode(unsigned code) {
    switch (code) {
    case 2:
        return DriveType::Removable;
    case 3:
        return DriveType::Fixed;
    case 4:
        return DriveType::Network;
    case 5:
        return DriveType::CdRom;
    case 6:
        return DriveType::RamDisk;
    default:
        return DriveType::Undetermined;
    }
}

} // namespace izpit
