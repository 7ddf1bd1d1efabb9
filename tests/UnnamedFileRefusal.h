// SPDX-License-Identifier: MIT
// A file system that refuses unnamed temporary files, for tests of the named ones
// beside it: after RefuseUnnamedFiles() every open with O_TMPFILE of this process (and
// of the programs it runs from then on) fails with EOPNOTSUPP, as on a file system
// without them. A seccomp filter, so for good: call it in a child process of the test.
#pragma once

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>

// False when the filter could not be installed.
inline bool RefuseUnnamedFiles()
{
#if !defined(__x86_64__) && !defined(__aarch64__)
    return false;
#else
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#else
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#endif
    // O_TMPFILE is __O_TMPFILE | O_DIRECTORY: the first bit alone tells it.
    constexpr unsigned kUnnamedBit = O_TMPFILE & ~O_DIRECTORY;
    constexpr unsigned kArgs = offsetof(struct seccomp_data, args);
    constexpr unsigned kArg8 = 8;  // bytes of one argument (the low half first)
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 2 * kArg8),  // openat(dirfd, path, flags, mode)
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedBit, 5, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
#ifdef __NR_open
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 1 * kArg8),  // open(path, flags, mode)
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedBit, 1, 0),
#else
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
#endif
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
#endif
}
