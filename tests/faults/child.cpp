#include "faults/child.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <system_error>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vatrel::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds lifeOfAChild = 8min;
constexpr char endOfMessage = '\f';

/// Those of the running test so far. A child inherits its parent's, and answers for its own alone:
/// else every child forked after one failure would end as failed too, and point away from it.
int FailuresSoFar() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
        return 0;
    const ::testing::TestResult& result = *test->result();
    int failures = 0;
    for (int part = 0; part < result.total_part_count(); ++part)
        failures += result.GetTestPartResult(part).failed() ? 1 : 0;
    return failures;
}

[[noreturn]] void live(const std::function<void()>& work) {
    const int inherited = FailuresSoFar();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(lifeOfAChild.count());
    try {
        work();
    } catch (...) {
        ADD_FAILURE() << "The job raised: " << Error::current().description();
    }
    (void)std::fflush(nullptr);
    // No destructor may run here: the folders and databases are the parent's.
    ::_exit(FailuresSoFar() > inherited ? EXIT_FAILURE : EXIT_SUCCESS);
}

pid_t forkFor(const std::function<void()>& work) {
    (void)std::fflush(nullptr);
    const pid_t id = ::fork();
    if (id < 0)
        throw std::system_error{errno, std::generic_category(), "fork"};
    if (id == 0)
        live(work);
    return id;
}

} // namespace

bool comesTrue(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 2min;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

Child::Child(const std::function<void()>& work) : id_{forkFor(work)} {}

Child::~Child() {
    if (!ending_)
        ::kill(id_, SIGKILL);
    wait();
}

int Child::wait() {
    if (!ending_) {
        int status = 0;
        EXPECT_EQ(::waitpid(id_, &status, 0), id_);
        ending_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return *ending_;
}

UserProcess::UserProcess(Company& company, const std::string& utente, const Job& job)
    : folder_{company.folder}, log_{utente + ".boxes"}, child_{[&] {
          folder_.write(log_, "");
          const auto desk = company.anotherDesk(utente);
          job(*desk);
          EXPECT_FALSE(desk->user.busy || desk->user.progressOpen);
          folder_.write(log_, join(desk->user.messages, std::string{endOfMessage}));
      }} {}

Rows UserProcess::messages() const {
    Rows messages;
    std::istringstream log{folder_.read(log_)};
    for (std::string message; std::getline(log, message, endOfMessage);)
        messages.push_back(message);
    return messages;
}

Away::Away(Company& company) : company_{company}, files_{!company.db().DbTipoSql()} {
    if (files_) {
        company_.context.ggDb.ChiudiDatabase();
        company_.context.ggDbComune.ChiudiDatabase();
    }
}

Away::~Away() {
    if (files_) {
        EXPECT_NO_THROW(company_.context.ggDb.ApriDatabase(company_.ditta.address()));
        EXPECT_NO_THROW(company_.context.ggDbComune.ApriDatabase(company_.comune.address()));
    }
}

} // namespace vatrel::testing
