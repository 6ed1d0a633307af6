/*
 * Exercises system error texts, the program's own path, named mutexes and the performance counter
 * through the platform layer. The path check copies the running binary into a deep folder and runs
 * the copy in a child process, which answers through a file named in an environment variable. The
 * mutex check points the runtime folder at a temporary one and counts the lock files left there.
 * Both folder names carry the process id, so test processes running side by side keep apart.
 */
#include "platform/os_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/os_mutex.h"
#include "platform/os_test_hooks.h"
#include "platform/os_text.h"
#include "platform/os_time.h"
#include "platform/os_window.h"
#include "tests/support/run_in_child.h"

namespace {

TEST(PlatformProcess, ErrorTextsComeFromTheCLibraryAndUnknownCodesHaveNone) {
    std::u16string text;
    ASSERT_TRUE(platform::GetSystemErrorText(2, &text));
    EXPECT_EQ(text, u"No such file or directory");
    ASSERT_TRUE(platform::GetSystemErrorText(platform::kErrorAccessDenied, &text));
    EXPECT_EQ(text, u"Permission denied");
    // The layer's own codes have texts of their own.
    for (uint32_t own :
         {platform::kErrorNotOwner, platform::kErrorClassAlreadyExists, platform::kErrorClassDoesNotExist}) {
        text.clear();
        EXPECT_TRUE(platform::GetSystemErrorText(own, &text)) << own;
        EXPECT_FALSE(text.empty()) << own;
    }
    text = u"kept";
    // A failed lookup must leave the caller's string as it was; the preset text would show an
    // overwrite.
    EXPECT_FALSE(platform::GetSystemErrorText(1234, &text));
    EXPECT_FALSE(platform::GetSystemErrorText(0xFFFFFFFF, &text));
    EXPECT_EQ(text, u"kept");
}

TEST(PlatformProcess, ModulePathIsNotCutShortInADeepFolder) {
    // The program copied into a folder deeper than any fixed buffer, asked from there.
    const std::string base = ::testing::TempDir() + "deep-" + std::to_string(getpid());
    std::string folder = base;
    mkdir(folder.c_str(), 0700);
    // mkdir makes one level at a time, so the path grows by 52 characters per step and each level
    // exists before the next is made.
    while (folder.size() < 600) {
        folder += "/a-rather-long-folder-name-to-pass-every-fixed-limit";
        mkdir(folder.c_str(), 0700);
    }
    const std::string copy = folder + "/copy_of_the_tests";
    {
        // The inner block closes the copy before it is run: Linux refuses to execute a file still
        // open for writing, and buffered bytes would be missing.
        std::ifstream in("/proc/self/exe", std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
    }
    ASSERT_EQ(chmod(copy.c_str(), 0700), 0);
    const std::string answer = folder + "/answer";
    setenv("VENDRASK_MODULE_PATH_ANSWER", answer.c_str(), 1);
    const int code = test_support::RunInChild([&copy] {
        // The filter keeps the copy from running the copying test again. execl returns only on
        // failure, and 99 then fails the exit code check.
        execl(copy.c_str(), copy.c_str(), "--gtest_filter=PlatformProcess.WriteModulePath", nullptr);
        return 99;
    });
    ASSERT_EQ(code, 0);
    std::ifstream in(answer);
    std::string written;
    std::getline(in, written);
    EXPECT_EQ(written, copy);
    std::filesystem::remove_all(base);
}

// Runs only as the child of the test above.
TEST(PlatformProcess, WriteModulePath) {
    const char* answer = std::getenv("VENDRASK_MODULE_PATH_ANSWER");
    if (answer == nullptr) GTEST_SKIP() << "run by ModulePathIsNotCutShortInADeepFolder";
    std::ofstream(answer) << platform::Utf16ToUtf8(platform::GetModuleFilePath()) << "\n";
}

TEST(PlatformMutex, NamesCannotLeaveTheRuntimeFolder) {
    const std::string folder = ::testing::TempDir() + "runtime-" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    const std::u16string names[] = {u"../escape", u"/etc/passwd", u"..", u"Vendrask", u"Vendrask_"};
    for (const std::u16string& name : names) {
        platform::Mutex* first = platform::CreateNamedMutex(name, true);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(platform::GetLastError(), 0u);
        // The second creation of a held name also asks for ownership but does not get it, so its
        // release is refused while the first handle's succeeds.
        platform::Mutex* second = platform::CreateNamedMutex(name, true);
        EXPECT_EQ(platform::GetLastError(), platform::kErrorAlreadyExists);
        EXPECT_FALSE(platform::ReleaseMutex(second));
        EXPECT_TRUE(platform::ReleaseMutex(first));
        platform::CloseMutexHandle(second);
        platform::CloseMutexHandle(first);
    }
    // Every lock file landed in the folder itself, one for each distinct name.
    const std::string list =
        "ls -1 '" + folder + "' | grep -c '^vendrask-mutex-.*\\.lock$' > '" + folder + "/count'";
    // The lock files are expected to outlast their handles, closed by now. grep -c exits with 1
    // when nothing matches, so this assertion also fails if there are none.
    ASSERT_EQ(std::system(list.c_str()), 0);
    std::ifstream count(folder + "/count");
    int listed = 0;
    count >> listed;
    EXPECT_EQ(listed, static_cast<int>(std::size(names)));
    EXPECT_NE(access((::testing::TempDir() + "escape.lock").c_str(), F_OK), 0);
    std::filesystem::remove_all(folder);
}

TEST(PlatformTime, WithoutACounterTheCallsSaySo) {
    uint64_t value = 0;
    EXPECT_TRUE(platform::QueryPerformanceFrequency(&value));
    EXPECT_GT(value, 0u);
    platform::test_hooks::SetPerformanceCounterMissing(true);
    EXPECT_FALSE(platform::QueryPerformanceCounter(&value));
    EXPECT_FALSE(platform::QueryPerformanceFrequency(&value));
    // The value was positive above, so zero shows that a failing call clears it.
    EXPECT_EQ(value, 0u);
    platform::test_hooks::SetPerformanceCounterMissing(false);
}

}  // namespace
