#include "tests/support/run_in_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace test_support {

int RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // A body that throws fails here, instead of going on with the
        // parent's remaining tests in the child.
        int code = 255;
        try {
            code = body();
        } catch (...) {
        }
        std::fflush(nullptr);
        std::_Exit(code);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
