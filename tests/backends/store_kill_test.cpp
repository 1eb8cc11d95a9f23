// A career killed at random moments: a child process plays the real scripts over the SQLite store
// (level chosen, level won, store opened, rifle bought, again and again) and is killed with SIGKILL
// at a random moment, 200 times. Each time the store must open as it is, and hold exactly the
// state after the last action the child reported done, or after the one in flight: so no write
// that returned is lost, every key holds a value that was written, and a purchase or a win is
// never half there (cash lowered without the rifle, a level unlocked without its payout).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backends/script_player.h"
#include "backends/sqlite/sqlite_preferences.h"
#include "backends/store_scratch.h"
#include "frontend/menu_fixture.h"
#include "mission/mission_fixture.h"
#include "state/prefs_keys.h"

namespace fs = std::filesystem;
namespace keys = wildpath::keys;
using namespace storetest;

namespace {

using State = std::map<std::string, int>;

constexpr int kActions = 400;

// A child playing the career over the store in `dir`, reporting each action done on the pipe it
// returns (the read end).
int startCareer(const fs::path& dir, pid_t& pid) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  std::fflush(nullptr);
  pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    {
      backends::SqlitePreferences store(dir.string());
      Career career(store);
      for (int i = 0; i < kActions; ++i) {
        career.act(i);
        const int done = i + 1;
        if (::write(fds[1], &done, sizeof done) != sizeof done) ::_exit(3);
      }
    }
    for (;;) ::pause();
  }
  ::close(fds[1]);
  return fds[0];
}

void seed(const fs::path& dir, const State& start) {
  backends::SqlitePreferences s(dir.string());
  engine::PreferencesTransaction t(s);
  for (const auto& [k, v] : start) s.setInt(k, v);
}

TEST(StoreKill, KilledCareerLeavesTheStateOfADoneOrInFlightAction) {
  const State start{{keys::Cash, 500}, {keys::LevelComp, 2}, {keys::FirstPlay, 1}};
  const std::vector<State> expected = expectedStates(start, kActions);
  ASSERT_GT(expected.back().at(keys::LevelComp), 11) << "the career reaches the last level";
  ASSERT_EQ(expected.back().at(keys::buyGun(5)), 1) << "and buys every rifle";

  // How long one round of the career takes on this machine, for the pause before a kill.
  std::chrono::microseconds perAction{};
  {
    TempDir dir;
    seed(dir.path, start);
    pid_t pid = 0;
    const auto began = std::chrono::steady_clock::now();
    const int fd = startCareer(dir.path, pid);
    ASSERT_GE(fd, 0);
    int done = 0;
    while (done < 48 && ::read(fd, &done, sizeof done) == sizeof done) {
    }
    perAction = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began) / 48;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fd);
  }

  engine::Random random(20261223);
  int midAction = 0, finished = 0, reportedMax = 0;
  for (int run = 0; run < 200; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TempDir dir;
    seed(dir.path, start);
    pid_t pid = 0;
    const int readFd = startCareer(dir.path, pid);
    ASSERT_GE(readFd, 0);
    // The kill waits for a random number of actions reported done, then up to two actions' time,
    // so it lands among the writes however fast the machine is at that moment; with no actions
    // to wait for, a few land before the child has opened the store.
    const int waitFor = random.range(0, 25);
    int reported = 0, n = 0;
    while (reported < waitFor && ::read(readFd, &n, sizeof n) == sizeof n) reported = n;
    std::this_thread::sleep_for(
        std::chrono::microseconds(random.range(0, 2 * static_cast<int>(perAction.count()) + 1)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed on its own: " << status;
    while (::read(readFd, &n, sizeof n) == sizeof n) reported = n;
    ::close(readFd);
    reportedMax = std::max(reportedMax, reported);

    std::vector<std::string> lines;
    backends::SqlitePreferences reopened(dir.path.string(), [&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_TRUE(lines.empty()) << lines.front();
    const State got = reopened.all();
    if (reported == kActions) {
      ++finished;
      EXPECT_EQ(got, expected[kActions]);
    } else if (got == expected[reported + 1]) {
      ++midAction;  // the action in flight had landed, its report had not
    } else {
      EXPECT_EQ(got, expected[reported]) << "after " << reported << " actions reported done";
    }
  }
  // The kills must have fallen among the writes, not all before or after them.
  EXPECT_GT(reportedMax, 12);
  EXPECT_LT(finished, 20);
  std::printf(
      "[ figures  ] 200 kills, %lld us an action: %d with the action in flight landed, at most %d actions done\n",
      static_cast<long long>(perAction.count()), midAction, reportedMax);
}

}  // namespace
