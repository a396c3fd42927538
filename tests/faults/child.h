#pragma once

#include "support/company.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace vatrel::testing {

/// What a user does at a desk.
using Job = std::function<void(Desk&)>;

/// Polls the condition; false when it has not come true within two minutes.
bool comesTrue(const std::function<bool()>& condition);

/// A process forked from the test. It is killed with this object, with the test's own process, or
/// after eight minutes, so no wait for it is endless.
class Child {
public:
    /// It exits with 0 unless the work raises or one of its expectations fails.
    explicit Child(const std::function<void()>& work);
    ~Child();

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t id() const { return id_; }

    /// Waits for its end, and gives its exit code, or the negated signal that ended it.
    int wait();

private:
    pid_t id_;
    std::optional<int> ending_;
};

/// A user who does a job in a process, and at a desk, of their own.
class UserProcess {
public:
    /// SQLite's connections do not survive a fork: the company's own must be closed (see Away).
    UserProcess(Company& company, const std::string& utente, const Job& job);

    int wait() { return child_.wait(); }

    /// The boxes shown to a user whose process has ended by itself.
    Rows messages() const;

private:
    const TemporaryFolder& folder_;
    std::string log_;
    Child child_;
};

/// The test leaves the company's files to other processes for as long as this object lives. If they
/// are all killed it is the first to open the files again, and finds them as a user would.
class Away {
public:
    explicit Away(Company& company);
    ~Away();

    Away(const Away&) = delete;
    Away& operator=(const Away&) = delete;

private:
    Company& company_;
    bool files_;
};

} // namespace vatrel::testing
