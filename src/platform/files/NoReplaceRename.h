#pragma once
// A rename that never replaces what stands at the new name: renameat2 with
// RENAME_NOREPLACE, and where a filesystem refuses that flag (EINVAL: some
// NFS and FUSE mounts) a hard link to the new name, which fails on an
// existing name too, then the old name's removal (should that fail, the
// old name is a second link to the same whole file, which the sweep
// removes as it removes a copy's).

// from in the folder open at fromDir becomes to in the folder open at toDir
// (AT_FDCWD for names relative to the working folder). False with errno
// (EEXIST when to exists) and nothing moved on failure.
bool RenameWithoutReplacing(int fromDir, const char* from, int toDir, const char* to);
