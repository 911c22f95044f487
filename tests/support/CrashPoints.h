#pragma once

#include "support/FileFaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// A crash at each step of the file layer: the work runs in a child that is
// killed (SIGKILL, as by the system) just before its nth file call, for n =
// 1, 2, ... until the work ends before reaching the call. Before each run
// prepare() lays out the files afresh; after it check() looks at what a
// crash there left, given the dead child's process id (a process of its own
// for each run, so that nothing of it lives on in this one). Returns the
// number of points a crash was made at.
struct CrashRun {
    std::function<void()> prepare;
    // Runs in the child, before the faults are in place: giving root up,
    // say. False ends the child with status 3.
    std::function<bool()> enter = [] { return true; };
    std::function<void(platform::FileFaults&)> faults = [](platform::FileFaults&) {};
    std::function<void()> work;
    // The point (0 once the work ran to its end) and the child's id.
    std::function<void(int point, pid_t child)> check;
};

inline int crash_at_each_point(const CrashRun& run)
{
    for (int point = 1;; ++point) {
        run.prepare();
        pid_t child = fork();
        if (child == 0) {
            if (!run.enter())
                _exit(3);
            platform::FileFaults killing;
            run.faults(killing);
            int calls = 0;
            killing.before_each([&](platform::FileCall) {
                if (++calls == point)
                    kill(getpid(), SIGKILL);
            });
            platform::FileOpsOverride in_place(killing);
            run.work();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_TRUE(killed || ended) << "point " << point << ": status " << status;
        if (!killed && !ended)
            return point - 1;
        SCOPED_TRACE(ended ? "after the work ended" : "crash before file call " + std::to_string(point));
        run.check(killed ? point : 0, child);
        if (ended)
            return point - 1;
    }
}
