#!/usr/bin/python3
"""A read-only view of a folder, mounted with FUSE, that behaves like a network share that
stops answering: every read of a file whose name begins with "stall", and every read past the
first 64 KiB of one whose name begins with "late", blocks until the file "release" appears in
the control folder. Each such read that starts leaves a line in the
control folder's "reads" file first, so a test knows when a reader waits. Like a hard-mounted
network share, a waiting read gives way when its process is killed or ends (the kernel then
interrupts the request); nothing else ends it.

Usage: stalling_share.py SOURCE_FOLDER MOUNT_POINT CONTROL_FOLDER
Runs in the foreground until the share is unmounted (fusermount -u MOUNT_POINT)."""

import errno
import os
import sys
import time

import fusepy

POLL_SECONDS = 0.05
LATE_OFFSET = 64 * 1024


class StallingShare(fusepy.Operations):
    def __init__(self, source, control):
        self.source = source
        self.control = control

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        st = os.lstat(self._real(path))
        keys = ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid",
                "st_atime", "st_mtime", "st_ctime")
        return {key: getattr(st, key) for key in keys}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._real(path))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise fusepy.FuseOSError(errno.EROFS)
        return os.open(self._real(path), os.O_RDONLY)

    def _stalls(self, path, offset):
        name = os.path.basename(path)
        return name.startswith("stall") or (name.startswith("late") and offset >= LATE_OFFSET)

    def read(self, path, size, offset, fh):
        if self._stalls(path, offset):
            with open(os.path.join(self.control, "reads"), "a") as log:
                log.write(path + "\n")
            while not os.path.exists(os.path.join(self.control, "release")):
                if fusepy._libfuse.fuse_interrupted():
                    raise fusepy.FuseOSError(errno.EINTR)
                time.sleep(POLL_SECONDS)
        os.lseek(fh, offset, os.SEEK_SET)
        return os.read(fh, size)

    def release(self, path, fh):
        os.close(fh)
        return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, mount_point, control = sys.argv[1:]
    fusepy.FUSE(StallingShare(os.path.realpath(source), os.path.realpath(control)),
                mount_point, foreground=True, nothreads=False, ro=True, direct_io=True, intr=True)
