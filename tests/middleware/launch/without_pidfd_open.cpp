// without_pidfd_open PROGRAM [ARGUMENT...]: runs the program with the
// pidfd_open system call failing (ENOSYS), as on a kernel before Linux 5.3.
// Exits with status 99 when the call cannot be made to fail here.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: without_pidfd_open PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pidfd_open, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program = {sizeof filter / sizeof filter[0], filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0 ||
        syscall(SYS_pidfd_open, getpid(), 0) != -1 || errno != ENOSYS) {
        std::perror("without_pidfd_open: cannot make pidfd_open fail");
        return 99;
    }
    execv(argv[1], argv + 1);
    std::perror("without_pidfd_open: cannot start the program");
    return 127;
}
